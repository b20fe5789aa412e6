#pragma once

#include <QPoint>

class QAbstractItemView;
class QKeyEvent;

// The keys that open a list's context menu from the keyboard: the Menu key alone, or Shift+F10.
bool ToucheDeMenu(const QKeyEvent& touche);

// Where a context menu opened from the keyboard shows over `vue`, in its viewport's coordinates: at the
// bottom left of the current item's cell, brought into view first; at the viewport's top left with no current
// item.
QPoint PlaceDuMenuAuClavier(QAbstractItemView& vue);
