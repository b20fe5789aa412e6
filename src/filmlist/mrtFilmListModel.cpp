/*
 * Keeps the films in data_ and shows them through order_, which gives the stored row of each shown
 * row. Filling replaces both; sorting rebuilds order_, and removing rows only shortens it, the
 * stored films staying until the next sort drops them. Two caches hang on this: titleRanks_,
 * indexed by stored row, and rowsOfFilms_, from film ID to shown row. Code that changes titles or
 * replaces the stored rows must clear the first, and code that changes order_ must call RowsMoved
 * for the second. Edits leave a film at its place until the next sort.
 */
#include "filmlist/mrtFilmListModel.h"

#include "core/TexteCourt.h"
#include "core/lsCommuns.h"
#include "core/lsPrincipal.h"
#include "core/lsSiteWeb.h"
#include "db/mrtDBRecord.h"
#include "db/mrtDatabase.h"
#include "filmlist/FilmListSort.h"

#include <QHash>
#include <algorithm>

namespace {

bool Is(const QString& field, const char* name) {
    return field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

QString StoredText(const QVariant& v) {
    // A double is given two decimals, so 7.5 is stored as "7.50"; other types keep Qt's own text.
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'f', 2);
    return v.toString();
}

// The record's field of a list column, its name matched regardless of case as the filling matches it;
// -1 for a name that is no field.
int FieldSlot(const QString& name) {
    // The exact name is tried first, which spares the scan of the column names in the usual case.
    const int exact = mrtDBRecord::Slot(name);
    if (exact >= 0)
        return exact;
    for (const QString& field : mrtDBRecord::ColumnNames())
        if (field.compare(name, Qt::CaseInsensitive) == 0)
            return mrtDBRecord::Slot(field);
    return -1;
}

// A cell shows the start of its text on one line: a huge text, formatted and laid out whole at each paint,
// would stall the list. Enough of the stored text is formatted for a short message, even where each line
// break of two characters becomes one.
QString ShownText(const QString& name, QStringView stored, const mrtDisplaySettings& settings) {
    constexpr qsizetype kLu = 2 * Commun::kMessageCourtCaracteres + 2;
    qsizetype n = std::min(stored.size(), kLu);
    // A cut between the two halves of a surrogate pair would leave half a character at the end, so
    // the first half is dropped too.
    if (n < stored.size() && stored.at(n - 1).isHighSurrogate())
        --n;
    const QString shown = mrtDBDisplay::FormatField(name, stored.left(n).toString(), settings);
    // Either the formatted text is long enough for MessageCourt to shorten it, or the whole stored
    // text was read and nothing is missing. Otherwise formatting made the part read short while
    // more text follows, and the ellipsis below is added by hand to say so.
    if (shown.size() > Commun::kMessageCourtCaracteres || n == stored.size())
        return Commun::MessageCourt(shown);
    return shown + QChar(0x2026);
}

} // namespace

mrtFilmListModel::mrtFilmListModel(QObject* parent) : QAbstractTableModel(parent) {}

bool mrtFilmListModel::Fill(mrtDatabase& db, const QStringList& columns, const mrtDBSearch* search,
                            const QString& quickText, const QString& quickColumn,
                            const mrtDisplaySettings& settings) {
    // Nothing reads the model between the two reset calls: the old rows are dropped before the new
    // ones are made, and the filling reuses their memory.
    beginResetModel();
    mrtFilmListData data;
    // The old rows are handed over here, so order_ and the caches that refer to them are emptied
    // before anything is read.
    data.Reuse(std::move(data_));
    order_.clear();
    RowsMoved();
    titleRanks_.clear();
    const bool ok = db.SelectAndFillList(data, columns, search, quickText, quickColumn, settings);
    // A failed reading may have left some rows behind: the list is shown empty rather than
    // partial.
    if (!ok)
        data.rows.clear();
    data_ = std::move(data);
    // The size just after filling is the base against which UpdateRows measures the growth of the
    // text blocks.
    packedSize_ = data_.BlockSize();
    ShowAllRows();
    endResetModel();
    return ok;
}

