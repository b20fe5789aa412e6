#include "filmlist/FilmListSort.h"

#include "db/mrtLargeMemory.h"

#include <QDate>
#include <QHash>
#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>
#include <utility>
#include <vector>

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
FilmListSort::RowOrder OrderOfRanks(const FilmListSort::Ranks& ranks, bool descending) {
    quint32 top = 0;
    for (quint32 r : ranks)
        top = std::max(top, r + 1);
    FilmListSort::RowOrder start(std::size_t(top) + 1, 0);
    for (quint32 r : ranks)
        ++start[(descending ? top - 1 - r : r) + 1];
    std::partial_sum(start.begin(), start.end(), start.begin());
    FilmListSort::RowOrder rows(ranks.size());
    for (std::size_t i = 0; i < ranks.size(); ++i)
        rows[start[descending ? top - 1 - ranks[i] : ranks[i]]++] = i;
    return rows;
}

// Sorts `rows` by `key` of each row, keeping the order of rows with equal keys: a radix sort a
// byte at a time from the lowest, skipping the bytes that all keys share.
void StableSortByKey(FilmListSort::RowOrder& rows, const mrtLargeVector<quint64>& key) {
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

// Whether `w` holds a byte 0xFF (a character past Latin-1, see mrtDBDisplay::FoldedWord).
bool HasFF(quint64 w) {
    constexpr quint64 low7 = 0x7F7F7F7F7F7F7F7FULL;
    const quint64 v = ~w; // bytes 0xFF become 0
    return ~(((v & low7) + low7) | v | low7) != 0;
}

// A text to sort: eight of its folded characters (see mrtDBDisplay::FoldedWord), its row, its length.
struct TextKey {
    quint64 word;
    quint32 row;
    quint32 length;
};

bool WordThenRow(const TextKey& a, const TextKey& b) {
    return a.word != b.word ? a.word < b.word : a.row < b.row;
}

// Sorts keys by their word, keeping the order of keys with equal words: a radix sort a byte at a
// time from the lowest, skipping the bytes that all keys share; `spare` holds as many keys.
void SortByWord(TextKey* keys, TextKey* spare, std::size_t n) {
    std::size_t count[8][256] = {};
    for (std::size_t i = 0; i < n; ++i)
        for (int b = 0; b < 8; ++b)
            ++count[b][(keys[i].word >> (8 * b)) & 0xFF];
    TextKey* from = keys;
    TextKey* to = spare;
    for (int b = 0; b < 8; ++b) {
        std::size_t* c = count[b];
        if (c[(from[0].word >> (8 * b)) & 0xFF] == n)
            continue; // every key has the same byte here
        std::size_t at = 0;
        for (int v = 0; v < 256; ++v)
            at += std::exchange(c[v], at);
        for (std::size_t i = 0; i < n; ++i)
            to[c[(from[i].word >> (8 * b)) & 0xFF]++] = from[i];
        std::swap(from, to);
    }
    if (from != keys)
        std::copy(from, from + n, keys);
}

// The first words of the texts are read in one pass over the rows, in their order; the sort then
// reads only the keys, and texts that agree on their first four words.
constexpr qsizetype kWordsAhead = 4;

// Sorts texts by their folded characters, eight at a time: keys that agree on the words before
// word `w` are sorted on word `w`, then each run of equal words on the next one. `differs[k]` is set
// where keys[k] starts a new text (it is not equal to the one before it).
template <typename TextOf> struct TextSorter {
    const TextOf& text;
    TextKey* keys;
    TextKey* spare;
    const quint64* ahead; // words 1 to kWordsAhead - 1 of each row
    quint8* differs;

    // Keys in row order.
    void Sort(TextKey* begin, TextKey* end, qsizetype w) {
        const std::size_t n = static_cast<std::size_t>(end - begin);
        if (n < 256)
            std::sort(begin, end, WordThenRow);
        else
            SortByWord(begin, spare + (begin - keys), n);
        for (TextKey* run = begin; run != end;) {
            TextKey* next = run + 1;
            while (next != end && next->word == run->word)
                ++next;
            SortRun(run, next, w);
            run = next;
        }
    }

    // Keys in row order that agree on every word up to word `w`.
    void SortRun(TextKey* begin, TextKey* end, qsizetype w) {
        differs[begin - keys] = 1;
        if (end - begin == 1)
            return;
        if (HasFF(begin->word)) {
            SortWhole(begin, end);
            return;
        }
        const qsizetype after = 8 * (w + 1);
        bool longer = false, sameLength = true;
        for (const TextKey* k = begin; k != end; ++k) {
            longer |= k->length > after;
            sameLength &= k->length == begin->length;
        }
        if (longer) {
            // Past the words read ahead a ligature would shift the words that follow it.
            if (w + 1 >= kWordsAhead && std::any_of(begin, end, [&](const TextKey& k) {
                    return k.length > after && mrtDBDisplay::HoldsLigature(text(k.row).mid(8 * kWordsAhead));
                })) {
                SortWhole(begin, end);
                return;
            }
            for (TextKey* k = begin; k != end; ++k)
                k->word = k->length <= after    ? 0
                          : w + 1 < kWordsAhead ? ahead[(kWordsAhead - 1) * k->row + w]
                                                : mrtDBDisplay::FoldedWord(text(k->row).mid(after));
            Sort(begin, end, w + 1);
        } else if (!sameLength) {
            // Texts that end in this word and agree up to their end differ by NUL characters, which
            // fold to the byte past the end: the shorter text first.
            std::sort(begin, end, [](const TextKey& a, const TextKey& b) {
                return a.length != b.length ? a.length < b.length : a.row < b.row;
            });
            for (TextKey* k = begin + 1; k < end; ++k)
                differs[k - keys] = k->length != k[-1].length;
        } else {
            // the texts of the run are the same
            std::fill(differs + (begin + 1 - keys), differs + (end - keys), quint8(0));
        }
    }

    void SortWhole(TextKey* begin, TextKey* end) {
        std::sort(begin, end, [&](const TextKey& a, const TextKey& b) {
            const int r = mrtDBDisplay::CompareFolded(text(a.row), text(b.row));
            return r != 0 ? r < 0 : a.row < b.row;
        });
        for (TextKey* k = begin + 1; k < end; ++k)
            differs[k - keys] = mrtDBDisplay::CompareFolded(text(k[-1].row), text(k->row)) != 0;
    }
};

// The texts as the sort reads them: a text holding a ligature (œ, æ, ß) in its first words with it as its two
// letters, so that words read eight characters at a time line up with the compare key's bytes. Texts that
// agree beyond those words and hold one further on are sorted whole (TextSorter::SortRun).
template <typename TextOf> struct TextsUnfolded {
    const TextOf& text;
    std::size_t n;
    // The unfolded texts end to end; for each row, where its text starts there and its length, or kSansCle
    // (it holds no ligature). Empty while no text does.
    QString keys;
    std::vector<std::pair<qsizetype, qsizetype>> spans;
    static constexpr qsizetype kSansCle = -1;

    // Row i read unfolded from now on; the view lasts until the next call.
    QStringView Unfold(std::size_t i) {
        const QStringView v = text(i);
        if (spans.empty())
            spans.assign(n, {kSansCle, 0});
        const qsizetype debut = keys.size();
        mrtDBDisplay::AppendUnfolded(v, keys);
        spans[i] = {debut, keys.size() - debut};
        return QStringView(keys).sliced(debut);
    }
    QStringView operator()(std::size_t i) const {
        if (spans.empty() || spans[i].first == kSansCle)
            return text(i);
        return QStringView(keys).sliced(spans[i].first, spans[i].second);
    }
};

// Each row's place among the rows' texts, case and accents aside (equal texts share one), into
// `ranks`; with `rows`, the rows in the order of their texts (equal texts by row; descending: the
// texts from the last, equal ones still by row).
template <typename TextOf>
void TextRanks(std::size_t n, const TextOf& textOf, FilmListSort::Ranks& ranks,
               FilmListSort::RowOrder* rows = nullptr, bool descending = false) {
    TextsUnfolded<TextOf> text{textOf, n, {}, {}};
    // Scratch memory left unset: every key, word and mark is written before it is read.
    const mrtLargeBuffer<TextKey> keys(n), spare(n);
    const mrtLargeBuffer<quint64> ahead((kWordsAhead - 1) * n);
    const mrtLargeBuffer<quint8> differs(n);
    for (std::size_t i = 0; i < n; ++i) {
        QStringView t = textOf(i);
        // The words are read again from the unfolded text when a ligature was among them.
        bool ligature = false;
        for (int fois = 0; fois < 2; ++fois) {
            keys[i] = {mrtDBDisplay::FoldedWord(t, &ligature), static_cast<quint32>(i),
                       static_cast<quint32>(std::min<qsizetype>(t.size(), UINT32_MAX))};
            for (qsizetype w = 1; w < kWordsAhead; ++w)
                ahead[(kWordsAhead - 1) * i + w - 1] =
                    t.size() > 8 * w ? mrtDBDisplay::FoldedWord(t.mid(8 * w), &ligature) : 0;
            if (!std::exchange(ligature, false))
                break;
            t = text.Unfold(i);
        }
    }
    if (n > 0)
        TextSorter<TextsUnfolded<TextOf>>{text, keys.get(), spare.get(), ahead.get(), differs.get()}.Sort(
            keys.get(), keys.get() + n, 0);
    ranks.resize(n);
    quint32 rank = 0;
    for (std::size_t k = 0; k < n; ++k) {
        rank += k > 0 && differs[k];
        ranks[keys[k].row] = rank;
    }
    if (!rows)
        return;
    rows->resize(n);
    if (!descending) {
        for (std::size_t k = 0; k < n; ++k)
            (*rows)[k] = keys[k].row;
        return;
    }
    // The runs of equal texts from the last, each in its own order.
    std::size_t at = 0, end = n;
    for (std::size_t k = n; k-- > 0;) {
        if (!differs[k])
            continue;
        for (std::size_t j = k; j < end; ++j)
            (*rows)[at++] = keys[j].row;
        end = k;
    }
}

} // namespace

