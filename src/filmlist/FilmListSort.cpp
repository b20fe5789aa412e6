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

    int Compare(std::size_t a, std::size_t b) const {
        const Key& x = keys[a];
        const Key& y = keys[b];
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
    const QDate d = QDate::fromString(stored.left(10).toString(), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d.year() * 10000LL + d.month() * 100 + d.day() : 0;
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
    std::sort(rows.begin(), rows.end(), [&](std::size_t a, std::size_t b) {
        const int r = keys.Compare(a, b);
        if (r != 0)
            return descending ? r > 0 : r < 0;
        return a < b;
    });
    return rows;
}
