#include "db/mrtDBDisplay.h"

#include "core/CommunDates.h"
#include "core/CommunNombres.h"
#include "db/mrtDBRecord.h"

#include <algorithm>

namespace {

bool Is(const QString& column, const char* name) {
    return column.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

QString Replaced(QString value, const QString& by) {
    value.replace(QChar(13), by);
    return value;
}

// Base letter of the Latin-1 accented letters (index: code - 0xC0), after case folding.
constexpr char16_t kBase[64] = {
    u'a', u'a', u'a', u'a', u'a', u'a', u'æ', u'c', u'e', u'e', u'e', u'e', u'i', u'i', u'i', u'i',
    u'ð', u'n', u'o', u'o', u'o', u'o', u'o', u'×', u'ø', u'u', u'u', u'u', u'u', u'y', u'þ', u'ß',
    u'a', u'a', u'a', u'a', u'a', u'a', u'æ', u'c', u'e', u'e', u'e', u'e', u'i', u'i', u'i', u'i',
    u'ð', u'n', u'o', u'o', u'o', u'o', u'o', u'÷', u'ø', u'u', u'u', u'u', u'u', u'y', u'þ', u'y',
};

} // namespace

QString mrtDBDisplay::FormatField(const QString& column, const QString& value, const mrtDisplaySettings& s) {
    if (Is(column, "Acteurs") || Is(column, "Realisateurs"))
        return Replaced(value, QStringLiteral(", "));
    if (Is(column, "Synopsis") || Is(column, "Commentaires") || Is(column, "Bonus"))
        return Replaced(value, QStringLiteral(" "));
    if (Is(column, "EntreeDate") || Is(column, "SortieDate") || Is(column, "DateEmprunt"))
        return Commun::ConversionDate(value, QStringLiteral("SQL2UI"), s.dateFormat);
    if (Is(column, "Duree"))
        return value + QStringLiteral(" mn ");
    if (Is(column, "EntreePrix") || Is(column, "SortiePrix"))
        return Commun::ConversionDecimale(value, QStringLiteral("SQL2UI"), s.decimalSeparator) +
               QLatin1Char(' ') + s.currency;
    if (Is(column, "TitreVF") && s.articlesAtEnd)
        return mrtDBRecord::MoveArticles(value, s.articlesMode);
    return value;
}

QString mrtDBDisplay::SortKey(const QString& title, const mrtDisplaySettings& settings) {
    return settings.sortWithoutArticles ? mrtDBRecord::RemoveArticles(title) : title;
}

namespace {
char16_t Folded(QChar ch) {
    const char16_t u = ch.unicode();
    if (u < 0x80)
        return (u >= 'A' && u <= 'Z') ? char16_t(u + 32) : u;
    if (u >= 0xC0 && u <= 0xFF)
        return kBase[u - 0xC0];
    if (u == 0x152 || u == 0x153) // Œ œ
        return u'o';
    return ch.toCaseFolded().unicode();
}
} // namespace

int mrtDBDisplay::CompareFolded(QStringView a, QStringView b) {
    const qsizetype n = std::min(a.size(), b.size());
    const QChar* pa = a.constData();
    const QChar* pb = b.constData();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = Folded(pa[i]);
        const char16_t y = Folded(pb[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

std::pair<quint64, quint64> mrtDBDisplay::FoldedPrefix(QStringView text) {
    // One byte per character: folded Latin-1 letters keep their order, any later character is
    // 0xFF and leaves the order to the full comparison.
    quint64 parts[2] = {0, 0};
    const qsizetype n = std::min<qsizetype>(text.size(), 16);
    for (qsizetype i = 0; i < n; ++i)
        parts[i / 8] |= quint64(std::min<char16_t>(Folded(text[i]), 0xFF)) << (8 * (7 - i % 8));
    return {parts[0], parts[1]};
}

QString mrtDBDisplay::CompareKey(const QString& text) {
    QString key = text;
    for (QChar& ch : key)
        ch = QChar(Folded(ch));
    return key;
}
