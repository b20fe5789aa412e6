#include "import/BalayeurXML.h"

#include "import/OuvertureImport.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <utility>
#include <vector>

namespace {

constexpr qsizetype kJetonMax = 64 * 1024; // longest tag, declaration or reference read whole
constexpr int kProfondeurMax = 1000;       // deeper files are left to the stream reader
constexpr qsizetype kNomMax = 1024;        // and so are longer names
constexpr size_t kAttributsMax = 64;       // and tags with more attributes

bool Blanc(int c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// Names: ASCII letters, digits, "_", "-" and ".", no prefix.
constexpr bool DebutNom(int c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

constexpr std::array<bool, 256> TableNom() {
    std::array<bool, 256> t{};
    for (int c = 0; c < 256; ++c)
        t[size_t(c)] = DebutNom(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
    return t;
}

constexpr auto kSuiteNom = TableNom();

bool SuiteNom(int c) {
    return c >= 0 && kSuiteNom[size_t(c)];
}

// The bytes a run of text, CDATA, comment or instruction goes over without a look: printable ASCII and
// tab and line feed, but those given.
constexpr std::array<bool, 256> Table(const char* exclus, bool retour) {
    std::array<bool, 256> t{};
    for (int c = 0x20; c < 0x80; ++c)
        t[size_t(c)] = true;
    t['\t'] = t['\n'] = true;
    t['\r'] = retour;
    for (const char* e = exclus; *e; ++e)
        t[uchar(*e)] = false;
    return t;
}

constexpr auto kTexte = Table("<&]", false);
constexpr auto kCDATA = Table("]", false);
constexpr auto kCommentaire = Table("-", true);
constexpr auto kInstruction = Table("?", true);

bool MemeNomSansCasse(QLatin1String a, const char* b) {
    const qsizetype n = qsizetype(std::strlen(b));
    if (a.size() != n)
        return false;
    for (qsizetype k = 0; k < n; ++k) {
        const auto c = uchar(a.data()[k]);
        const auto d = uchar(b[k]);
        if (c != d && ((c | 0x20) != (d | 0x20) || !DebutNom(c) || c == '_'))
            return false;
    }
    return true;
}

// Whether the first `n` (at most 16) bytes of `a` and `b` are the same; sixteen bytes of each can be read.
bool MemesOctets(const char* a, const char* b, qsizetype n) {
    quint64 x[2], y[2];
    std::memcpy(x, a, 16);
    std::memcpy(y, b, 16);
    const auto masque = [](qsizetype octets) {
        return octets >= 8 ? ~quint64(0) : octets <= 0 ? 0 : (quint64(1) << (8 * octets)) - 1;
    };
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN)
        return (((x[0] ^ y[0]) & masque(n)) | ((x[1] ^ y[1]) & masque(n - 8))) == 0;
    return std::memcmp(a, b, size_t(n)) == 0;
}

// The first byte from `q` on that text can't go over without a look (kTexte), or `fin`; past the first
// bytes, eight at a time, each byte flagged exactly (no carry from one to the next).
const char* ArretTexte(const char* q, const char* fin) {
    // Most runs are short (a number, a blank line): a byte at a time first.
    const char* court = q + std::min<qsizetype>(fin - q, 16);
    while (q < court && kTexte[uchar(*q)])
        ++q;
    if (q < court || q == fin)
        return q;
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
        constexpr quint64 k01 = 0x0101010101010101ULL, k7F = 0x7F7F7F7F7F7F7F7FULL, k80 = k01 * 0x80;
        const auto egal = [](quint64 w, uchar c) {
            const quint64 v = w ^ (k01 * c);
            return ~(((v & k7F) + k7F) | v) & k80;
        };
        for (; fin - q >= 8; q += 8) {
            quint64 w;
            std::memcpy(&w, q, 8);
            const quint64 sous20 = ~((w & k7F) + k01 * 0x60) & k80;
            const quint64 arrets = (w & k80) | (sous20 & ~egal(w, '\n') & ~egal(w, '\t')) | egal(w, '<') |
                                   egal(w, '&') | egal(w, ']');
            if (arrets)
                return q + std::countr_zero(arrets) / 8;
        }
    }
    while (q < fin && kTexte[uchar(*q)])
        ++q;
    return q;
}

class VisiteurNul : public BalayeurXML::Visiteur {
public:
    void Debut(qint64) override {}
    bool Champ(QLatin1String, QStringView) override { return true; }
    bool ChampTropLong(QLatin1String) override { return true; }
    void Fin(qint64) override {}
    bool Apres() override { return true; }
};

class Balayage {
public:
    Balayage(BalayeurXML::Visiteur& visiteur, const char* nom, bool lire, qsizetype morceau)
        : visiteur_(visiteur), nomCible_(nom), lire_(lire), morceau_(std::max<qsizetype>(morceau, 1)) {}

    BalayeurXML::Issue Executer(const QString& chemin, qint64& enfants);
    qint64 Elements() const { return elements_; }

private:
    // Keeps the bytes from p_ on and reads the next piece after them; false at the end of the file.
    bool Remplir();
    // At least `k` bytes from p_ on, unless the file ends before.
    bool Assurer(qsizetype k) {
        while (fin_ - p_ < k)
            if (!Remplir())
                return false;
        return true;
    }
    // The byte at p_ + i, -1 past the end of the file or of the longest token.
    int Octet(qsizetype i) {
        if (p_ + i < fin_)
            return uchar(p_[i]);
        if (i >= kJetonMax || !Assurer(i + 1))
            return -1;
        return uchar(p_[i]);
    }

    bool Declaration();
    bool Texte();
    bool BaliseOuvrante();
    bool Ouverte(qsizetype finNom, qsizetype i, bool vide);
    bool BaliseFermante();
    // Goes over the bytes `octets` lets through, reading on across pieces (kept as text when
    // `garder`); false when the file ends first.
    bool Passer(const std::array<bool, 256>& octets, bool garder = false);
    bool Commentaire();
    bool CDATA();
    bool Instruction();
    bool Reference(qsizetype& i, bool ajouter);
    bool Decoder(qsizetype& i, char32_t& code);
    bool Utf8Flux(bool ajouter);
    void Ouvrir(QLatin1String nom);
    void Fermer(QLatin1String nom);
    void EnfantTermine();

    // Room for `n` more units of the field's text; none past kTexteMax, its marks aside: the text is then
    // too long, and no more of it is kept.
    bool Reserver(qsizetype n) {
        const qsizetype permis = BalayeurXML::kTexteMax + marques_;
        if (longueur_ + n <= std::min(sortie_.size(), permis))
            return true;
        if (longueur_ + n > permis) {
            tropLong_ = true;
            collecte_ = false;
            return false;
        }
        if (longueur_ + n > sortie_.size())
            sortie_.resize(std::min(std::max(longueur_ + n, sortie_.size() * 2), permis));
        return true;
    }
    void AjouterAscii(const char* debut, const char* fin) {
        if (apresMarque_) {
            while (debut < fin && QChar(uchar(*debut)).isSpace())
                ++debut;
            if (debut < fin)
                apresMarque_ = false;
        }
        const qsizetype n = fin - debut;
        if (n == 0 || !Reserver(n))
            return;
        char16_t* o = reinterpret_cast<char16_t*>(sortie_.data()) + longueur_;
        for (qsizetype k = 0; k < n; ++k)
            o[k] = uchar(debut[k]);
        longueur_ += n;
    }
    void AjouterCode(char32_t code) {
        if (apresMarque_) {
            if (code < 0x10000 && QChar(char16_t(code)).isSpace())
                return;
            apresMarque_ = false;
        }
        if (!Reserver(code < 0x10000 ? 1 : 2))
            return;
        char16_t* o = reinterpret_cast<char16_t*>(sortie_.data()) + longueur_;
        if (code < 0x10000) {
            o[0] = char16_t(code);
            longueur_ += 1;
        } else {
            o[0] = char16_t(0xD800 + ((code - 0x10000) >> 10));
            o[1] = char16_t(0xDC00 + ((code - 0x10000) & 0x3FF));
            longueur_ += 2;
        }
    }

    BalayeurXML::Visiteur& visiteur_;
    const char* nomCible_;
    const bool lire_;
    const qsizetype morceau_; // bytes read at a time

    QFile f_;
    QByteArray tampon_;
    const char* p_ = nullptr;
    const char* fin_ = nullptr;
    bool finFichier_ = false;
    bool erreur_ = false;

    int profondeur_ = 0;
    std::vector<char> noms_ = std::vector<char>(4096);       // the names of the open elements, end to end
    std::array<qsizetype, kProfondeurMax + 1> finsNoms_{};   // where the name at each depth ends in noms_
    std::vector<std::pair<qsizetype, qsizetype>> attributs_; // a start tag's attribute names
    bool racine_ = false;
    qint64 position_ = 0;   // child nodes of the root so far
    qint64 elements_ = 0;   // those named nomCible_
    bool cible_ = false;    // in an element of the root named nomCible_
    bool collecte_ = false; // in a child element of it, or deeper: its text is kept
    bool arrete_ = false;
    QString sortie_; // the text of the child element in hand, its first longueur_ units
    qsizetype longueur_ = 0;
    qsizetype marques_ = 0;    // BalayeurXML::kCoupure in that text
    bool apresMarque_ = false; // the blanks that come are the file's layout: not kept
    bool tropLong_ = false;    // that text went past kTexteMax

    // The blanks around a mark are the file's layout: those before it go now, those after it as they come, so
    // that they do not count against the cap (Lignes would take them off).
    void Couper(QLatin1String nom) {
        if (!collecte_ || !BalayeurXML::CoupeLaLigne(nom))
            return;
        while (longueur_ > 0 && QChar(sortie_[longueur_ - 1]).isSpace())
            --longueur_;
        if (longueur_ == 0 || sortie_[longueur_ - 1] != QChar(BalayeurXML::kCoupure)) {
            ++marques_;
            AjouterCode(BalayeurXML::kCoupure);
        }
        apresMarque_ = true;
    }
};

bool Balayage::Remplir() {
    if (finFichier_)
        return false;
    const qsizetype reste = fin_ - p_;
    char* base = tampon_.data();
    if (reste > 0 && p_ != base)
        std::memmove(base, p_, size_t(reste));
    p_ = base;
    fin_ = base + reste;
    const qint64 lus = f_.read(base + reste, morceau_);
    if (lus <= 0) {
        finFichier_ = true;
        erreur_ = lus < 0 || f_.error() != QFileDevice::NoError;
        return false;
    }
    fin_ += lus;
    return true;
}

BalayeurXML::Issue Balayage::Executer(const QString& chemin, qint64& enfants) {
    using Issue = BalayeurXML::Issue;
    QString faute;
    if (chemin.isEmpty() ||
        !OuvertureImport::Ouvrir(f_, chemin, faute, QIODevice::ReadOnly | QIODevice::Unbuffered))
        return Issue::Incertain;
    // A token read whole (kJetonMax at most) and a piece after it.
    tampon_.resize(morceau_ + kJetonMax + 16);
    p_ = fin_ = tampon_.constData();
    if (Assurer(3) && std::memcmp(p_, "\xEF\xBB\xBF", 3) == 0)
        p_ += 3;
    if (Assurer(5) && std::memcmp(p_, "<?xml", 5) == 0 && !Declaration())
        return Issue::Incertain;
    for (;;) {
        if (p_ == fin_ && !Remplir())
            break;
        bool ok;
        if (*p_ != '<') {
            ok = Texte();
        } else {
            const int c = Octet(1);
            if (c == '/')
                ok = BaliseFermante();
            else if (c == '?')
                ok = Instruction();
            else if (c == '!' && Octet(2) == '-')
                ok = Octet(3) == '-' && Commentaire();
            else if (c == '!')
                ok = Assurer(9) && std::memcmp(p_, "<![CDATA[", 9) == 0 && CDATA();
            else
                ok = DebutNom(c) && BaliseOuvrante();
        }
        if (!ok)
            return Issue::Incertain;
        if (arrete_)
            return Issue::Arrete;
    }
    if (erreur_ || !racine_ || profondeur_ != 0)
        return Issue::Incertain;
    enfants = position_;
    return Issue::Lu;
}

// `<?xml version="1.0" encoding="UTF-8" standalone="yes"?>`, encoding and standalone optional, nothing
// more.
bool Balayage::Declaration() {
    qsizetype i = 5;
    const auto blancs = [&] {
        const qsizetype debut = i;
        while (Blanc(Octet(i)))
            ++i;
        return i > debut;
    };
    const auto mot = [&](const char* m) {
        for (; *m; ++m, ++i)
            if (Octet(i) != uchar(*m))
                return false;
        return true;
    };
    QByteArray valeur;
    const auto attribut = [&](const char* nom) {
        if (!mot(nom))
            return false;
        blancs();
        if (Octet(i) != '=')
            return false;
        ++i;
        blancs();
        const int guillemet = Octet(i);
        if (guillemet != '"' && guillemet != '\'')
            return false;
        const qsizetype debut = ++i;
        for (int c; (c = Octet(i)) != guillemet; ++i)
            if (c < 0x20 || c >= 0x80)
                return false;
        valeur = QByteArray(p_ + debut, i - debut);
        ++i;
        return true;
    };
    if (!blancs() || !attribut("version") || valeur != "1.0")
        return false;
    bool blanc = blancs();
    if (blanc && Octet(i) == 'e') {
        if (!attribut("encoding") || valeur.compare("utf-8", Qt::CaseInsensitive) != 0)
            return false;
        blanc = blancs();
    }
    if (blanc && Octet(i) == 's') {
        if (!attribut("standalone") || (valeur != "yes" && valeur != "no"))
            return false;
        blancs();
    }
    if (Octet(i) != '?' || Octet(i + 1) != '>')
        return false;
    p_ += i + 2;
    return true;
}

bool Balayage::Texte() {
    if (profondeur_ <= 1) {
        // Outside the root and between its children: blanks only.
        for (;;) {
            const char* q = p_;
            while (q < fin_ && Blanc(*q))
                ++q;
            p_ = q;
            if (p_ < fin_)
                return *p_ == '<';
            if (!Remplir())
                return true;
        }
    }
    for (;;) {
        const char* q = ArretTexte(p_, fin_);
        if (collecte_)
            AjouterAscii(p_, q);
        p_ = q;
        if (p_ == fin_) {
            if (!Remplir())
                return true;
            continue;
        }
        switch (const int c = uchar(*p_)) {
        case '<':
            return true;
        case '&': {
            qsizetype i = 0;
            if (!Reference(i, collecte_))
                return false;
            p_ += i;
            break;
        }
        case '\r':
            // A line end in any form reads as a line feed.
            if (collecte_)
                AjouterCode('\n');
            ++p_;
            if (Assurer(1) && *p_ == '\n')
                ++p_;
            break;
        case ']': {
            int crochets = 0;
            while (Assurer(1) && *p_ == ']') {
                if (collecte_)
                    AjouterCode(']');
                ++p_;
                ++crochets;
            }
            if (crochets >= 2 && Assurer(1) && *p_ == '>')
                return false; // "]]>" in text
            break;
        }
        default:
            if (c < 0x80 || !Utf8Flux(collecte_))
                return false; // a control character, or not UTF-8
            break;
        }
    }
}

bool Balayage::Utf8Flux(bool ajouter) {
    qsizetype i = 0;
    char32_t code = 0;
    if (!Decoder(i, code))
        return false;
    if (ajouter)
        AjouterCode(code);
    p_ += i;
    return true;
}

// One UTF-8 sequence at p_ + i, of a character XML allows.
bool Balayage::Decoder(qsizetype& i, char32_t& code) {
    const int c = Octet(i);
    int n = 0;
    int bas = 0x80, haut = 0xBF; // the second byte's range
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        code = char32_t(c & 0x1F);
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        code = char32_t(c & 0x0F);
        if (c == 0xE0)
            bas = 0xA0; // no overlong form
        else if (c == 0xED)
            haut = 0x9F; // no surrogate
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        code = char32_t(c & 0x07);
        if (c == 0xF0)
            bas = 0x90;
        else if (c == 0xF4)
            haut = 0x8F; // nothing past U+10FFFF
    } else {
        return false;
    }
    for (int k = 1; k < n; ++k) {
        const int s = Octet(i + k);
        if (s < (k == 1 ? bas : 0x80) || s > (k == 1 ? haut : 0xBF))
            return false;
        code = (code << 6) | char32_t(s & 0x3F);
    }
    if (code == 0xFFFE || code == 0xFFFF)
        return false;
    i += n;
    return true;
}

// The reference at p_ + i ("&"): one of the five predefined entities or a character reference to a
// character XML allows. `i` moves past it.
bool Balayage::Reference(qsizetype& i, bool ajouter) {
    qsizetype j = i + 1;
    int c = Octet(j);
    char32_t code = 0;
    if (c == '#') {
        c = Octet(++j);
        const bool hexa = c == 'x';
        if (hexa)
            c = Octet(++j);
        int chiffres = 0;
        for (;; c = Octet(++j)) {
            int v = -1;
            if (c >= '0' && c <= '9')
                v = c - '0';
            else if (hexa && (c | 0x20) >= 'a' && (c | 0x20) <= 'f')
                v = (c | 0x20) - 'a' + 10;
            if (v < 0)
                break;
            code = code * (hexa ? 16 : 10) + char32_t(v);
            if (++chiffres > 7 || code > 0x10FFFF)
                return false;
        }
        if (chiffres == 0 || c != ';')
            return false;
        const bool permis = code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
                            (code >= 0xE000 && code <= 0xFFFD) || code >= 0x10000;
        if (!permis)
            return false;
    } else {
        const qsizetype debut = j;
        while (j - debut <= 4 && DebutNom(c = Octet(j)))
            ++j;
        if (c != ';')
            return false;
        const QByteArray nom = QByteArray::fromRawData(p_ + debut, j - debut);
        if (nom == "lt")
            code = '<';
        else if (nom == "gt")
            code = '>';
        else if (nom == "amp")
            code = '&';
        else if (nom == "apos")
            code = '\'';
        else if (nom == "quot")
            code = '"';
        else
            return false;
    }
    if (ajouter)
        AjouterCode(code);
    i = j + 1;
    return true;
}

bool Balayage::BaliseOuvrante() {
    const char* const fin = fin_;
    const char* q = p_ + 1;
    while (q < fin && kSuiteNom[uchar(*q)])
        ++q;
    // The usual tag, whole in the piece: a name, ">" or "/>".
    if (q + 1 < fin) {
        if (*q == '>')
            return Ouverte(q - p_, q - p_ + 1, false);
        if (*q == '/' && q[1] == '>')
            return Ouverte(q - p_, q - p_ + 2, true);
    }
    qsizetype i = q - p_;
    int c;
    while (SuiteNom(c = Octet(i)))
        ++i;
    const qsizetype finNom = i;
    attributs_.clear();
    bool vide = false;
    for (;;) {
        if (c == '>') {
            ++i;
            break;
        }
        if (c == '/') {
            if (Octet(i + 1) != '>')
                return false;
            i += 2;
            vide = true;
            break;
        }
        if (!Blanc(c))
            return false; // an attribute glued to what precedes, or no end
        while (Blanc(c = Octet(i)))
            ++i;
        if (c == '>' || c == '/')
            continue;
        if (!DebutNom(c))
            return false;
        const qsizetype debut = i;
        while (SuiteNom(c = Octet(i)))
            ++i;
        const qsizetype longueur = i - debut;
        // A namespace declaration is the stream reader's business.
        if (longueur >= 5 && std::memcmp(p_ + debut, "xmlns", 5) == 0)
            return false;
        for (const auto& [d, l] : attributs_)
            if (l == longueur && std::memcmp(p_ + d, p_ + debut, size_t(l)) == 0)
                return false;
        if (attributs_.size() == kAttributsMax)
            return false;
        attributs_.emplace_back(debut, longueur);
        while (Blanc(c))
            c = Octet(++i);
        if (c != '=')
            return false;
        while (Blanc(c = Octet(++i))) {
        }
        const int guillemet = c;
        if (guillemet != '"' && guillemet != '\'')
            return false;
        ++i;
        for (;;) {
            c = Octet(i);
            if (c == guillemet)
                break;
            if (c == '&') {
                if (!Reference(i, false))
                    return false;
            } else if (c >= 0x80) {
                char32_t code;
                if (!Decoder(i, code))
                    return false;
            } else if (c < 0 || c == '<' || (c < 0x20 && !Blanc(c))) {
                return false;
            } else {
                ++i;
            }
        }
        c = Octet(++i);
    }
    return Ouverte(finNom, i, vide);
}

// The start tag at p_ read: its name ends at p_ + finNom, the tag at p_ + i.
bool Balayage::Ouverte(qsizetype finNom, qsizetype i, bool vide) {
    if (profondeur_ >= kProfondeurMax || finNom > kNomMax)
        return false;
    if (profondeur_ == 0) {
        if (racine_)
            return false; // a second root
        racine_ = true;
    }
    const QLatin1String nom(p_ + 1, finNom - 1);
    Ouvrir(nom);
    if (vide) {
        Fermer(nom);
    } else {
        const qsizetype debut = finsNoms_[size_t(profondeur_ - 1)];
        const qsizetype fin = debut + nom.size();
        // Sixteen bytes to spare after the last name, for MemesOctets.
        if (fin + 16 > qsizetype(noms_.size()))
            noms_.resize(size_t(std::max(fin + 16, 2 * qsizetype(noms_.size()))));
        std::memcpy(noms_.data() + debut, nom.data(), size_t(nom.size()));
        finsNoms_[size_t(profondeur_)] = fin;
    }
    p_ += i;
    return true;
}

void Balayage::Ouvrir(QLatin1String nom) {
    if (profondeur_ == 1) {
        ++position_;
        cible_ = MemeNomSansCasse(nom, nomCible_);
        if (cible_)
            ++elements_;
        cible_ = cible_ && lire_;
        if (cible_)
            visiteur_.Debut(position_);
    } else if (profondeur_ == 2 && cible_) {
        longueur_ = 0;
        marques_ = 0;
        apresMarque_ = false;
        tropLong_ = false;
    } else if (profondeur_ > 2) {
        Couper(nom);
    }
    ++profondeur_;
    collecte_ = cible_ && profondeur_ >= 3 && !tropLong_;
}

void Balayage::Fermer(QLatin1String nom) {
    if (profondeur_ > 3) {
        Couper(nom);
    } else if (profondeur_ == 3 && cible_) {
        const QStringView lu(sortie_.constData(), longueur_);
        bool suite;
        if (tropLong_) {
            suite = visiteur_.ChampTropLong(nom);
        } else if (marques_ > 0) {
            const QString lignes = BalayeurXML::Lignes(lu);
            suite = lignes.size() > BalayeurXML::kTexteMax ? visiteur_.ChampTropLong(nom)
                                                           : visiteur_.Champ(nom, lignes);
        } else {
            suite = visiteur_.Champ(nom, lu);
        }
        if (!suite)
            arrete_ = true;
    }
    --profondeur_;
    collecte_ = cible_ && profondeur_ >= 3 && !tropLong_;
    if (profondeur_ == 1) {
        if (cible_)
            visiteur_.Fin(position_);
        cible_ = false;
        EnfantTermine();
    }
}

void Balayage::EnfantTermine() {
    if (!visiteur_.Apres())
        arrete_ = true;
}

bool Balayage::BaliseFermante() {
    if (profondeur_ == 0)
        return false;
    // The name of the element open, blanks, ">".
    const qsizetype debut = finsNoms_[size_t(profondeur_ - 1)];
    const qsizetype longueur = finsNoms_[size_t(profondeur_)] - debut;
    const char* nom = noms_.data() + debut;
    qsizetype i = 2;
    if (longueur <= 16 && fin_ - p_ > 2 + 16) {
        // Most names hold in two words, compared at once.
        if (!MemesOctets(p_ + 2, nom, longueur))
            return false;
        i += longueur;
    } else if (fin_ - p_ > 2 + longueur) {
        for (const char* q = p_ + 2; i < 2 + longueur; ++i, ++q)
            if (*q != nom[i - 2])
                return false;
    } else {
        for (qsizetype k = 0; k < longueur; ++k, ++i)
            if (Octet(i) != uchar(nom[k]))
                return false;
    }
    int c = Octet(i);
    while (Blanc(c))
        c = Octet(++i);
    if (c != '>')
        return false;
    Fermer(QLatin1String(nom, longueur));
    p_ += i + 1;
    return true;
}

bool Balayage::Passer(const std::array<bool, 256>& octets, bool garder) {
    for (;;) {
        const char* q = p_;
        while (q < fin_ && octets[uchar(*q)])
            ++q;
        if (garder)
            AjouterAscii(p_, q);
        p_ = q;
        if (p_ < fin_)
            return true;
        if (!Remplir())
            return false;
    }
}

bool Balayage::Commentaire() {
    p_ += 4;
    for (;;) {
        if (!Passer(kCommentaire))
            return false;
        const int c = uchar(*p_);
        if (c == '-') {
            // The first "--" ends the comment.
            if (Octet(1) != '-') {
                ++p_;
                continue;
            }
            if (Octet(2) != '>')
                return false;
            p_ += 3;
            break;
        }
        if (c < 0x80 || !Utf8Flux(false))
            return false;
    }
    if (profondeur_ == 1) {
        ++position_;
        EnfantTermine();
    }
    return true;
}

bool Balayage::CDATA() {
    if (profondeur_ < 2)
        return false; // not beside the root's children
    p_ += 9;
    for (;;) {
        if (!Passer(kCDATA, collecte_))
            return false;
        const int c = uchar(*p_);
        if (c == ']') {
            if (Octet(1) == ']' && Octet(2) == '>') {
                p_ += 3;
                return true;
            }
            if (collecte_)
                AjouterCode(']');
            ++p_;
        } else if (c == '\r') {
            if (collecte_)
                AjouterCode('\n');
            ++p_;
            if (Assurer(1) && *p_ == '\n')
                ++p_;
        } else if (c < 0x80 || !Utf8Flux(collecte_)) {
            return false;
        }
    }
}

bool Balayage::Instruction() {
    qsizetype i = 2;
    int c = Octet(i);
    if (!DebutNom(c))
        return false;
    while (SuiteNom(c = Octet(i)))
        ++i;
    // Targets "xml..." are reserved; the declaration is read apart.
    if (i - 2 >= 3 && MemeNomSansCasse(QLatin1String(p_ + 2, 3), "xml"))
        return false;
    if (c == '?' && Octet(i + 1) == '>') {
        p_ += i + 2;
    } else {
        if (!Blanc(c))
            return false;
        p_ += i;
        for (;;) {
            if (!Passer(kInstruction))
                return false;
            c = uchar(*p_);
            if (c == '?') {
                if (Octet(1) == '>') {
                    p_ += 2;
                    break;
                }
                ++p_;
            } else if (c < 0x80 || !Utf8Flux(false)) {
                return false;
            }
        }
    }
    if (profondeur_ == 1) {
        ++position_;
        EnfantTermine();
    }
    return true;
}

} // namespace

