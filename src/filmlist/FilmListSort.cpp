#include "filmlist/FilmListSort.h"

#include <QDate>
#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>

namespace {

bool Is(const QString& field, const char* name) {
    return field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// Texts whose display form differs from the stored one (line breaks) are compared as shown.
bool FormattedText(const QString& field) {
    for (const char* n : {"Acteurs", "Realisateurs", "Synopsis", "Commentaires", "Bonus"})
        if (Is(field, n))
            return true;
    return false;
}

int Sign(auto a, auto b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

using Prefix = std::pair<quint64, quint64>;

// Title order: the folded prefixes first, the whole sort keys only when those are equal.
int CompareTitles(const mrtFilmListRow& a, const mrtFilmListRow& b) {
    const int r = Sign(mrtDBDisplay::FoldedPrefix(a.SortKey()), mrtDBDisplay::FoldedPrefix(b.SortKey()));
    return r != 0 ? r : mrtDBDisplay::CompareFolded(a.SortKey(), b.SortKey());
}


// The texts a text column sorts by: the stored ones, or the shown ones where they differ.
struct Texts {
    const mrtFilmListData& data;
    int column = 0;
    std::vector<QString> shown;

    Texts(const mrtFilmListData& d, int c, const QString& field) : data(d), column(c) {
        if (!FormattedText(field))
            return;
        shown.reserve(d.rows.size());
        for (const mrtFilmListRow& r : d.rows)
            shown.push_back(mrtDBDisplay::FormatField(field, r.Value(column).toString(), d.settings));
    }
    QStringView operator[](std::size_t i) const {
        return shown.empty() ? data.rows[i].Value(column) : QStringView(shown[i]);
    }
};

// A number, amount or date as an integer in the same order.
quint64 OrderedValue(FilmListSort::Kind kind, QStringView v) {
    switch (kind) {
    case FilmListSort::Kind::Number: {
        double d = FilmListSort::NumberKey(v);
        if (d == 0)
            d = 0; // -0 sorts with 0
        const quint64 bits = std::bit_cast<quint64>(d);
        return bits >> 63 ? ~bits : bits | (1ULL << 63);
    }
    case FilmListSort::Kind::Price:
        return static_cast<quint64>(FilmListSort::PriceKey(v)) ^ (1ULL << 63);
    case FilmListSort::Kind::Date:
        return static_cast<quint64>(FilmListSort::DateKey(v));
    default:
        return 0;
    }
}

// The rows in title order: rows bucketed by rank keep their order within a rank.
std::vector<std::size_t> TitleOrder(const std::vector<quint32>& ranks, bool descending) {
    quint32 top = 0;
    for (quint32 r : ranks)
        top = std::max(top, r + 1);
    std::vector<std::size_t> start(std::size_t(top) + 1, 0);
    for (quint32 r : ranks)
        ++start[(descending ? top - 1 - r : r) + 1];
    std::partial_sum(start.begin(), start.end(), start.begin());
    std::vector<std::size_t> rows(ranks.size());
    for (std::size_t i = 0; i < ranks.size(); ++i)
        rows[start[descending ? top - 1 - ranks[i] : ranks[i]]++] = i;
    return rows;
}

// Sorts `rows` by `key` of each row, keeping the order of rows with equal keys: a radix sort a
// byte at a time from the lowest, skipping the bytes that all keys share.
void StableSortByKey(std::vector<std::size_t>& rows, const std::vector<quint64>& key) {
    const std::size_t n = rows.size();
    std::vector<std::pair<quint64, std::size_t>> a(n), b(n);
    for (std::size_t i = 0; i < n; ++i)
        a[i] = {key[rows[i]], rows[i]};
    for (int shift = 0; shift < 64; shift += 8) {
        std::size_t count[257] = {};
        for (const auto& e : a)
            ++count[((e.first >> shift) & 0xFF) + 1];
        if (std::find(std::begin(count), std::end(count), n) != std::end(count))
            continue; // every key has the same byte here
        std::partial_sum(std::begin(count), std::end(count), std::begin(count));
        for (const auto& e : a)
            b[count[(e.first >> shift) & 0xFF]++] = e;
        a.swap(b);
    }
    for (std::size_t i = 0; i < n; ++i)
        rows[i] = a[i].second;
}

QString Field(const mrtFilmListData& data, int column) {
    return column > 0 && column < data.columns.size() ? data.columns[column] : QString();
}

// Sorts keys carrying a `row` and a title `rank`: by `primary` (a three-way comparison of two
// keys), then the rank; equal keys keep the rows' order.
template <typename Key, typename Primary>
std::vector<std::size_t> SortKeys(std::vector<Key>& keys, bool descending, Primary primary) {
    std::sort(keys.begin(), keys.end(), [&](const Key& a, const Key& b) {
        int r = primary(a, b);
        if (r == 0)
            r = Sign(a.rank, b.rank);
        if (r != 0)
            return descending ? r > 0 : r < 0;
        return a.row < b.row;
    });
    std::vector<std::size_t> rows(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i)
        rows[i] = keys[i].row;
    return rows;
}

} // namespace

FilmListSort::Kind FilmListSort::KindOf(const QString& field) {
    if (field.isEmpty() || Is(field, "TitreVF"))
        return Kind::Title;
    for (const char* n : {"Duree", "Note", "ID", "NombreSupport"})
        if (Is(field, n))
            return Kind::Number;
    if (Is(field, "EntreePrix") || Is(field, "SortiePrix"))
        return Kind::Price;
    for (const char* n : {"EntreeDate", "SortieDate", "DateEmprunt"})
        if (Is(field, n))
            return Kind::Date;
    return Kind::Text;
}

double FilmListSort::NumberKey(QStringView text) {
    // The longest start that reads as a number ("." as decimal point).
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == u' ')
        ++i;
    const qsizetype start = i;
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    bool digits = false;
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
        ++i;
        digits = true;
    }
    if (i < n && text[i] == u'.') {
        ++i;
        while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
            ++i;
            digits = true;
        }
    }
    if (!digits)
        return 0;
    bool ok = false;
    const double v = text.mid(start, i - start).toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}

