#include "filmlist/FilmListSort.h"

#include "db/mrtLargeMemory.h"

#include <QDate>
#include <QHash>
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
    QStringView operator()(std::size_t i) const {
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
void StableSortByKey(std::vector<std::size_t>& rows, const mrtLargeVector<quint64>& key) {
    const std::size_t n = rows.size();
    mrtLargeVector<std::pair<quint64, std::size_t>> a(n), b(n);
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
            return FormattedText(field)
                       ? mrtDBDisplay::FormatField(field, row.Value(column).toString(), data.settings)
                       : row.Value(column).toString();
        };
        if (const int r = mrtDBDisplay::CompareFolded(text(x), text(y)); r != 0)
            return r;
    } else if (kind != Kind::Title) {
        const quint64 u = OrderedValue(kind, x.Value(column)), v = OrderedValue(kind, y.Value(column));
        if (u != v)
            return u < v ? -1 : 1;
    }
    return mrtDBDisplay::CompareFolded(x.SortKey(), y.SortKey());
}

namespace {

using Prefix = std::pair<quint64, quint64>;

// The bytes 0xFF of `w`, each marked by its high bit.
quint64 BytesFF(quint64 w) {
    constexpr quint64 low7 = 0x7F7F7F7F7F7F7F7FULL;
    const quint64 v = ~w; // bytes 0xFF become 0
    return ~(((v & low7) + low7) | v | low7);
}

// The first 32 folded characters of a text from some offset, one byte each, as four integers;
// then the row and the text's length.
struct TextKey {
    quint64 word[4];
    quint32 row;
    quint32 length;

