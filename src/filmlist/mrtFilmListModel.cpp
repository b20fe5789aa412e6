#include "filmlist/mrtFilmListModel.h"

#include "db/mrtDBRecord.h"
#include "db/mrtDatabase.h"

#include <algorithm>
#include <numeric>

namespace {

bool NumericColumn(const QString& name) {
    static const QStringList numeric{
        QStringLiteral("ID"),        QStringLiteral("Annee"),         QStringLiteral("Duree"),
        QStringLiteral("Note"),      QStringLiteral("NombreSupport"), QStringLiteral("EntreePrix"),
        QStringLiteral("SortiePrix")};
    return numeric.contains(name, Qt::CaseInsensitive);
}

} // namespace

mrtFilmListModel::mrtFilmListModel(QObject* parent) : QAbstractTableModel(parent) {}

bool mrtFilmListModel::Fill(mrtDatabase& db, const QStringList& columns, const mrtDBSearch* search,
                            const QString& quickText, const QString& quickColumn,
                            const mrtDisplaySettings& settings) {
    mrtFilmListData data;
    const bool ok = db.SelectAndFillList(data, columns, search, quickText, quickColumn, settings);
    if (!ok)
        data.rows.clear();
    SetList(std::move(data));
    return ok;
}

void mrtFilmListModel::SetList(mrtFilmListData data) {
    beginResetModel();
    data_ = std::move(data);
    if (sortColumn_ >= data_.columns.size())
        sortColumn_ = 0;
    SortRows();
    endResetModel();
}

qint64 mrtFilmListModel::FilmID(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= data_.rows.size())
        return -1;
    return data_.rows[static_cast<std::size_t>(row)].id;
}

int mrtFilmListModel::RowOfFilm(qint64 id) const {
    const auto found = std::find_if(data_.rows.begin(), data_.rows.end(),
                                    [id](const mrtFilmListRow& r) { return r.id == id; });
    return found == data_.rows.end() ? -1 : static_cast<int>(found - data_.rows.begin());
}

int mrtFilmListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(data_.rows.size());
}

int mrtFilmListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(data_.columns.size());
}

QVariant mrtFilmListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const mrtFilmListRow& row = data_.rows[static_cast<std::size_t>(index.row())];
    const int c = index.column();
    const QString& name = data_.columns[c];
    switch (role) {
    case Qt::DisplayRole:
        if (c == 0 || name.isEmpty() || c >= row.ColumnCount())
            return QString();
        if (name.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0)
            return row.Value(c).toString();
        return mrtDBDisplay::FormatField(name, row.Value(c).toString(), data_.settings);
    case Qt::DecorationRole:
        if (c == 0 && row.status != mrtFilmStatus::None)
            return StatusIcon(row.status);
        return {};
    case FilmIDRole:
        return row.id;
    case SortKeyRole:
        return row.sortKey;
    case StatusRole:
        return static_cast<int>(row.status);
    case StoredValueRole:
        return row.Value(c).toString();
    default:
        return {};
    }
}

QVariant mrtFilmListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= data_.columns.size())
        return {};
    const QString& name = data_.columns[section];
    return name.isEmpty() ? QString() : mrtDBRecord::GetDBLabel(name);
}

void mrtFilmListModel::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= data_.columns.size())
        return;
    sortColumn_ = column;
    sortOrder_ = order;
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<qint64> ids;
    ids.reserve(static_cast<std::size_t>(before.size()));
    for (const QModelIndex& i : before)
        ids.push_back(data_.rows[static_cast<std::size_t>(i.row())].id);
    SortRows();
    QModelIndexList after;
    for (qsizetype k = 0; k < before.size(); ++k)
        after << index(RowOfFilm(ids[static_cast<std::size_t>(k)]), before[k].column());
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void mrtFilmListModel::SortRows() {
    auto& rows = data_.rows;
    const std::size_t n = rows.size();
    if (n < 2)
        return;
    const int c = sortColumn_;
    const QString name = c > 0 ? data_.columns[c] : QString();
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    const bool descending = sortOrder_ == Qt::DescendingOrder;
    if (c > 0 && NumericColumn(name)) {
        std::vector<double> keys(n);
        for (std::size_t i = 0; i < n; ++i)
            keys[i] = rows[i].Value(c).toDouble();
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return descending ? keys[b] < keys[a] : keys[a] < keys[b];
        });
    } else {
        const auto text = [&](std::size_t i) -> QStringView {
            return c == 0 ? QStringView(rows[i].sortKey) : rows[i].Value(c);
        };
        // Most comparisons are settled by the first characters, kept beside the row numbers.
        struct Key {
            std::pair<quint64, quint64> prefix;
            std::size_t row;
        };
        std::vector<Key> keys(n);
        for (std::size_t i = 0; i < n; ++i)
            keys[i] = {mrtDBDisplay::FoldedPrefix(text(i)), i};
        const auto less = [&](const Key& a, const Key& b) {
            if (a.prefix != b.prefix)
                return descending ? b.prefix < a.prefix : a.prefix < b.prefix;
            const int r = mrtDBDisplay::CompareFolded(text(a.row), text(b.row));
            if (r != 0)
                return descending ? r > 0 : r < 0;
            return a.row < b.row; // equal texts keep their order
        };
        std::sort(keys.begin(), keys.end(), less);
        for (std::size_t i = 0; i < n; ++i)
            order[i] = keys[i].row;
    }
    std::vector<mrtFilmListRow> sorted;
    sorted.reserve(n);
    for (std::size_t i : order)
        sorted.push_back(std::move(rows[i]));
    rows = std::move(sorted);
}

QIcon mrtFilmListModel::StatusIcon(mrtFilmStatus status) {
    // Each picture is loaded at its first use and kept.
    static QIcon icons[5];
    static const char* const files[5] = {nullptr, ":/images/dot_blue.png", ":/images/dot_orange.png",
                                         ":/images/dot_green_orange.png", ":/images/dot_green.png"};
    const auto i = static_cast<std::size_t>(status);
    if (i == 0 || i >= 5)
        return {};
    if (icons[i].isNull())
        icons[i] = QIcon(QString::fromLatin1(files[i]));
    return icons[i];
}
