#pragma once

#include "db/mrtFilmListData.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QIcon>

class mrtDatabase;
class mrtDBRecord;
class mrtDBSearch;

// The main film list: one row per film that a search selects, one column per list column.
// Cells show the display form of the stored values, made when a cell is asked for and cut as
// Commun::MessageCourt cuts a text; sorting uses keys computed once per sort, from the whole values. Column 0
// holds the status picture and sorts by the title.
class mrtFilmListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Roles {
        FilmIDRole = Qt::UserRole + 1, // qint64
        SortKeyRole,                   // the title's sort key (column 0)
        StatusRole,                    // mrtFilmStatus as int
        StoredValueRole,               // the stored text of the cell
        WholeTextRole,                 // the display form of the whole stored text (what a copy takes)
    };

    explicit mrtFilmListModel(QObject* parent = nullptr);

    // Runs the search on `db` and shows its films, sorted by the current sort column and order.
    // On failure the list is empty and false is returned; db.errorCode()/errorMessage() tell why.
    bool Fill(mrtDatabase& db, const QStringList& columns, const mrtDBSearch* search,
              const QString& quickText, const QString& quickColumn, const mrtDisplaySettings& settings);
    // Shows the rows of a filling, sorted by the current sort column and order.
    void SetList(mrtFilmListData data);
    // Empties the list and gives it these columns (entry 0 the status column); sort column 0.
    void SetColumns(const QStringList& columns);
    // Whether the rating column shows pictures (it is then left-aligned).
    void SetRatingPictures(bool pictures);
    bool RatingPictures() const { return ratingPictures_; }

    // Rewrites the rows of the films in `rows` (matched by ID) in place: status, title key and
    // column values. Rows keep their place; no row is added. Returns the number of rows rewritten.
    int UpdateRows(mrtFilmListData rows);
    // Rewrites row `row` from a film record (state, column values, title key); the row keeps its
    // place and its ID. UpdateValues rewrites the column values only.
    void UpdateRow(int row, const mrtDBRecord& record, const mrtDisplaySettings& settings);
    void UpdateValues(int row, const mrtDBRecord& record, const mrtDisplaySettings& settings);
    // Removes the given rows (any order).
    void RemoveRows(QList<int> rows);
    // Sorts again on the current sort column and order.
    void Resort() { sort(sortColumn_, sortOrder_); }

    qint64 FilmID(int row) const;
    mrtFilmStatus Status(int row) const;
    // The row showing film `id`, or -1.
    int RowOfFilm(qint64 id) const;
    const QStringList& Columns() const { return data_.columns; }
    // Characters the list holds for the texts of its rows.
    qsizetype TextMemory() const { return data_.BlockSize(); }
    const mrtDisplaySettings& Settings() const { return data_.settings; }
    int SortColumn() const { return sortColumn_; }
    Qt::SortOrder SortOrder() const { return sortOrder_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    // Letters typed in the list find a film as the list orders it: case and accents aside, and the title
    // (the status column's too) also without its leading articles when the list sorts without them.
    QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits = 1,
                          Qt::MatchFlags flags = Qt::MatchFlags(Qt::MatchStartsWith |
                                                                Qt::MatchWrap)) const override;

    // The status picture: dot_blue, dot_orange, dot_green_orange or dot_green; none for None.
    static QIcon StatusIcon(mrtFilmStatus status);
    // What the status picture says, for a screen reader (empty without a picture).
    static QString StatusText(mrtFilmStatus status);
    // Whether a column is right-aligned (amounts, numbers; the rating unless shown as pictures).
    static bool RightAligned(const QString& field, bool ratingPictures);

private:
    // The stored row shown at `row` (in range).
    const mrtFilmListRow& Row(int row) const { return data_.rows[order_[static_cast<std::size_t>(row)]]; }
    mrtFilmListRow& Row(int row) { return data_.rows[order_[static_cast<std::size_t>(row)]]; }
    // Shows every stored row of a new filling, sorted.
    void ShowAllRows();
    // Drops the removed rows from the storage, so that the order covers every stored row.
    void DropRemovedRows();
    // Orders every stored row by the current sort column and order.
    void SortRows();
    // The rows shown moved, came or went: the rows of the films are to be found again.
    void RowsMoved();

    // The rows stay where the filling put them; `order_` lists them as shown.
    mrtFilmListData data_;
    mrtLargeVector<std::size_t> order_;
    mrtLargeVector<quint32> titleRanks_; // of data_.rows, empty once a title changed
    // Film ID -> row shown, made at the second look-up after the rows last moved: a job that finds its
    // films' rows one by one would otherwise walk the whole list for each.
    mutable QHash<qint64, int> rowsOfFilms_;
    mutable int lookupsSinceMove_ = 0;
    qsizetype packedSize_ = 0; // of data_'s text blocks when they were last made
    int sortColumn_ = 0;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    bool ratingPictures_ = true;
};
