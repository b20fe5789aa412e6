/*
 * Answers each question about the source list from the window that fenetre_ returns at that
 * moment, keeping no copy, so two calls in a row may read different windows.
 */
#include "mainwindow/gui/SourceListeFenetre.h"

#include "mainwindow/gui/Window1.h"

#include <QTableWidget>

QString SourceListeFenetre::TexteLigne(int row) const {
    const Window1* f = fenetre_();
    // The item is null for a row out of range or a cell never filled; both read as an empty text.
    const QTableWidgetItem* item = f ? f->LBLibrarie()->item(row, 0) : nullptr;
    return item ? item->text() : QString();
}

int SourceListeFenetre::NombreLignes() const {
    const Window1* f = fenetre_();
    return f ? f->LBLibrarie()->rowCount() : 0;
}

int SourceListeFenetre::LigneSelectionnee() const {
    const Window1* f = fenetre_();
    return f ? f->LBLibrarie()->currentRow() : -1;
}

int SourceListeFenetre::IndiceDerniereRecherche() const {
    const Window1* f = fenetre_();
    return f ? f->indiceDerniereRecherche : 0;
}

int SourceListeFenetre::IndiceRecherche() const {
    const Window1* f = fenetre_();
    return f ? f->indiceRecherche : 0;
}
