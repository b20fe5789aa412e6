#pragma once

#include "scripts/SourcesRecherche.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

// The Default tab's search-source button: the active sources it offers and the caption of a stored one.
namespace OngletDefaut {

using Globale = std::function<QVariant(const QString&)>;

// The built-in sources' switches as the global values hold them.
EtatSources Etat(const Globale& globale);

// The folder "Actifs" of the scripts folder `dossierScripts`; "" for no scripts folder.
QString DossierActifs(const QString& dossierScripts);

// The menu's rows: the active sources' entries grouped by language, the stored id ticked.
QList<LigneMenuSource> Menu(const Globale& globale, const QString& dossierScripts, bool interfaceFrancaise,
                            const QString& stocke);

// "DVDfr [FR]", "TMDb [EN]", "<site> [<code>]": the caption of a chosen source entry.
QString Libelle(const QString& entree);

// The caption of the stored id: the default of the interface language for an empty one, and
// "(aucun script actif)" for an id that is not active now.
QString LibelleStocke(const QString& stocke, bool interfaceFrancaise, const Globale& globale,
                      const QString& dossierScripts);

// The poster rules of the poster-width menu: -1, 0, then the widths.
const QList<int>& ReglesAffiches();

} // namespace OngletDefaut
