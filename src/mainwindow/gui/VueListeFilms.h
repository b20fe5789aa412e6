#pragma once

#include <QTableView>

// The film list's table: Home and End go to the first and the last film, in the current column, with or
// without Shift, so that the view's own move keeps its selection's start (Qt's table moves along the row).
// A heading wider than its column ends in "…", as the cells do.
class VueListeFilms : public QTableView {
public:
    explicit VueListeFilms(QWidget* parent = nullptr);

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modificateurs) override;
};