qint64 FilmListSort::PriceKey(QStringView stored) {
    bool ok = false;
    const double v = stored.trimmed().toDouble(&ok);
    return ok && std::isfinite(v) && std::abs(v) < 1e15 ? static_cast<qint64>(std::llround(v * 100)) : 0;
}

qint64 FilmListSort::DateKey(QStringView stored) {
    // "yyyy-MM-dd", read by hand: this runs once per row of every sort on a date.
    if (stored.size() < 10 || stored[4] != u'-' || stored[7] != u'-')
        return 0;
    int part[3] = {0, 0, 0};
    const int from[3] = {0, 5, 8}, length[3] = {4, 2, 2};
    for (int k = 0; k < 3; ++k) {
        for (int i = 0; i < length[k]; ++i) {
            const char16_t c = stored[from[k] + i].unicode();
            if (c < u'0' || c > u'9')
                return 0;
            part[k] = part[k] * 10 + (c - u'0');
        }
    }
    return QDate::isValid(part[0], part[1], part[2]) && part[0] > 0
               ? part[0] * 10000LL + part[1] * 100 + part[2]
               : 0;
}

int FilmListSort::Compare(const mrtFilmListData& data, int column, std::size_t a, std::size_t b) {
    const QString field = Field(data, column);
    const Kind kind = column > 0 ? KindOf(field) : Kind::Title;
    const mrtFilmListRow& x = data.rows[a];
    const mrtFilmListRow& y = data.rows[b];
    if (kind == Kind::Text) {
        const auto text = [&](const mrtFilmListRow& row) {
            return FormattedText(field) ? mrtDBDisplay::FormatField(field, row.Value(column).toString(), data.settings)
                                        : row.Value(column).toString();
        };
        if (const int r = mrtDBDisplay::CompareFolded(text(x), text(y)); r != 0)
            return r;
    } else if (kind != Kind::Title) {
        if (const int r = Sign(OrderedValue(kind, x.Value(column)), OrderedValue(kind, y.Value(column))); r != 0)
            return r;
    }
    return CompareTitles(x, y);
}

namespace {

struct TitleKey {
    Prefix prefix;
    quint32 row;
    quint32 length; // of the title
};

bool Exact(const Prefix& p) {
    // A byte 0xFF stands for any character past Latin-1: such prefixes do not settle the order.
    for (quint64 part : {p.first, p.second})
        for (int i = 0; i < 8; ++i)
            if (((part >> (8 * i)) & 0xFF) == 0xFF)
                return false;
    return true;
}

// Sorts titles by their folded characters, 16 at a time as integers: `keys` from `begin` to `end`
// have the same folded characters before `offset`. `differs[i]` is set where keys[i] starts a new
// title (it is not equal to the one before it).
struct TitleSorter {
    const mrtFilmListData& data;
    TitleKey* keys;
    std::vector<quint8>& differs;

