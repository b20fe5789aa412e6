#include "db/LikeSansCasse.h"

#include <QChar>
#include <algorithm>
#include <array>
#include <cstring>
#include <sqlite3.h>
#include <vector>

namespace LikeSansCasse {

namespace {

// Characters of a motif that are no character of a text.
constexpr char32_t kSuite = 0x110000; // "%"
constexpr char32_t kUn = 0x110001;    // "_"
// What a motif that ends with its escape character holds: it matches nothing.
constexpr char32_t kRien = 0x110002;

// The character at `p`, `p` moved past it. A byte that starts no whole UTF-8 character is taken alone,
// as a code no character has (a lone surrogate), so that it matches no character but itself.
inline char32_t Lire(const unsigned char*& p, const unsigned char* fin) {
    const unsigned char b = *p++;
    if (b < 0x80)
        return b;
    const int suite = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    char32_t c = b & (0x3F >> suite);
    const unsigned char* q = p;
    for (int k = 0; k < suite; ++k, ++q) {
        if (suite == 0 || q == fin || (*q & 0xC0) != 0x80)
            return 0xDC00 + b;
        c = (c << 6) | (*q & 0x3F);
    }
    if (suite == 0)
        return 0xDC00 + b;
    p = q;
    return c;
}

// A character folded as Unicode folds it, but for the Turkish dotted capital and dotless small i, which
// fold to i: their language pairs them with i and I, and Unicode's folding leaves them apart from both.
inline char32_t PlierUn(char32_t u) {
    return u == 0x130 || u == 0x131 ? U'i' : QChar::toCaseFolded(u);
}

inline char32_t Plier(char32_t c) {
    if (c < 0x80)
        return c - U'A' < 26 ? c + 32 : c;
    // The two-byte characters (Latin, Greek, Cyrillic, Hebrew, Arabic) from a table.
    static const auto courts = [] {
        std::array<char16_t, 0x800> t{};
        for (char16_t u = 0; u < 0x800; ++u)
            t[u] = char16_t(PlierUn(char32_t(u)));
        return t;
    }();
    if (c < 0x800)
        return courts[c];
    return c <= 0x10FFFF ? QChar::toCaseFolded(c) : c;
}

// The characters that are not ASCII but fold to ASCII (the long s, the Kelvin sign), and for each ASCII
// character the first bytes of the UTF-8 forms that fold to it: no other byte starts a character that
// may match that ASCII one.
struct VersAscii {
    VersAscii() {
        for (char32_t u = 0x80; u <= 0x10FFFF; ++u)
            if (const char32_t plie = PlierUn(u); plie < 0x80) {
                caracteres.push_back(u);
                const auto premier = static_cast<unsigned char>(u < 0x800     ? 0xC0 | (u >> 6)
                                                                : u < 0x10000 ? 0xE0 | (u >> 12)
                                                                              : 0xF0 | (u >> 18));
                std::vector<unsigned char>& liste = premiers[plie];
                if (std::find(liste.cbegin(), liste.cend(), premier) == liste.cend())
                    liste.push_back(premier);
            }
    }
    bool Contient(char32_t u) const {
        return std::find(caracteres.cbegin(), caracteres.cend(), u) != caracteres.cend();
    }
    std::vector<char32_t> caracteres;
    std::array<std::vector<unsigned char>, 0x80> premiers;
};
const VersAscii versAscii;

const unsigned char* Octets(QByteArrayView v) {
    return reinterpret_cast<const unsigned char*>(v.data());
}

// A motif's characters folded, its wildcards marked.
struct Motif {
    std::vector<char32_t> caracteres;
    char32_t echappe = 0;
};

Motif Preparer(QByteArrayView motif, char32_t echappe) {
    Motif m;
    m.echappe = echappe;
    m.caracteres.reserve(size_t(motif.size()));
    for (const unsigned char *p = Octets(motif), *fin = p + motif.size(); p != fin;) {
        const char32_t c = Lire(p, fin);
        if (echappe != 0 && c == echappe) {
            if (p == fin) {
                m.caracteres.assign(1, kRien);
                break;
            }
            m.caracteres.push_back(Plier(Lire(p, fin)));
        } else {
            m.caracteres.push_back(c == U'%' ? kSuite : c == U'_' ? kUn : Plier(c));
        }
    }
    return m;
}

bool Correspond(const Motif& motif, QByteArrayView texte) {
    const std::vector<char32_t>& m = motif.caracteres;
    const size_t taille = m.size();
    if (taille == 1 && m[0] == kRien)
        return false;
    // Each "%" takes as few characters as it can, one more each time what follows it fails: only the
    // last one seen needs to take more, so the work is bounded by the product of the two lengths.
    const unsigned char* t = Octets(texte);
    const unsigned char* const fin = t + texte.size();
    size_t i = 0;
    size_t apresSuite = taille + 1; // none yet
    const unsigned char* reprise = nullptr;
    // The first place from `p` where what follows the last "%" may start: an ASCII character of the
    // motif is looked for among the text's ASCII bytes, which fold to ASCII only.
    const auto premierePlace = [&](const unsigned char* p) {
        if (apresSuite >= taille || m[apresSuite] >= 0x80)
            return p;
        const auto c = static_cast<unsigned char>(m[apresSuite]);
        const unsigned char capitale = c >= 'a' && c <= 'z' ? c - 32 : c;
        const std::vector<unsigned char>& autres = versAscii.premiers[c];
        constexpr quint64 kUns = 0x0101010101010101ULL;
        constexpr quint64 kHauts = 0x8080808080808080ULL;
        const auto octetNul = [](quint64 v) { return (v - kUns) & ~v & kHauts; };
        while (p != fin) {
            // Eight bytes at once while none is either form of the character or may start one.
            if (quint64 huit; fin - p >= 8) {
                std::memcpy(&huit, p, 8);
                quint64 trouve = octetNul(huit ^ (kUns * c)) | octetNul(huit ^ (kUns * capitale));
                for (const unsigned char premier : autres)
                    trouve |= octetNul(huit ^ (kUns * premier));
                if (trouve == 0) {
                    p += 8;
                    continue;
                }
            }
            const unsigned char b = *p;
            if (b == c || b == capitale)
                break;
            if (b >= 0xC0 && std::find(autres.cbegin(), autres.cend(), b) != autres.cend()) {
                const unsigned char* suivant = p;
                if (versAscii.Contient(Lire(suivant, fin)))
                    break;
                p = suivant;
                continue;
            }
            ++p;
        }
        return p;
    };
    while (t != fin) {
        if (i < taille) {
            const char32_t attendu = m[i];
            if (attendu == kSuite) {
                apresSuite = ++i;
                reprise = t = premierePlace(t);
                continue;
            }
            const unsigned char* suivant = t;
            const char32_t c = *t < 0x80 ? char32_t(*suivant++) : Lire(suivant, fin);
            if (attendu == kUn || attendu == Plier(c)) {
                ++i;
                t = suivant;
                continue;
            }
        }
        if (apresSuite > taille)
            return false;
        Lire(reprise, fin);
        reprise = t = premierePlace(reprise);
        i = apresSuite;
    }
    while (i < taille && m[i] == kSuite)
        ++i;
    return i == taille;
}

void Comparer(sqlite3_context* contexte, int n, sqlite3_value** valeurs) {
    char32_t echappe = 0;
    if (n == 3) {
        const auto* e = sqlite3_value_text(valeurs[2]);
        if (!e)
            return sqlite3_result_null(contexte);
        const unsigned char* p = e;
        const unsigned char* fin = e + sqlite3_value_bytes(valeurs[2]);
        if (p != fin)
            echappe = Lire(p, fin);
        if (p != fin || echappe == 0)
            return sqlite3_result_error(contexte, "ESCAPE expression must be a single character", -1);
    }
    const auto* texte = sqlite3_value_text(valeurs[1]);
    const int tailleTexte = sqlite3_value_bytes(valeurs[1]);
    // A motif given once for the statement is prepared once.
    auto* motif = static_cast<Motif*>(sqlite3_get_auxdata(contexte, 0));
    if (!motif || motif->echappe != echappe) {
        const auto* texteMotif = sqlite3_value_text(valeurs[0]);
        const int tailleMotif = sqlite3_value_bytes(valeurs[0]);
        if (!texteMotif || !texte)
            return sqlite3_result_null(contexte);
        if (tailleMotif >
            sqlite3_limit(sqlite3_context_db_handle(contexte), SQLITE_LIMIT_LIKE_PATTERN_LENGTH, -1))
            return sqlite3_result_error(contexte, "LIKE or GLOB pattern too complex", -1);
        motif = new Motif(Preparer(QByteArrayView(texteMotif, tailleMotif), echappe));
        sqlite3_set_auxdata(contexte, 0, motif, [](void* p) { delete static_cast<Motif*>(p); });
        // SQLite may have dropped it already.
        motif = static_cast<Motif*>(sqlite3_get_auxdata(contexte, 0));
        if (!motif) {
            const Motif local = Preparer(QByteArrayView(texteMotif, tailleMotif), echappe);
            return sqlite3_result_int(contexte, Correspond(local, QByteArrayView(texte, tailleTexte)));
        }
    }
    if (!texte)
        return sqlite3_result_null(contexte);
    sqlite3_result_int(contexte, Correspond(*motif, QByteArrayView(texte, tailleTexte)));
}

} // namespace

bool Correspond(QByteArrayView motif, QByteArrayView texte, char32_t echappe) {
    return Correspond(Preparer(motif, echappe), texte);
}

void Installer(sqlite3* h) {
    if (!h)
        return;
    for (int arguments : {2, 3})
        sqlite3_create_function_v2(h, "like", arguments, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                   Comparer, nullptr, nullptr, nullptr);
}

} // namespace LikeSansCasse
