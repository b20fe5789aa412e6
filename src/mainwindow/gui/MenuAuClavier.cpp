#include "mainwindow/gui/MenuAuClavier.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>

bool ToucheDeMenu(const QKeyEvent& touche) {
    const Qt::KeyboardModifiers modificateurs = touche.modifiers() & ~Qt::KeypadModifier;
    return (touche.key() == Qt::Key_Menu && !modificateurs) ||
           (touche.key() == Qt::Key_F10 && modificateurs == Qt::ShiftModifier);
}

QPoint PlaceDuMenuAuClavier(QAbstractItemView& vue) {
    const QModelIndex courant = vue.currentIndex();
    if (!courant.isValid())
        return {0, 0};
    vue.scrollTo(courant);
    const QRect cellule = vue.visualRect(courant).intersected(vue.viewport()->rect());
    return cellule.isEmpty() ? QPoint(0, 0) : QPoint(cellule.left(), cellule.bottom());
}

QModelIndex CelluleDeTexte(const QTableView& liste, const QModelIndex& cellule) {
    if (!cellule.isValid() || cellule.column() != 0)
        return cellule;
    const QHeaderView* entete = liste.horizontalHeader();
    for (int place = 0; place < entete->count(); ++place) {
        const int colonne = entete->logicalIndex(place);
        if (colonne != 0 && !entete->isSectionHidden(colonne))
            return cellule.siblingAtColumn(colonne);
    }
    return cellule;
}