// The current sort column and order are kept and applied to the new list.
void mrtFilmListModel::SetList(mrtFilmListData data) {
    beginResetModel();
    data_ = std::move(data);
    packedSize_ = data_.BlockSize();
    ShowAllRows();
    endResetModel();
}

void mrtFilmListModel::SetColumns(const QStringList& columns) {
    mrtFilmListData empty;
    empty.columns = columns;
    empty.settings = data_.settings;
    // The sort column is a position in the old columns and means nothing in the new ones. It is
    // reset before SetList, which sorts.
    sortColumn_ = 0;
    sortOrder_ = Qt::AscendingOrder;
    SetList(std::move(empty));
}

void mrtFilmListModel::SetRatingPictures(bool pictures) {
    if (ratingPictures_ == pictures)
        return;
    ratingPictures_ = pictures;
    // An empty list has no last row to name in the signal.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// Replaces the listed films that have the same ID as a given row and returns how many were
// replaced. Films not in the list are ignored, not added, and the shown order does not change.
int mrtFilmListModel::UpdateRows(mrtFilmListData rows) {
    QHash<qint64, int> place;
    place.reserve(rowCount());
    for (int i = 0; i < rowCount(); ++i)
        place.insert(Row(i).id, i);
    // The range starts out empty (first past the end, last at -1) and widens with each row
    // replaced; one signal then covers them all, along with the untouched rows between.
    int first = rowCount(), last = -1, n = 0;
    // The texts read are copied into the list's blocks: a row read alone would keep a whole block of its
    // own in the list, edit after edit.
    for (mrtFilmListRow& r : rows.rows) {
        const auto at = place.constFind(r.id);
        if (at == place.cend())
            continue;
        data_.CopyIn(r);
        Row(*at) = std::move(r);
        first = std::min(first, *at);
        last = std::max(last, *at);
        ++n;
    }
    // The new rows may carry other titles. Empty ranks no longer match the number of rows, which
    // makes SortRows compute them again.
    if (n > 0)
        titleRanks_.clear();
    // Rows rewritten many times leave texts nobody points to any more.
    if (data_.BlockSize() > 4 * (1 << 16) && data_.BlockSize() > 3 * packedSize_) {
        // Repacking waits for both limits: with a packed size of 50000 it starts above 262144,
        // with one of 1000000 above 3000000. Taking the new size as the base keeps a run of edits
        // from repacking each time.
        data_.Repack();
        packedSize_ = data_.BlockSize();
    }
    if (last >= 0)
        Q_EMIT dataChanged(index(first, 0), index(last, columnCount() - 1));
    return n;
}

void mrtFilmListModel::UpdateRow(int row, const mrtDBRecord& record, const mrtDisplaySettings& settings) {
    if (row < 0 || row >= rowCount())
        return;
    mrtFilmListRow& r = Row(row);
    // The status is set before UpdateValues, whose dataChanged then announces it along with the
    // values.
    r.status = mrtFilmStatusOf(record.GetValue(QStringLiteral("Sortie")).toString(),
                               record.GetValue(QStringLiteral("PretEnCours")).toString(),
                               record.GetValue(QStringLiteral("FilmVu")).toString());
    UpdateValues(row, record, settings);
    r.SetSortKey(record.GetSortValue(QStringLiteral("TitreVF"), settings.sortWithoutArticles).toString());
    titleRanks_.clear();
}

// Rewrites the column texts alone: the status and the sort key are left to UpdateRow.
void mrtFilmListModel::UpdateValues(int row, const mrtDBRecord& record, const mrtDisplaySettings& settings) {
    if (row < 0 || row >= rowCount())
        return;
    // The settings belong to the whole list, so the other rows are formatted with them too at
    // their next paint.
    data_.settings = settings;
    QStringList values(data_.columns.size());
    // Column 0 is the status, which has no text: its value stays empty.
    for (qsizetype c = 1; c < data_.columns.size(); ++c) {
        const QString& name = data_.columns[c];
        // A field named twice fills each of its columns, as the filling does.
        if (!name.isEmpty())
            values[c] = StoredText(record.GetSlot(FieldSlot(name)));
    }
    Row(row).SetValues(values);
    Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
}

// Takes shown row numbers in any order, repeated or not. {5, 2, 3, 3} becomes {2, 3, 5}: row 5
// goes first, then 2 to 3 as one block. Going upwards keeps the numbers still to be treated valid.
void mrtFilmListModel::RemoveRows(QList<int> rows) {
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // From the bottom, one contiguous block at a time.
    qsizetype i = rows.size() - 1;
    while (i >= 0) {
        const int last = rows[i];
        int first = last;
        while (i > 0 && rows[i - 1] == first - 1)
            first = rows[--i];
        --i;
        // A block that reaches outside the list is skipped whole.
        if (first < 0 || last >= rowCount())
            continue;
        beginRemoveRows(QModelIndex(), first, last);
        // Only the shown order shrinks; the films stay in data_ until DropRemovedRows, so the
        // stored row numbers in order_ and titleRanks_ remain right.
        order_.erase(order_.begin() + first, order_.begin() + last + 1);
        // Done before endRemoveRows, as a slot called by its signal may look a film up at once.
        RowsMoved();
        endRemoveRows();
    }
}

qint64 mrtFilmListModel::FilmID(int row) const {
    if (row < 0 || row >= rowCount())
        return -1;
    return Row(row).id;
}

mrtFilmStatus mrtFilmListModel::Status(int row) const {
    if (row < 0 || row >= rowCount())
        return mrtFilmStatus::None;
    return Row(row).status;
}

int mrtFilmListModel::RowOfFilm(qint64 id) const {
    // The first lookup after rows have moved scans the list, the second builds the index that
    // later ones use. A single lookup between two changes thus never pays for a hash of the whole
    // list.
    if (rowsOfFilms_.isEmpty() && ++lookupsSinceMove_ < 2) {
        for (int i = 0; i < rowCount(); ++i)
            if (Row(i).id == id)
                return i;
        return -1;
    }
    if (rowsOfFilms_.isEmpty()) {
        rowsOfFilms_.reserve(rowCount());
        // From the bottom, so that a film listed twice gives its first row.
        for (int i = rowCount() - 1; i >= 0; --i)
            rowsOfFilms_.insert(Row(i).id, i);
    }
    return rowsOfFilms_.value(id, -1);
}

void mrtFilmListModel::RowsMoved() {
    rowsOfFilms_.clear();
    lookupsSinceMove_ = 0;
}

int mrtFilmListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(order_.size());
}

int mrtFilmListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(data_.columns.size());
}

QVariant mrtFilmListModel::data(const QModelIndex& index, int role) const {
    // Refuses an index that is invalid, out of range or of another model, so the row and column
    // can be used below without further tests.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const mrtFilmListRow& row = Row(index.row());
    const int c = index.column();
    const QString& name = data_.columns[c];
    switch (role) {
    case Qt::DisplayRole:
    case WholeTextRole:
        // A row may hold fewer values than the list has columns.
        if (c == 0 || name.isEmpty() || c >= row.ColumnCount())
            return QString();
        if (Is(name, "ID"))
            return row.Value(c).toString();
        // The full formatted text, where DisplayRole gives only its shortened start.
        if (role == WholeTextRole)
            return mrtDBDisplay::FormatField(name, row.Value(c).toString(), data_.settings);
        return ShownText(name, row.Value(c), data_.settings);
    case Qt::TextAlignmentRole:
        return c > 0 && RightAligned(name, ratingPictures_) ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                                            : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::DecorationRole:
        if (c == 0 && row.status != mrtFilmStatus::None)
            return StatusIcon(row.status);
        return {};
    // The status is shown as a picture alone, so a screen reader gets it in words.
    case Qt::AccessibleTextRole:
        if (c == 0)
            return StatusText(row.status);
        return {};
    case FilmIDRole:
        return row.id;
    case SortKeyRole:
        return row.SortKey().toString();
    case StatusRole:
        return static_cast<int>(row.status);
    case StoredValueRole:
        return row.Value(c).toString();
    default:
        return {};
    }
}

