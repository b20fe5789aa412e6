#pragma once

#include <QAccessible>
#include <functional>

class QAbstractButton;
class QAbstractItemView;
class QLabel;
class QMenu;
class QModelIndex;
class QString;
class QWidget;

// What a screen reader reads of the controls the program draws itself, of the combo boxes and of the buttons
// that show a choice, through Qt's accessibility interfaces. The program's drawn buttons are QAbstractButtons
// and need nothing here.
namespace Accessibilite {

// Installs, once, the program's interfaces: a drawn control that is no button reads as what it is (a title
// band as a heading, a picture as an image, the status bar as a status bar...) and, where Qt's own interface
// of a combo box does not give a screen reader its value, a combo box is named by its label (the label whose
// buddy it is, or the caption GarderLegende keeps) and offers its current text through the text interface,
// where a screen reader reads its value. Every drawn control and the label pass call it; later calls do
// nothing.
void Installer();

// The changes of a password field reach a screen reader as points, not as the characters typed or erased.
// Installer calls it; a handler of accessibility events installed before is passed the masked events.
void MasquerLesMotsDePasse();

// `controle`, drawn by its window, reads as `role`; its name is its accessible name, else the text it shows
// (a label's), else its tooltip. A link that shows no text reads as text.
void DonnerRole(QWidget* controle, QAccessible::Role role);

// A press through the interface of `controle` (a drawn control read through the interfaces above) calls
// `presse`, what its window does on a click, at the event loop's next turn: the call that pressed returns
// first.
void PresserPar(QWidget* controle, std::function<void()> presse);

// An increase through the interface of `controle`, a pair of arrows drawn one above the other, calls
// `hausser`, what a click on its upper arrow does, a decrease `baisser`, what a click on its lower one does;
// each at the event loop's next turn, as a press.
void HausserBaisserPar(QWidget* controle, std::function<void()> hausser, std::function<void()> baisser);

// `bouton` shows the choice made in the menu its press opens (a region, a saved search, a profile): a
// screen reader reads it as a menu button named by that choice and labelled by the label beside it, which
// the label pass links to it; with no label on the screen, by `libelle`.
void BoutonDeChoix(QAbstractButton* bouton, const QString& libelle = {});

// `bouton`, checkable, is one of a set of choices (a segment, a page of a toolbar) whose click makes the
// choice: it reads as a radio button and every action of its interface clicks it.
void ChoixExclusif(QAbstractButton* bouton);

// The caption `legende` names `controle` and no label relation of the toolkit's says so (a label that shows
// a shortcut mark keeps no buddy, a check box is no label): the interface relates them (a combo box's, a
// check box's, a line edit's).
void GarderLegende(QWidget* controle, QWidget* legende);

// The caption `legende` faces the figure `valeur` (a total, a count) that names nothing: the caption reads
// with the figure after it, as it shows now, so that a screen reader that reads a window's captions says
// both.
void LireAvecValeur(QLabel* legende, QLabel* valeur);

// Gives the focus to the current cell of `vue`, which has the focus, so that a screen reader says its row
// with its cells: where the current row is not moved by Qt (the list takes the focus, a key selects the row
// the list stands on).
void DireLaLigneCourante(QAbstractItemView* vue);

// `vue`'s rows have their tick in column `coche`, the row's name in the cell `nom` gives for a tick: a
// screen reader says the tick, named by its row, with its state as a row becomes the current one (Qt's cell
// offers no state a screen reader says) and with its new state as a key turns it, whatever cell of the row
// is the current one.
void NommerLesCoches(QAbstractItemView* vue, int coche, std::function<QModelIndex(const QModelIndex&)> nom);

// `menu`, filled anew before each opening, opens on its ticked entry rather than on the first one, and a
// screen reader says that entry with its tick as the menu shows. A menu with no ticked entry opens as Qt
// opens it.
void OuvrirSurLeChoix(QMenu* menu);

} // namespace Accessibilite
