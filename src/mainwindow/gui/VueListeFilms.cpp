#include "mainwindow/gui/VueListeFilms.h"

QModelIndex VueListeFilms::moveCursor(CursorAction action, Qt::KeyboardModifiers modificateurs) {
    if ((action != MoveHome && action != MoveEnd) || !model())
        return QTableView::moveCursor(action, modificateurs);
    const int lignes = model()->rowCount(rootIndex());
    if (lignes == 0)
        return {};
    const QModelIndex courant = currentIndex();
    return model()->index(action == MoveHome ? 0 : lignes - 1, courant.isValid() ? courant.column() : 0,
                          rootIndex());
}
