#include "scripts/gui/MenuSources.h"

#include "core/TexteMenu.h"
#include "core/lsRechercheInternet.h"

#include <QAction>
#include <QMenu>

namespace MenuSources {

void Remplir(QMenu& menu, const QList<LigneMenuSource>& lignes, bool gererScripts) {
    menu.clear();
    for (const LigneMenuSource& l : lignes) {
        if (l.separateur) {
            menu.addSeparator();
            continue;
        }
        // A site's name shows as typed: the toolkit reads its "&" as the mark of a shortcut letter.
        QAction* a = menu.addAction(Commun::TexteMenu(l.texte));
        a->setEnabled(l.actif);
        a->setData(l.tag);
        if (l.coche) {
            a->setCheckable(true);
            a->setChecked(true);
        }
    }
    if (gererScripts) {
        menu.addSeparator();
        menu.addAction(lsRechercheInternet::kGererLesScripts())->setData(kTagGererScripts);
    }
}

} // namespace MenuSources