FilmListSort::Ranks FilmListSort::TitleRanks(const mrtFilmListData& data) {
    Ranks ranks;
    TextRanks(
        data.rows.size(), [&data](std::size_t i) { return data.rows[i].SortKey(); }, ranks);
    return ranks;
}

void FilmListSort::TitleOrder(const mrtFilmListData& data, Qt::SortOrder order, Ranks& ranks,
                              RowOrder& rows) {
    TextRanks(
        data.rows.size(), [&data](std::size_t i) { return data.rows[i].SortKey(); }, ranks, &rows,
        order == Qt::DescendingOrder);
}

FilmListSort::RowOrder FilmListSort::Order(const mrtFilmListData& data, int column, Qt::SortOrder order,
                                           const Ranks* titleRanks) {
    const std::size_t n = data.rows.size();
    Ranks own;
    if (!titleRanks || titleRanks->size() != n) {
        own = TitleRanks(data);
        titleRanks = &own;
    }
    const Ranks& ranks = *titleRanks;
    const bool descending = order == Qt::DescendingOrder;
    const QString field = Field(data, column);
    const Kind kind = column > 0 ? KindOf(field) : Kind::Title;

    if (kind == Kind::Title)
        return OrderOfRanks(ranks, descending);
    // The title order, then a stable sort by the column's value: equal values stay in title order.
    mrtLargeVector<quint64> keys(n);
    if (kind == Kind::Text) {
        // Columns such as the genre repeat a few values: each value is ranked once.
        const Texts texts(data, column, field);
        QHash<QStringView, quint32> seen;
        Ranks distinct, of(n);
        for (std::size_t i = 0; i < n; ++i) {
            auto it = seen.constFind(texts(i));
            if (it == seen.constEnd()) {
                it = seen.insert(texts(i), static_cast<quint32>(distinct.size()));
                distinct.push_back(static_cast<quint32>(i));
            }
            of[i] = *it;
        }
        Ranks textRanks;
        TextRanks(
            distinct.size(), [&](std::size_t d) { return texts(distinct[d]); }, textRanks);
        for (std::size_t i = 0; i < n; ++i)
            keys[i] = descending ? ~quint64(textRanks[of[i]]) : textRanks[of[i]];
    } else {
        for (std::size_t i = 0; i < n; ++i) {
            const quint64 v = OrderedValue(kind, data.rows[i].Value(column));
            keys[i] = descending ? ~v : v;
        }
    }
    RowOrder rows = OrderOfRanks(ranks, descending);
    StableSortByKey(rows, keys);
    return rows;
}
