#include "db/mrtDBDisplay.h"

#include "core/CommunDates.h"
#include "core/CommunNombres.h"
#include "db/mrtDBRecord.h"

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

QString mrtDBDisplay::CompareKey(const QString& text) {
    QString key = text.toCaseFolded();
    for (QChar& ch : key) {
        const char16_t u = ch.unicode();
        if (u >= 0xC0 && u <= 0xFF)
            ch = QChar(kBase[u - 0xC0]);
        else if (u == 0x153) // œ
            ch = QLatin1Char('o');
    }
    return key;
}