    void SetPrefix(QStringView text) {
        const Prefix a = mrtDBDisplay::FoldedPrefix(text);
        const Prefix b = text.size() > 16 ? mrtDBDisplay::FoldedPrefix(text.mid(16)) : Prefix{0, 0};
        word[0] = a.first;
        word[1] = a.second;
        word[2] = b.first;
        word[3] = b.second;
        // A byte 0xFF stands for any character past Latin-1: the bytes after it do not order the
        // texts, so they are cleared and texts that agree up to it are compared whole.
        for (int w = 0; w < 4; ++w) {
            if (const quint64 marks = BytesFF(word[w])) {
                word[w] &= ~0ULL << (56 - std::countl_zero(marks));
                for (int after = w + 1; after < 4; ++after)
                    word[after] = 0;
                break;
            }
        }
    }
    bool SamePrefix(const TextKey& k) const {
        return word[0] == k.word[0] && word[1] == k.word[1] && word[2] == k.word[2] && word[3] == k.word[3];
    }
    bool operator<(const TextKey& k) const {
        for (int i = 0; i < 4; ++i)
            if (word[i] != k.word[i])
                return word[i] < k.word[i];
        return row < k.row;
    }
};
constexpr qsizetype kTextStep = 32;

// Whether the key holds its texts' characters exactly (no byte 0xFF).
bool Exact(const TextKey& k) {
    return std::none_of(std::begin(k.word), std::end(k.word), [](quint64 w) { return BytesFF(w) != 0; });
}

// Byte `d` of a key's characters (0 is the first character's, the highest of word[0]).
unsigned KeyByte(const TextKey& k, int d) {
    return static_cast<unsigned>(k.word[d >> 3] >> (8 * (7 - (d & 7)))) & 0xFF;
}

// Sorts keys as std::sort does, with keys that agree on their characters before byte `d`: a long
// range is spread in place by that byte (a most significant digit radix sort), then each bucket by
// the next byte; short ranges, and keys equal in every byte, fall to std::sort.
void SortKeys(TextKey* begin, TextKey* end, int d = 0) {
    for (;; ++d) {
        const std::size_t n = static_cast<std::size_t>(end - begin);
        if (n < 64 || d == 32) {
            std::sort(begin, end);
            return;
        }
        std::size_t count[256] = {};
        for (const TextKey* k = begin; k != end; ++k)
            ++count[KeyByte(*k, d)];
        if (count[KeyByte(*begin, d)] == n)
            continue; // every key has this byte
        std::size_t start[256], next[256];
        std::size_t at = 0;
        for (unsigned b = 0; b < 256; ++b) {
            start[b] = next[b] = at;
            at += count[b];
        }
        for (unsigned b = 0; b < 256; ++b) {
            while (next[b] < start[b] + count[b]) {
                TextKey& k = begin[next[b]];
                const unsigned kb = KeyByte(k, d);
                if (kb == b)
                    ++next[b];
                else
                    std::swap(k, begin[next[kb]++]);
            }
        }
        for (unsigned b = 0; b < 256; ++b)
            if (count[b] > 1)
                SortKeys(begin + start[b], begin + start[b] + count[b], d + 1);
        return;
    }
}

// Sorts texts by their folded characters, 32 at a time as integers: `keys` from `begin` to `end`
// have the same folded characters before `offset`. `differs[i]` is set where keys[i] starts a new
// text (it is not equal to the one before it).
template <typename TextOf> struct TextSorter {
    const TextOf& text;
    TextKey* keys;
    std::vector<quint8>& differs;

    QStringView Text(const TextKey& k) const { return text(k.row); }

    void Sort(TextKey* begin, TextKey* end, qsizetype offset) {
        if (offset > 0)
            for (TextKey* k = begin; k != end; ++k)
                k->SetPrefix(Text(*k).mid(std::min<qsizetype>(offset, k->length)));
        SortKeys(begin, end);
        for (TextKey* run = begin; run != end;) {
            TextKey* next = run + 1;
            bool longer = run->length > offset + kTextStep, sameLength = true;
            while (next != end && next->SamePrefix(*run)) {
                longer |= next->length > offset + kTextStep;
                sameLength &= next->length == run->length;
                ++next;
            }
            differs[static_cast<std::size_t>(run - keys)] = 1;
            if (next - run > 1) {
                // Short texts of the same key but not the same length differ by NUL characters,
                // whose byte is the one of the key's end.
                if (!Exact(*run) || (!longer && !sameLength))
                    SortWhole(run, next);
                else if (longer)
                    Sort(run, next, offset + kTextStep);
                // otherwise the texts of the run are the same
            }
            run = next;
        }
    }

    void SortWhole(TextKey* begin, TextKey* end) {
        std::stable_sort(begin, end, [&](const TextKey& a, const TextKey& b) {
            return mrtDBDisplay::CompareFolded(Text(a), Text(b)) < 0;
        });
        for (TextKey* k = begin + 1; k < end; ++k)
            differs[static_cast<std::size_t>(k - keys)] =
                mrtDBDisplay::CompareFolded(Text(k[-1]), Text(*k)) != 0;
    }
};

// Each row's place among the rows' texts, case and accents aside (equal texts share one).
template <typename TextOf> std::vector<quint32> TextRanks(std::size_t n, const TextOf& text) {
    mrtLargeVector<TextKey> keys(n);
    for (std::size_t i = 0; i < n; ++i) {
        const QStringView t = text(i);
        keys[i].SetPrefix(t);
        keys[i].row = static_cast<quint32>(i);
        keys[i].length = static_cast<quint32>(std::min<qsizetype>(t.size(), UINT32_MAX));
    }
    std::vector<quint8> differs(n, 0);
    TextSorter<TextOf>{text, keys.data(), differs}.Sort(keys.data(), keys.data() + n, 0);
    std::vector<quint32> ranks(n);
    quint32 rank = 0;
    for (std::size_t k = 0; k < n; ++k) {
        rank += k > 0 && differs[k];
        ranks[keys[k].row] = rank;
    }
    return ranks;
}

} // namespace

std::vector<quint32> FilmListSort::TitleRanks(const mrtFilmListData& data) {
    return TextRanks(data.rows.size(), [&data](std::size_t i) { return data.rows[i].SortKey(); });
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
    // The title order, then a stable sort by the column's value: equal values stay in title order.
    mrtLargeVector<quint64> keys(n);
    if (kind == Kind::Text) {
        // Columns such as the genre repeat a few values: each value is ranked once.
        const Texts texts(data, column, field);
        QHash<QStringView, quint32> seen;
        std::vector<quint32> distinct, of(n);
        for (std::size_t i = 0; i < n; ++i) {
            auto it = seen.constFind(texts(i));
            if (it == seen.constEnd()) {
                it = seen.insert(texts(i), static_cast<quint32>(distinct.size()));
                distinct.push_back(static_cast<quint32>(i));
            }
            of[i] = *it;
        }
        const std::vector<quint32> textRanks =
            TextRanks(distinct.size(), [&](std::size_t d) { return texts(distinct[d]); });
        for (std::size_t i = 0; i < n; ++i)
            keys[i] = descending ? ~quint64(textRanks[of[i]]) : textRanks[of[i]];
    } else {
        for (std::size_t i = 0; i < n; ++i) {
            const quint64 v = OrderedValue(kind, data.rows[i].Value(column));
            keys[i] = descending ? ~v : v;
        }
    }
    std::vector<std::size_t> rows = TitleOrder(ranks, descending);
    StableSortByKey(rows, keys);
    return rows;
}