    QStringView Title(const TitleKey& k) const { return data.rows[k.row].SortKey(); }

    void Sort(TitleKey* begin, TitleKey* end, qsizetype offset) {
        if (offset > 0)
            for (TitleKey* k = begin; k != end; ++k)
                k->prefix = mrtDBDisplay::FoldedPrefix(Title(*k).mid(std::min<qsizetype>(offset, k->length)));
        std::sort(begin, end, [](const TitleKey& a, const TitleKey& b) {
            return a.prefix != b.prefix ? a.prefix < b.prefix : a.row < b.row;
        });
        for (TitleKey* run = begin; run != end;) {
            TitleKey* next = run + 1;
            bool longer = run->length > offset + 16;
            while (next != end && next->prefix == run->prefix) {
                longer |= next->length > offset + 16;
                ++next;
            }
            differs[static_cast<std::size_t>(run - keys)] = 1;
            if (next - run > 1) {
                if (!Exact(run->prefix))
                    SortWhole(run, next);
                else if (longer)
                    Sort(run, next, offset + 16);
                // otherwise the titles of the run are the same
            }
            run = next;
        }
    }

    void SortWhole(TitleKey* begin, TitleKey* end) {
        std::stable_sort(begin, end, [&](const TitleKey& a, const TitleKey& b) {
            return mrtDBDisplay::CompareFolded(Title(a), Title(b)) < 0;
        });
        for (TitleKey* k = begin + 1; k < end; ++k)
            differs[static_cast<std::size_t>(k - keys)] = mrtDBDisplay::CompareFolded(Title(k[-1]), Title(*k)) != 0;
    }
};

} // namespace

std::vector<quint32> FilmListSort::TitleRanks(const mrtFilmListData& data) {
    const std::size_t n = data.rows.size();
    std::vector<TitleKey> keys(n);
    for (std::size_t i = 0; i < n; ++i) {
        const QStringView title = data.rows[i].SortKey();
        keys[i] = {mrtDBDisplay::FoldedPrefix(title), static_cast<quint32>(i),
                   static_cast<quint32>(std::min<qsizetype>(title.size(), UINT32_MAX))};
    }
    std::vector<quint8> differs(n, 0);
    TitleSorter{data, keys.data(), differs}.Sort(keys.data(), keys.data() + n, 0);
    std::vector<quint32> ranks(n);
    quint32 rank = 0;
    for (std::size_t k = 0; k < n; ++k) {
        rank += k > 0 && differs[k];
        ranks[keys[k].row] = rank;
    }
    return ranks;
}

std::vector<std::size_t> FilmListSort::Order(const mrtFilmListData& data, int column, Qt::SortOrder order,
                                             const std::vector<quint32>* titleRanks) {
    const std::size_t n = data.rows.size();
    std::vector<quint32> own;
    if (!titleRanks || titleRanks->size() != n) {
        own = TitleRanks(data);
        titleRanks = &own;
    }
    const std::vector<quint32>& ranks = *titleRanks;
    const bool descending = order == Qt::DescendingOrder;
    const QString field = Field(data, column);
    const Kind kind = column > 0 ? KindOf(field) : Kind::Title;

    if (kind == Kind::Title)
        return TitleOrder(ranks, descending);
    if (kind == Kind::Text) {
        struct Key {
            Prefix prefix;
            quint32 rank, row;
        };
        const Texts texts(data, column, field);
        std::vector<Key> keys(n);
        for (std::size_t i = 0; i < n; ++i)
            keys[i] = {mrtDBDisplay::FoldedPrefix(texts[i]), ranks[i], static_cast<quint32>(i)};
        return SortKeys(keys, descending, [&](const Key& a, const Key& b) {
            const int r = Sign(a.prefix, b.prefix);
            return r != 0 ? r : mrtDBDisplay::CompareFolded(texts[a.row], texts[b.row]);
        });
    }
    // The title order, then a stable sort by value: equal values stay in title order.
    std::vector<quint64> keys(n);
    for (std::size_t i = 0; i < n; ++i) {
        const quint64 v = OrderedValue(kind, data.rows[i].Value(column));
        keys[i] = descending ? ~v : v;
    }
    std::vector<std::size_t> rows = TitleOrder(ranks, descending);
    StableSortByKey(rows, keys);
    return rows;
}