QVariant mrtFilmListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= data_.columns.size())
        return {};
    const QString& name = data_.columns[section];
    if (role == Qt::TextAlignmentRole)
        return section > 0 && RightAligned(name, ratingPictures_)
                   ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                   : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    // The status column's heading is one space.
    return section == 0 ? QStringLiteral(" ") : mrtDBRecord::GetDBLabel(name);
}

// Serves the search made by typing in a view: text at the start of a cell, regardless of case.
// Other kinds of search go to the base class.
QModelIndexList mrtFilmListModel::match(const QModelIndex& start, int role, const QVariant& value, int hits,
                                        Qt::MatchFlags flags) const {
    if (role != Qt::DisplayRole || (flags & Qt::MatchTypeMask) != Qt::MatchStartsWith ||
        (flags & (Qt::MatchCaseSensitive | Qt::MatchRecursive)) || start.model() != this || !start.isValid())
        return QAbstractTableModel::match(start, role, value, hits, flags);
    const QString debut = value.toString().normalized(QString::NormalizationForm_C);
    const int c = start.column();
    // A search from the status column, which has no text, looks in the titles.
    const bool titre = c == 0 || Is(data_.columns[c], "TitreVF");
    const auto commence = [&debut](QStringView lu) {
        // An accent another program stored apart from its letter is one character, as typed.
        const QString texte = lu.toString().normalized(QString::NormalizationForm_C);
        return mrtDBDisplay::StartsFolded(texte, debut);
    };
    QModelIndexList trouves;
    const int lignes = rowCount();
    // Each row is visited at most once. From row 7 of 10 with MatchWrap the order is 7, 8, 9, then
    // 0 to 6; without it the search ends after 9. A negative hits asks for all matches.
    for (int k = 0; k < lignes && (hits < 0 || trouves.size() < hits); ++k) {
        int ligne = start.row() + k;
        if (ligne >= lignes) {
            if (!(flags & Qt::MatchWrap))
                break;
            ligne -= lignes;
        }
        const QModelIndex i = index(ligne, c);
        // A title also matches by its sort key, which can differ from the text shown.
        if ((c > 0 && commence(data(i, Qt::DisplayRole).toString())) ||
            (titre && commence(Row(ligne).SortKey())))
            trouves << i;
    }
    return trouves;
}

void mrtFilmListModel::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= data_.columns.size())
        return;
    sortColumn_ = column;
    sortOrder_ = order;
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // SortRows puts every stored row in order, so removed films still stored would come back. It
    // also makes the stored rows as many as the shown ones, which the tables below rely on.
    DropRemovedRows();
    const mrtLargeVector<std::size_t> previous = std::move(order_);
    SortRows();
    // Selections and the current cell are persistent indexes and must follow their films. With
    // previous {2, 0, 1} and a new order_ {1, 2, 0}, shown row 0 held stored row 2, and place[2]
    // is 1: the index moves to row 1.
    const QModelIndexList before = persistentIndexList();
    if (!before.isEmpty()) {
        mrtLargeVector<std::size_t> place(order_.size()); // stored row -> new row
        for (std::size_t k = 0; k < order_.size(); ++k)
            place[order_[k]] = k;
        QModelIndexList after;
        after.reserve(before.size());
        for (const QModelIndex& i : before)
            after << index(static_cast<int>(place[previous[static_cast<std::size_t>(i.row())]]), i.column());
        changePersistentIndexList(before, after);
    }
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void mrtFilmListModel::ShowAllRows() {
    // SortRows tells stale ranks only by their number, and a new list may have as many rows as the
    // last: they are cleared here.
    titleRanks_.clear();
    if (sortColumn_ >= data_.columns.size())
        sortColumn_ = 0;
    SortRows();
}

