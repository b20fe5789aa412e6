/*
 * Recognises the menu keys and finds the point where the menu they open belongs.
 */
#include "mainwindow/gui/MenuAuClavier.h"

#include <QAbstractItemView>
#include <QKeyEvent>

bool ToucheDeMenu(const QKeyEvent& touche) {
    // The keypad flag only tells where the key sits, so it must not spoil the comparisons.
    const Qt::KeyboardModifiers modificateurs = touche.modifiers() & ~Qt::KeypadModifier;
    return (touche.key() == Qt::Key_Menu && !modificateurs) ||
           (touche.key() == Qt::Key_F10 && modificateurs == Qt::ShiftModifier);
}

QPoint PlaceDuMenuAuClavier(QAbstractItemView& vue) {
    const QModelIndex courant = vue.currentIndex();
    if (!courant.isValid())
        return {0, 0};
    vue.scrollTo(courant);
    // A cell partly out of view is cut to its visible part, which keeps the point inside the
    // viewport.
    const QRect cellule = vue.visualRect(courant).intersected(vue.viewport()->rect());
    return cellule.isEmpty() ? QPoint(0, 0) : QPoint(cellule.left(), cellule.bottom());
}
