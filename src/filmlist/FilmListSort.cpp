#include "filmlist/FilmListSort.h"

#include <QDate>
#include <algorithm>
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

// What one row sorts by, computed once per sort.
struct Key {
    std::pair<quint64, quint64> prefix; // of the text (text and title kinds)
    double value = 0;                   // number, amount or date
    std::pair<quint64, quint64> title;  // of the title's sort key
    std::size_t row = 0;
};

struct Keys {
    FilmListSort::Kind kind = FilmListSort::Kind::Title;
    const mrtFilmListData* data = nullptr;
    int column = 0;
    std::vector<QString> shown; // display texts, for the formatted text fields only
    std::vector<Key> keys;

    QStringView Text(std::size_t i) const {
        if (!shown.empty())
            return shown[i];
        if (kind == FilmListSort::Kind::Title)
            return data->rows[i].sortKey;
        return data->rows[i].Value(column);
    }

    int Compare(std::size_t a, std::size_t b) const { return Compare(keys[a], keys[b]); }

    // Most pairs are settled by the keys alone; the texts are read only when the prefixes match.
    int Compare(const Key& x, const Key& y) const {
        const std::size_t a = x.row, b = y.row;
        if (kind == FilmListSort::Kind::Text || kind == FilmListSort::Kind::Title) {
            int r = Sign(x.prefix, y.prefix);
            if (r == 0)
                r = mrtDBDisplay::CompareFolded(Text(a), Text(b));
            if (r != 0 || kind == FilmListSort::Kind::Title)
                return r;
        } else if (const int r = Sign(x.value, y.value); r != 0) {
            return r;
        }
        const int r = Sign(x.title, y.title);
        return r != 0 ? r : mrtDBDisplay::CompareFolded(data->rows[a].sortKey, data->rows[b].sortKey);
    }
};

Keys MakeKeys(const mrtFilmListData& data, int column) {
    Keys k;
    k.data = &data;
    k.column = column;
    const QString field = column > 0 && column < data.columns.size() ? data.columns[column] : QString();
    k.kind = column > 0 ? FilmListSort::KindOf(field) : FilmListSort::Kind::Title;
    const std::size_t n = data.rows.size();
    if (k.kind == FilmListSort::Kind::Text && FormattedText(field)) {
        k.shown.reserve(n);
        for (const mrtFilmListRow& r : data.rows)
            k.shown.push_back(mrtDBDisplay::FormatField(field, r.Value(column).toString(), data.settings));
    }
    k.keys.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        Key& key = k.keys[i];
        key.row = i;
        const QStringView v = data.rows[i].Value(column);
        switch (k.kind) {
        case FilmListSort::Kind::Title:
        case FilmListSort::Kind::Text:
            key.prefix = mrtDBDisplay::FoldedPrefix(k.Text(i));
            break;
        case FilmListSort::Kind::Number:
            key.value = FilmListSort::NumberKey(v);
            break;
        case FilmListSort::Kind::Price:
            key.value = static_cast<double>(FilmListSort::PriceKey(v));
            break;
        case FilmListSort::Kind::Date:
            key.value = static_cast<double>(FilmListSort::DateKey(v));
            break;
        }
        if (k.kind != FilmListSort::Kind::Title)
            key.title = mrtDBDisplay::FoldedPrefix(data.rows[i].sortKey);
    }
    return k;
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
    return MakeKeys(data, column).Compare(a, b);
}

std::vector<std::size_t> FilmListSort::Order(const mrtFilmListData& data, int column, Qt::SortOrder order) {
    const std::size_t n = data.rows.size();
    std::vector<std::size_t> rows(n);
    std::iota(rows.begin(), rows.end(), 0);
    if (n < 2)
        return rows;
    const Keys keys = MakeKeys(data, column);
    const bool descending = order == Qt::DescendingOrder;
    std::vector<Key> sorted = keys.keys;
    std::sort(sorted.begin(), sorted.end(), [&](const Key& a, const Key& b) {
        const int r = keys.Compare(a, b);
        if (r != 0)
            return descending ? r > 0 : r < 0;
        return a.row < b.row;
    });
    for (std::size_t i = 0; i < n; ++i)
        rows[i] = sorted[i].row;
    return rows;
}
