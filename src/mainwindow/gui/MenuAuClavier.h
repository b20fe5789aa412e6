#pragma once

#include <QPoint>

class QAbstractItemView;
class QKeyEvent;
class QModelIndex;
class QTableView;

// The keys that open a list's context menu from the keyboard: the Menu key alone, or Shift+F10.
bool ToucheDeMenu(const QKeyEvent& touche);

// Where a context menu opened from the keyboard shows over `vue`, in its viewport's coordinates: at the
// bottom left of the current item's cell, brought into view first; at the viewport's top left with no current
// item.
QPoint PlaceDuMenuAuClavier(QAbstractItemView& vue);

// The cell of the film list the keyboard stands on for `cellule`: itself, but in the status icons' column
// (column 0, no text) the first column shown after it on the same row, where typed letters find a film and
// Copy finds text.
QModelIndex CelluleDeTexte(const QTableView& liste, const QModelIndex& cellule);