void mrtFilmListModel::DropRemovedRows() {
    // Equal sizes mean that nothing was removed since the last sort.
    if (order_.size() == data_.rows.size())
        return;
    decltype(data_.rows) kept;
    kept.reserve(order_.size());
    mrtLargeVector<quint32> ranks;
    // Stored rows are laid out again in shown order: with A, B, C stored and order_ {2, 0}, C and
    // A are kept and order_ becomes {0, 1}. The rank is read before i is overwritten, as it is
    // found by the old number. Ranks may then have gaps, but their order still holds.
    for (std::size_t& i : order_) {
        kept.push_back(std::move(data_.rows[i]));
        if (!titleRanks_.empty())
            ranks.push_back(titleRanks_[i]);
        i = kept.size() - 1;
    }
    data_.rows.swap(kept);
    titleRanks_.swap(ranks);
}

// Rebuilds order_ over all the stored rows, computing the title ranks only when they are missing;
// a change of column or direction reuses them.
void mrtFilmListModel::SortRows() {
    RowsMoved();
    if (titleRanks_.size() != data_.rows.size() &&
        FilmListSort::KindOf(sortColumn_ > 0 ? data_.columns[sortColumn_] : QString()) ==
            FilmListSort::Kind::Title) {
        // The title order comes with the ranks, in the memory of the last ones.
        FilmListSort::TitleOrder(data_, sortOrder_, titleRanks_, order_);
        return;
    }
    if (titleRanks_.size() != data_.rows.size())
        titleRanks_ = FilmListSort::TitleRanks(data_);
    order_ = FilmListSort::Order(data_, sortColumn_, sortOrder_, &titleRanks_);
}

bool mrtFilmListModel::RightAligned(const QString& field, bool ratingPictures) {
    for (const char* n : {"EntreePrix", "SortiePrix", "ID", "Duree", "NombreSupport"})
        if (Is(field, n))
            return true;
    // The rating picture is drawn from the left edge of its cell, so the column is aligned right
    // only when it shows text.
    return Is(field, "Note") && !ratingPictures;
}

QString mrtFilmListModel::StatusText(mrtFilmStatus status) {
    switch (status) {
    case mrtFilmStatus::Out:
        return lsPrincipal::kSortie();
    case mrtFilmStatus::LentSeen:
        return lsCommuns::kPretsEnCours();
    case mrtFilmStatus::LentNotSeen:
        return lsSiteWeb::kPreteNonVisionne();
    case mrtFilmStatus::NotLentNotSeen:
        return lsSiteWeb::kFilmNonVisionne();
    case mrtFilmStatus::None:
        break;
    }
    // A film with no status gets an empty text.
    return {};
}

QIcon mrtFilmListModel::StatusIcon(mrtFilmStatus status) {
    // Each picture is loaded at its first use and kept.
    static QIcon icons[5];
    // The status's number is the index in both arrays, so the files must stay in the order of
    // mrtFilmStatus. A new status needs its file here and the three 5s raised.
    static const char* const files[5] = {nullptr, ":/images/dot_blue.png", ":/images/dot_orange.png",
                                         ":/images/dot_green_orange.png", ":/images/dot_green.png"};
    const auto i = static_cast<std::size_t>(status);
    // Status 0 has no file: its null entry must not reach the loading below.
    if (i == 0 || i >= 5)
        return {};
    if (icons[i].isNull())
        icons[i] = QIcon(QString::fromLatin1(files[i]));
    return icons[i];
}
