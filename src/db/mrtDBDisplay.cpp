#include "db/mrtDBDisplay.h"

#include "core/CommunDates.h"
#include "core/CommunNombres.h"
#include "core/SautsDeLigne.h"
#include "db/mrtDBRecord.h"

#include <QtEndian>
#include <algorithm>
#include <array>
#include <utility>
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
    if (u >= 0x100 && u < 0x250)
        return FoldedLatinEtendu(u);
    if (u >= 0x1E00 && u < 0x1F00)
        return FoldedLatinAdditionnel(u);
    return ch.toCaseFolded().unicode();
}

// The two letters a ligature or ß stands for, as a French or German reader sorts it ("cœur" as "coeur");
// {0, 0} for any other character.
struct Paire {
    char16_t premiere = 0;
    char16_t seconde = 0;
};
Paire Ligature(char16_t u) {
    switch (u) {
    case 0xC6: // Æ
    case 0xE6:
        return {u'a', u'e'};
    case 0x152: // Œ
    case 0x153:
        return {u'o', u'e'};
    case 0xDF: // ß
    case 0x1E9E:
        return {u's', u's'};
    default:
        return {};
    }
}

// A text's folded letters one at a time, a ligature giving its two.
class Plies {
public:
    explicit Plies(QStringView t) : p_(t.utf16()), fin_(t.utf16() + t.size()) {}
    bool Fini() const { return suite_ == 0 && p_ == fin_; }
    char16_t Suivante() {
        if (suite_ != 0)
            return std::exchange(suite_, char16_t(0));
        const char16_t u = *p_++;
        const Paire l = Ligature(u);
        if (l.premiere == 0)
            return Folded(QChar(u));
        suite_ = l.seconde;
        return l.premiere;
    }

private:
    const char16_t* p_;
    const char16_t* fin_;
    char16_t suite_ = 0;
};

// CompareFolded from where a ligature stands on one side.
int ComparerPlies(QStringView a, QStringView b) {
    Plies x(a), y(b);
    while (!x.Fini() && !y.Fini()) {
        const char16_t u = x.Suivante();
        const char16_t v = y.Suivante();
        if (u != v)
            return u < v ? -1 : 1;
    }
    return x.Fini() && y.Fini() ? 0 : (x.Fini() ? -1 : 1);
}
} // namespace

int mrtDBDisplay::CompareFolded(QStringView a, QStringView b) {
    const qsizetype n = std::min(a.size(), b.size());
    const QChar* pa = a.constData();
    const QChar* pb = b.constData();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = Folded(pa[i]);
        const char16_t y = Folded(pb[i]);
        if (x != y) {
            // Equal characters expand alike; only a difference asks whether one is a ligature.
            if (Ligature(pa[i].unicode()).premiere != 0 || Ligature(pb[i].unicode()).premiere != 0)
                return ComparerPlies(a.sliced(i), b.sliced(i));
            return x < y ? -1 : 1;
        }
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool mrtDBDisplay::HoldsLigature(QStringView text) {
    // It runs over every text the list sorts: every ligature lies past 0xC5, and eight characters below
    // that are passed over at once.
    const char16_t* p = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i seuil = _mm_set1_epi16(0xC5);
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_subs_epu16(v, seuil), _mm_setzero_si128())) == 0xFFFF)
            continue;
        for (qsizetype k = i; k < i + 8; ++k)
            if (Ligature(p[k]).premiere != 0)
                return true;
    }
#endif
    for (; i < n; ++i)
        if (p[i] >= 0xC6 && Ligature(p[i]).premiere != 0)
            return true;
    return false;
}

bool mrtDBDisplay::StartsFolded(QStringView text, QStringView prefix) {
    Plies t(text), d(prefix);
    while (!d.Fini())
        if (t.Fini() || t.Suivante() != d.Suivante())
            return false;
    return true;
}

quint64 mrtDBDisplay::FoldedWord(QStringView text) {
    return FoldedWord(text, nullptr);
}

quint64 mrtDBDisplay::FoldedWord(QStringView text, bool* ligature) {
    // The byte of each Latin-1 character, folded once.
    // A ligature is 0xFF there, which sends the word to the loop at the end.
    static const auto bytes = [] {
        std::array<quint8, 256> t{};
        for (int c = 0; c < 256; ++c)
            t[c] = Ligature(char16_t(c)).premiere != 0
                       ? 0xFF
                       : static_cast<quint8>(std::min<char16_t>(Folded(QChar(c)), 0xFF));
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
    int k = 0; // bytes of the word made
    for (qsizetype i = 0; i < text.size() && k < 8; ++i) {
        const char16_t c = p[i];
        const Paire l = Ligature(c);
        if (l.premiere != 0) {
            if (ligature)
                *ligature = true;
            word |= quint64(l.premiere) << (8 * (7 - k++));
            if (k < 8)
                word |= quint64(l.seconde) << (8 * (7 - k++));
            continue;
        }
        const quint64 b = c < 256 ? bytes[c] : std::min<char16_t>(Folded(QChar(c)), 0xFF);
        word |= b << (8 * (7 - k++));
        if (b == 0xFF)
            break;
    }
    return word;
}

QString mrtDBDisplay::CompareKey(const QString& text) {
    QString key;
    key.reserve(text.size() + 8);
    AppendCompareKey(text, key);
    return key;
}

void mrtDBDisplay::AppendCompareKey(QStringView text, QString& out) {
    for (Plies p(text); !p.Fini();)
        out.append(QChar(p.Suivante()));
}

void mrtDBDisplay::AppendUnfolded(QStringView text, QString& out) {
    for (const QChar c : text) {
        const Paire l = Ligature(c.unicode());
        if (l.premiere == 0) {
            out.append(c);
        } else {
            out.append(QChar(l.premiere));
            out.append(QChar(l.seconde));
        }
    }
}
