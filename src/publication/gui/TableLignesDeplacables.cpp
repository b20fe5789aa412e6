#include "publication/gui/TableLignesDeplacables.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <algorithm>

TableLignesDeplacables::TableLignesDeplacables(int lignes, int colonnes, QWidget* parent)
    : QTableWidget(lignes, colonnes, parent) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDragDropOverwriteMode(false);
}

void TableLignesDeplacables::DeplacerLigne(int de, int vers) {
    if (de == vers || de < 0 || vers < 0 || de >= rowCount() || vers >= rowCount())
        return;
    QList<QTableWidgetItem*> cellules;
    for (int c = 0; c < columnCount(); ++c)
        cellules << takeItem(de, c);
    removeRow(de);
    insertRow(vers);
    for (int c = 0; c < columnCount(); ++c) {
        if (cellules[c])
            setItem(vers, c, cellules[c]);
    }
    setCurrentCell(vers, std::max(0, currentColumn()));
    Q_EMIT LigneDeplacee(de, vers);
}

int TableLignesDeplacables::ligneDeDepot(int de, const QPoint& position) const {
    const QModelIndex sous = indexAt(position);
    if (!sous.isValid())
        return rowCount() - 1;
    const int r = sous.row();
    switch (dropIndicatorPosition()) {
    case OnItem:
        return r;
    case AboveItem:
        return r > de ? r - 1 : r;
    case BelowItem:
        return r < de ? r + 1 : r;
    case OnViewport:
        break;
    }
    return rowCount() - 1;
}

void TableLignesDeplacables::dropEvent(QDropEvent* e) {
    if (e->source() != this || dragDropMode() != InternalMove) {
        QTableWidget::dropEvent(e);
        return;
    }
    const QModelIndexList choisies = selectionModel()->selectedRows();
    if (!choisies.isEmpty()) {
        const int de = choisies.first().row();
        DeplacerLigne(de, ligneDeDepot(de, e->position().toPoint()));
    }
    // Accepted before QTableWidget sees it: it then moves no cell, tells the view that the drop moved the
    // data, so that the dragged row is not removed once the drag ends, and ends the view's drag state.
    e->setDropAction(Qt::MoveAction);
    e->accept();
    QTableWidget::dropEvent(e);
}

void TableLignesDeplacables::keyPressEvent(QKeyEvent* e) {
    const Qt::KeyboardModifiers modificateurs = e->modifiers() & ~Qt::KeypadModifier;
    if (modificateurs == Qt::ControlModifier && (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down)) {
        // The current row moves one place, as a drop there moves it; at either end it stays.
        if (const int r = currentRow(); r >= 0)
            DeplacerLigne(r, e->key() == Qt::Key_Up ? r - 1 : r + 1);
        e->accept();
        return;
    }
    QTableWidget::keyPressEvent(e);
}
