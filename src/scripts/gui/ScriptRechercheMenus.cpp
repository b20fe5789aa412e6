/*
 * Fills the search script pop-ups through one shared helper, each item showing its label and
 * carrying its tag as data.
 */
#include "scripts/ScriptRecherche.h"

#include <QComboBox>

namespace {

void remplir(QComboBox& menu, const QList<ScriptRecherche::LigneMenu>& lignes) {
    menu.clear();
    for (const ScriptRecherche::LigneMenu& l : lignes)
        menu.addItem(l.libelle, l.tag);
    // An empty combo box selects its first added item, so the selection is cleared last.
    menu.setCurrentIndex(-1);
}

} // namespace

void ScriptRecherche::PopulateCountryPopup(QComboBox& menu, int langue) {
    remplir(menu, LignesLangues(langue));
}

void ScriptRecherche::PopulateTypePopup(QComboBox& menu, int langue) {
    remplir(menu, LignesTypes(langue));
}
