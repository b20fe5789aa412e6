#pragma once

#include <QString>

class QLineEdit;
class QMenu;
class QWidget;

// The edit context menu shared by mrtTextField, mrtTextArea and mrtComboBox: Cut, Copy, Paste,
// Clear, a separator and Select all, enabled from the control's state and the clipboard.
namespace mrtMenuEdition {

enum class Entree { Aucune, Couper, Copier, Coller, Effacer, ToutSelectionner };

// What the enabling reads of the control.
struct Etat {
    qsizetype longueurSelection = 0;
    bool texteVide = true;
};

// Appends the six entries to `menu` and disables those that the state, the clipboard and the enabled
// flags of `control` and of its two enclosing controls rule out.
void Construire(QMenu* menu, const QWidget* control, const Etat& etat);

// The entry whose text (in the interface language, fetched now) equals `texte`; Aucune otherwise.
Entree Reconnaitre(const QString& texte);

// Carries out the entry named `texte` on an edit control: Copy, Paste and Select all are the control's
// own; Cut and Clear are given, each control taking its selection out its own way.
template <typename Control, typename Couper, typename Effacer>
void Executer(Control* control, const QString& texte, Couper couper, Effacer effacer) {
    switch (Reconnaitre(texte)) {
    case Entree::Couper:
        couper();
        break;
    case Entree::Copier:
        control->copy();
        break;
    case Entree::Coller:
        control->paste();
        break;
    case Entree::Effacer:
        effacer();
        break;
    case Entree::ToutSelectionner:
        control->selectAll();
        break;
    case Entree::Aucune:
        break;
    }
}

// Carries out the entry named `texte` on a line edit (a field, a combo box's) with its own operations, which
// keep its undo history and report a change once. A read-only one keeps its text; a masked one copies
// nothing, its selection going on Cut all the same.
void ExecuterSurLigne(QLineEdit* ligne, const QString& texte);

} // namespace mrtMenuEdition
