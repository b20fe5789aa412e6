#pragma once

#include "db/mrtFilmListData.h"

#include <QAbstractTableModel>
#include <QIcon>

class mrtDatabase;
class mrtDBSearch;

// The main film list: one row per film that a search selects, one column per list column.
// Cells show the display form of the stored values, made when a cell is asked for; sorting uses
// keys computed once per sort. Column 0 holds the status picture and sorts by the title.
class mrtFilmListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Roles {
        FilmIDRole = Qt::UserRole + 1, // qint64
        SortKeyRole,                   // the title's sort key (column 0)
        StatusRole,                    // mrtFilmStatus as int
        StoredValueRole,               // the stored text of the cell
    };

    explicit mrtFilmListModel(QObject* parent = nullptr);

    // Runs the search on `db` and shows its films, sorted by the current sort column and order.
    // On failure the list is empty and false is returned; db.errorCode()/errorMessage() tell why.
    bool Fill(mrtDatabase& db, const QStringList& columns, const mrtDBSearch* search,
              const QString& quickText, const QString& quickColumn, const mrtDisplaySettings& settings);
    // Shows the rows of a filling, sorted by the current sort column and order.
    void SetList(mrtFilmListData data);

    qint64 FilmID(int row) const;
    // The row showing film `id`, or -1.
    int RowOfFilm(qint64 id) const;
    const QStringList& Columns() const { return data_.columns; }
    int SortColumn() const { return sortColumn_; }
    Qt::SortOrder SortOrder() const { return sortOrder_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // The status picture: dot_blue, dot_orange, dot_green_orange or dot_green; none for None.
    static QIcon StatusIcon(mrtFilmStatus status);

private:
    void SortRows();

    mrtFilmListData data_;
    int sortColumn_ = 0;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};
