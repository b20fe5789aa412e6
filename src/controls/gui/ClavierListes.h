#pragma once

#include <QPoint>

class QAbstractItemView;
class QAction;
class QEvent;
class QKeyEvent;
class QMenu;
class QModelIndex;
class QTableView;

// On the application, once: every list takes the text of an input method (a letter made with a dead key or
// compose, a word an input method commits) and searches a row with it, as with a letter typed on its own key.
// Qt asks that of a list only while its current item can be edited, which no list of the program's can.
void SaisieComposeeDansLesListes();

// Whether `event` brings `vue` text to search a row with: a typed printable letter, or an input method's
// committed text.
bool TexteCherche(const QEvent& event);

// The keys that open a list's context menu from the keyboard: the Menu key alone, or Shift+F10.
bool ToucheDeMenu(const QKeyEvent& touche);

// Where a context menu opened from the keyboard shows over `vue`, in its viewport's coordinates: at the
// bottom left of the current item's cell, brought into view first; at the viewport's top left with no current
// item.
QPoint PlaceDuMenuAuClavier(QAbstractItemView& vue);

// Runs `menu` opened from the keyboard over `vue`, which has the focus: at PlaceDuMenuAuClavier, on its
// first entry that can be chosen, which a screen reader says as the menu shows (Qt opens a menu on none and
// says nothing until an arrow); once it closes, the current row is said again (as the focus comes back from
// a menu Qt says only the list). The entry chosen, else null.
QAction* MenuAuClavier(QMenu& menu, QAbstractItemView& vue);

// The cell the keyboard stands on for `cellule` of `liste`, whose first `sansTexte` columns show no text (a
// tick, a picture, status icons): itself, but in one of those columns the cell of `texte` on the same row, or
// with `texte` at -1 or hidden the first column shown after them; there typed letters find a row and Copy
// finds text.
QModelIndex CelluleDeTexte(const QTableView& liste, const QModelIndex& cellule, int sansTexte = 1,
                           int texte = -1);

// Keys on `liste`, whose first `sansTexte` columns show a tick or a picture and no text, the rows' tick in
// column `coche`: letters typed there search the row's text cell (CelluleDeTexte), which becomes the current
// cell, so that the arrows keep its column; Space on any cell of a row ticks or unticks the row's tick as a
// click on it does, through the model's setData, so the list's own handling of a tick runs once. Home and End
// go to the first and the last row that can be chosen, on a text cell; where the tick is the only column
// without text, Left and Right stay among the text cells. A screen reader says a row it comes to with its
// tick's state (after Home or End on the row it stands on too), and the row's text cell with the new state
// after Space (Accessibilite::NommerLesCoches), or the cell of column `nom` when one is given and shown (a
// title beside the reference that letters search).
void ClavierListeACocher(QTableView* liste, int coche, int sansTexte, int texte = -1, int nom = -1);

// Keys on `liste`, a list of one column of text (`texte`) whose other columns are margins that show nothing:
// the keyboard stays on that column, as in a list of one column. Left and Right do nothing; Home and End go
// to the first and the last row that can be chosen; a click on a margin makes the row's text cell the current
// one.
void ClavierListeDUneColonne(QTableView* liste, int texte = 0);
