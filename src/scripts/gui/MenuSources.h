#pragma once

#include "scripts/SourcesRecherche.h"

class QMenu;

namespace MenuSources {

// The tag of the "Manage scripts" row.
inline const QString kTagGererScripts = QStringLiteral("Gérer les scripts");

// Puts the source rows in the menu (emptied first): each action's data is its row's tag, headers and
// the "no source" row are disabled, the current source is checked. With `gererScripts`, a separator
// and "Manage scripts" follow.
void Remplir(QMenu& menu, const QList<LigneMenuSource>& lignes, bool gererScripts);

} // namespace MenuSources