bool BalayeurXML::CoupeLaLigne(QAnyStringView nom) {
    static constexpr const char* kNoms[] = {"br", "p", "div", "li", "tr", "h1", "h2", "h3", "h4", "h5", "h6"};
    return std::any_of(std::begin(kNoms), std::end(kNoms), [nom](const char* n) {
        return QAnyStringView::compare(nom, QLatin1StringView(n), Qt::CaseInsensitive) == 0;
    });
}

QString BalayeurXML::Lignes(QStringView texte) {
    QString lignes;
    lignes.reserve(texte.size());
    bool apresMarque = true; // the blanks after a mark go, and those at the start
    bool coupure = false;    // a break is due before the next character
    for (const QChar c : texte) {
        if (c.unicode() == kCoupure) {
            while (!lignes.isEmpty() && lignes.back().isSpace())
                lignes.chop(1);
            apresMarque = true;
            coupure = !lignes.isEmpty();
        } else if (!(apresMarque && c.isSpace())) {
            if (std::exchange(coupure, false))
                lignes.append(u'\n');
            apresMarque = false;
            lignes.append(c);
        }
    }
    return lignes;
}

BalayeurXML::Issue BalayeurXML::Compter(const QString& chemin, const char* nom, qint64& enfants,
                                        qint64& elements, qsizetype morceau) {
    VisiteurNul nul;
    Balayage balayage(nul, nom, false, morceau);
    const Issue issue = balayage.Executer(chemin, enfants);
    if (issue == Issue::Lu)
        elements = balayage.Elements();
    return issue;
}

BalayeurXML::Issue BalayeurXML::Lire(const QString& chemin, const char* nom, Visiteur& visiteur,
                                     qint64& enfants, qsizetype morceau) {
    return Balayage(visiteur, nom, true, morceau).Executer(chemin, enfants);
}
