#include "db/mrtDBDisplay.h"

#include "core/CommunDates.h"
#include "core/CommunNombres.h"
#include "core/SautsDeLigne.h"
#include "db/mrtDBRecord.h"

#include <QtEndian>
#include <algorithm>
#include <array>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

bool Is(const QString& column, const char* name) {
    return column.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// Stored texts keep line feeds, records give carriage returns: both end a line.
QString Replaced(const QString& value, const QString& by) {
    return Commun::SautsEn(value, by);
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
// The letters of Latin Extended-A and B (Š, Č, ő, ł...) fold to their base letter as the Latin-1 ones do.
char16_t FoldedLatinEtendu(char16_t u) {
    static const auto table = [] {
        std::array<char16_t, 0x250 - 0x100> t{};
        for (char16_t c = 0x100; c < 0x250; ++c) {
            const QChar plie = QChar(c).toCaseFolded();
            const QString decompose = plie.decomposition();
            char16_t base = plie.unicode();
            if (plie.decompositionTag() == QChar::Canonical && !decompose.isEmpty() &&
                decompose.at(0).unicode() < 0x80)
                base = decompose.at(0).toLower().unicode();
            else if (base == 0x142) // ł has no decomposition
                base = u'l';
            else if (base == 0x111) // đ neither
                base = u'd';
            else if (base == 0x131) // nor the Turkish dotless ı
                base = u'i';
            t[c - 0x100] = base;
        }
        return t;
    }();
    return table[u - 0x100];
}

// Latin Extended Additional (Vietnamese Ấ, Ệ, Ở..., Welsh Ŵ, Ẁ...) folds to the base letter of its
// canonical decomposition.
char16_t FoldedLatinAdditionnel(char16_t u) {
    static const auto table = [] {
        std::array<char16_t, 0x100> t{};
        for (char16_t c = 0x1E00; c < 0x1F00; ++c) {
            const QString decompose = QString(QChar(c)).normalized(QString::NormalizationForm_D);
            const QChar base = decompose.isEmpty() ? QChar(c) : decompose.at(0);
            t[c - 0x1E00] =
                base.unicode() < 0x80 ? base.toLower().unicode() : QChar(c).toCaseFolded().unicode();
        }
        return t;
    }();
    return table[u - 0x1E00];
}

char16_t Folded(QChar ch) {
    const char16_t u = ch.unicode();
    if (u < 0x80)
        return (u >= 'A' && u <= 'Z') ? char16_t(u + 32) : u;
    if (u >= 0xC0 && u <= 0xFF)
        return kBase[u - 0xC0];
    if (u == 0x152 || u == 0x153) // Œ œ
        return u'o';
    if (u >= 0x100 && u < 0x250)
        return FoldedLatinEtendu(u);
    if (u >= 0x1E00 && u < 0x1F00)
        return FoldedLatinAdditionnel(u);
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

quint64 mrtDBDisplay::FoldedWord(QStringView text) {
    // The byte of each Latin-1 character, folded once.
    static const auto bytes = [] {
        std::array<quint8, 256> t{};
        for (int c = 0; c < 256; ++c)
            t[c] = static_cast<quint8>(std::min<char16_t>(Folded(QChar(c)), 0xFF));
        return t;
    }();
    const qsizetype n = std::min<qsizetype>(text.size(), 8);
    const char16_t* p = text.utf16();
#if defined(__SSE2__)
    if (n == 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const auto none = [&v](short bits) {
            return _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(v, _mm_set1_epi16(bits)),
                                                     _mm_setzero_si128())) == 0xFFFF;
        };
        if (none(-0x80)) {
            // Eight ASCII characters at once: capitals lowered, one byte each.
            const __m128i capital = _mm_and_si128(_mm_cmpgt_epi16(v, _mm_set1_epi16('A' - 1)),
                                                  _mm_cmplt_epi16(v, _mm_set1_epi16('Z' + 1)));
            const __m128i lowered = _mm_add_epi16(v, _mm_and_si128(capital, _mm_set1_epi16(0x20)));
            return qFromBigEndian(
                static_cast<quint64>(_mm_cvtsi128_si64(_mm_packus_epi16(lowered, lowered))));
        }
        if (none(-0x100)) {
            // Latin-1 only; the one of its letters that folds past it (µ) is left to the loop below.
            quint64 word = 0;
            for (int i = 0; i < 8; ++i)
                word = word << 8 | bytes[p[i]];
            constexpr quint64 low7 = 0x7F7F7F7F7F7F7F7FULL;
            const quint64 inverse = ~word; // bytes 0xFF become 0
            if ((((inverse & low7) + low7) | inverse | low7) == ~0ULL)
                return word;
        }
    }
#endif
    quint64 word = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        const quint64 b = c < 256 ? bytes[c] : std::min<char16_t>(Folded(QChar(c)), 0xFF);
        word |= b << (8 * (7 - i));
        if (b == 0xFF)
            break;
    }
    return word;
}

QString mrtDBDisplay::CompareKey(const QString& text) {
    QString key = text;
    for (QChar& ch : key)
        ch = QChar(Folded(ch));
    return key;
}
