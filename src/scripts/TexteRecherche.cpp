#include "scripts/TexteRecherche.h"

#include <QHash>
#include <QStringDecoder>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace TexteRecherche {

namespace {

struct Pliage {
    char16_t source;
    const char* remplacement;
};

// Grouped by replacement; upper case folds to upper case, lower case to lower case.
constexpr std::array<Pliage, 75> kPliages{{
    {u'À', "A"}, {u'Á', "A"}, {u'Â', "A"}, {u'Ã', "A"},  {u'Ä', "A"},  {u'Å', "A"}, {u'Æ', "A"}, {u'Ă', "A"},
    {u'à', "a"}, {u'á', "a"}, {u'â', "a"}, {u'ã', "a"},  {u'ä', "a"},  {u'å', "a"}, {u'æ', "a"}, {u'ă', "a"},
    {u'Þ', "B"}, {u'þ', "b"}, {u'Ç', "C"}, {u'ç', "c"},  {u'Ð', "Dj"}, {u'È', "E"}, {u'É', "E"}, {u'Ê', "E"},
    {u'Ë', "E"}, {u'è', "e"}, {u'é', "e"}, {u'ê', "e"},  {u'ë', "e"},  {u'ƒ', "f"}, {u'Ì', "I"}, {u'Í', "I"},
    {u'Î', "I"}, {u'Ï', "I"}, {u'ì', "i"}, {u'í', "i"},  {u'î', "i"},  {u'ï', "i"}, {u'Ñ', "N"}, {u'Ń', "N"},
    {u'ñ', "n"}, {u'ń', "n"}, {u'Ò', "O"}, {u'Ó', "O"},  {u'Ô', "O"},  {u'Õ', "O"}, {u'Ö', "O"}, {u'Ø', "O"},
    {u'ð', "o"}, {u'ò', "o"}, {u'ó', "o"}, {u'ô', "o"},  {u'õ', "o"},  {u'ö', "o"}, {u'ø', "o"}, {u'Š', "S"},
    {u'Ș', "S"}, {u'š', "s"}, {u'ș', "s"}, {u'ß', "Ss"}, {u'Ț', "T"},  {u'ț', "t"}, {u'Ù', "U"}, {u'Ú', "U"},
    {u'Û', "U"}, {u'Ü', "U"}, {u'ù', "u"}, {u'ú', "u"},  {u'û', "u"},  {u'ü', "u"}, {u'Ý', "Y"}, {u'ý', "y"},
    {u'ÿ', "y"}, {u'Ž', "Z"}, {u'ž', "z"},
}};

const QHash<QChar, QLatin1String>& tablePliage() {
    static const QHash<QChar, QLatin1String> table = [] {
        QHash<QChar, QLatin1String> t;
        for (const Pliage& p : kPliages)
            t.insert(QChar(p.source), QLatin1String(p.remplacement));
        return t;
    }();
    return table;
}

struct Etape {
    const char* cherche; // UTF-8
    const char* remplace;
};

// Applied in this order, each on the result of the one before: the order decides what doubly
// encoded entities become ("&#38;eacute;" gives "é", "&amp;eacute;" gives "E").
constexpr std::array<Etape, 83> kEtapes{{
    {"&#224;", "à"},   {"&#226;", "â"},   {"&#231;", "ç"},   {"&#232;", "è"},     {"&#233;", "é"},
    {"&#234;", "ê"},   {"&#235;", "ë"},   {"&#238;", "î"},   {"&#239;", "ï"},     {"&#244;", "ô"},
    {"&#246;", "ö"},   {"&#249;", "ù"},   {"&#034;", "\""},  {"&#34;", "\""},     {"&#038;", "&"},
    {"&#38;", "&"},    {"&#039;", "'"},   {"&#39;", "'"},    {"&#128;", "€"},     {"&#133;", "..."},
    {"&#145;", "'"},   {"&#146;", "'"},   {"&#147;", "\""},  {"&#148;", "\""},    {"&#150;", "-"},
    {"&#151;", "-"},   {"&#156;", "oe"},  {"&#160;", " "},   {"&#169;", "©"},     {" &#224;", "à"},
    {"&#225;", "á"},   {"&#226;", "â"},   {"&#227;", "ã"},   {"&#228;", "ä"},     {"&#230;", "ae"},
    {"&#231;", "ç"},   {"&#232;", "è"},   {"&#233;", "é"},   {"&#234;", "ê"},     {"&#235;", "ë"},
    {"&#238;", "î"},   {"&#239;", "ï"},   {"&#244;", "ô"},   {"&#246;", "ö"},     {"&#249;", "ù"},
    {"&#251;", "û"},   {"&agrave;", "à"}, {"&acirc;", "â"},  {"&ccedil;", "ç"},   {"&egrave;", "è"},
    {"&eacute;", "é"}, {"&ecirc;", "ê"},  {"&euml;", "ë"},   {"&icirc;", "î"},    {"&ocirc;", "ô"},
    {"&ouml;", "ö"},   {"&#8211;", "-"},  {"&#8212;", "-"},  {"&#8216;", "'"},    {"&#8217;", "'"},
    {"&#8218;", ","},  {"&#8220;", "\""}, {"&#8221;", "\""}, {"&#8222;", " "},    {"&#8224;", " "},
    {"&#8225;", " "},  {"&#8226;", "."},  {"&#8230;", "…"},  {"&#8240;", "°/°°"}, {"&#8364;", "€"},
    {"&#8482;", "TM"}, {"&ugrave;", "ù"}, {"&ucirc;", "û"},  {"&nbsp;", " "},     {"&quot;", "'"},
    {"&amp;", "&"},    {"&gt;", ">"},     {"&lt;", "<"},     {"\n", "\r"},        {"\f", ""},
    {"&Eacute;", "E"}, {">>", ""},        {"<<", ""},
}};

constexpr bool Lettre(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The texts looked for are ASCII, and their first character is no letter: nothing else matches it in
// any case, so that matches are looked for from it as it stands.
constexpr bool EtapesAscii() {
    for (const Etape& e : kEtapes) {
        if (e.cherche[0] == 0 || Lettre(e.cherche[0]))
            return false;
        for (const char* c = e.cherche; *c != 0; ++c) {
            if (static_cast<unsigned char>(*c) >= 0x80)
                return false;
        }
    }
    return true;
}
static_assert(EtapesAscii());

constexpr char Plie(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

constexpr qsizetype Longueur(const char* s) {
    qsizetype n = 0;
    while (s[n] != 0)
        ++n;
    return n;
}

// No text looked for starts another in any case, so that at most one matches at a place.
constexpr bool AucunNeCommenceUnAutre() {
    for (const Etape& a : kEtapes) {
        for (const Etape& b : kEtapes) {
            const qsizetype la = Longueur(a.cherche);
            if (la >= Longueur(b.cherche))
                continue;
            qsizetype i = 0;
            while (i < la && Plie(a.cherche[i]) == Plie(b.cherche[i]))
                ++i;
            if (i == la)
                return false;
        }
    }
    return true;
}
static_assert(AucunNeCommenceUnAutre());

constexpr qsizetype LongueurMax() {
    qsizetype n = 0;
    for (const Etape& e : kEtapes)
        n = std::max(n, Longueur(e.cherche));
    return n;
}
constexpr qsizetype kLongueurMax = LongueurMax();

// Classes of characters: one for each character of the texts looked for, letters folded.
constexpr int NombreClasses() {
    std::array<bool, 128> vu{};
    int n = 1;
    for (const Etape& e : kEtapes) {
        for (const char* c = e.cherche; *c != 0; ++c) {
            if (!vu[size_t(Plie(*c))]) {
                vu[size_t(Plie(*c))] = true;
                ++n;
            }
        }
    }
    return n;
}
constexpr int kClasses = NombreClasses();

constexpr quint8 kAucune = 0xFF;
static_assert(kEtapes.size() < kAucune);

// The texts looked for in one trie, so that a single pass finds which one stands at each place. A
// character's class is what it matches: in a letter's place, what QChar::toCaseFolded folds to that
// letter (the Kelvin sign, a long s), as QString::indexOf(Qt::CaseInsensitive) finds it; elsewhere only
// itself.
class Decodage {
public:
    struct EtapeCompilee {
        quint8 cle; // the texts looked for that are the same in any case share one
        qsizetype longueur;
        QString remplace;
    };

    Decodage() {
        std::array<quint8, 128> indice{};
        quint8 classes = 1;
        for (const Etape& e : kEtapes) {
            for (const char* c = e.cherche; *c != 0; ++c) {
                if (indice[size_t(Plie(*c))] == 0)
                    indice[size_t(Plie(*c))] = classes++;
            }
        }
        for (char32_t u = 0; u < 0x10000; ++u) {
            char16_t f = char16_t(u);
            if (u < 0x80) {
                f = char16_t(Plie(char(u)));
            } else {
                f = QChar(char16_t(u)).toCaseFolded().unicode();
                if (f >= 0x80 || !Lettre(char(f)))
                    continue;
            }
            classe_[u] = indice[f];
        }
        enfants_.push_back({});
        cle_.push_back(kAucune);
        std::vector<std::string> cles;
        for (const Etape& e : kEtapes) {
            std::string plie;
            for (const char* c = e.cherche; *c != 0; ++c)
                plie += Plie(*c);
            const auto deja = std::find(cles.begin(), cles.end(), plie);
            const auto cle = quint8(deja - cles.begin());
            if (deja == cles.end()) {
                cles.push_back(plie);
                size_t noeud = 0;
                for (const char c : plie) {
                    if (enfants_[noeud][indice[size_t(c)]] == 0) {
                        enfants_[noeud][indice[size_t(c)]] = qint16(enfants_.size());
                        enfants_.push_back({});
                        cle_.push_back(kAucune);
                    }
                    noeud = size_t(enfants_[noeud][indice[size_t(c)]]);
                }
                cle_[noeud] = cle;
            }
            etapes_.push_back({cle, qsizetype(plie.size()), QString::fromUtf8(e.remplace)});
        }
        nombreCles_ = cles.size();
    }

    QString Decoder(const QString& texte) const {
        // What stands at each place, kept up to date as the steps run: a step whose text is nowhere
        // costs nothing, however often its first characters appear.
        const qsizetype n = texte.size();
        const char16_t* t = QStringView(texte).utf16();
        std::vector<quint8> cles(size_t(n), kAucune);
        std::vector<qsizetype> nombre(nombreCles_, 0);
        bool trouve = false;
        for (qsizetype p = 0; p < n; ++p) {
            const quint8 c = CleEn(t, n, p);
            if (c != kAucune) {
                cles[size_t(p)] = c;
                ++nombre[c];
                trouve = true;
            }
        }
        if (!trouve)
            return texte;
        QString resultat = texte;
        for (const EtapeCompilee& e : etapes_) {
            if (nombre[e.cle] > 0)
                Appliquer(e, resultat, cles, nombre);
        }
        return resultat;
    }

private:
    quint8 CleEn(const char16_t* t, qsizetype n, qsizetype p) const {
        size_t noeud = 0;
        for (qsizetype i = p; i < n; ++i) {
            noeud = size_t(enfants_[noeud][classe_[t[i]]]);
            if (noeud == 0)
                return kAucune;
            if (cle_[noeud] != kAucune)
                return cle_[noeud];
        }
        return kAucune;
    }

    // One step on the whole text, left to right, a match never overlapping the one before; the text is
    // built anew in one pass (QString::replace moves the rest of the text for each thousand matches).
    void Appliquer(const EtapeCompilee& e, QString& texte, std::vector<quint8>& cles,
                   std::vector<qsizetype>& nombre) const {
        const qsizetype n = texte.size();
        const quint8* k = cles.data();
        const auto suivant = [&](qsizetype depuis) -> qsizetype {
            const void* p = depuis < n ? std::memchr(k + depuis, e.cle, size_t(n - depuis)) : nullptr;
            return p != nullptr ? static_cast<const quint8*>(p) - k : -1;
        };
        const qsizetype taille = e.remplace.size();
        QString suite;
        suite.reserve(n);
        std::vector<quint8> clesSuite;
        clesSuite.reserve(size_t(n));
        qsizetype lu = 0;
        for (qsizetype trouve = suivant(0); trouve >= 0; trouve = suivant(lu)) {
            if (trouve > lu) {
                suite.append(QStringView(texte).mid(lu, trouve - lu));
                clesSuite.insert(clesSuite.end(), k + lu, k + trouve);
            }
            for (qsizetype i = trouve; i < trouve + e.longueur; ++i) {
                if (k[i] != kAucune)
                    --nombre[k[i]];
            }
            if (taille > 0) {
                suite.append(e.remplace);
                clesSuite.insert(clesSuite.end(), size_t(taille), kAucune);
            }
            lu = trouve + e.longueur;
        }
        suite.append(QStringView(texte).mid(lu));
        clesSuite.insert(clesSuite.end(), k + lu, k + n);

        // A match the step made takes in a replacement, or stands across the place of a removal: it
        // starts less than kLongueurMax characters before the end of what replaced. Looked for anew there.
        const char16_t* t = QStringView(suite).utf16();
        const qsizetype m = suite.size();
        qsizetype revu = 0;
        qsizetype rang = 0;
        lu = 0;
        for (qsizetype trouve = suivant(0); trouve >= 0; trouve = suivant(lu), ++rang) {
            const qsizetype place = trouve + rang * (taille - e.longueur);
            for (qsizetype p = std::max(revu, place - (kLongueurMax - 1)); p < place + taille; ++p) {
                quint8& c = clesSuite[size_t(p)];
                if (c != kAucune)
                    --nombre[c];
                c = CleEn(t, m, p);
                if (c != kAucune)
                    ++nombre[c];
            }
            revu = std::max(revu, place + taille);
            lu = trouve + e.longueur;
        }
        texte = std::move(suite);
        cles = std::move(clesSuite);
    }

    std::vector<EtapeCompilee> etapes_;
    size_t nombreCles_ = 0;
    std::array<quint8, 0x10000> classe_{};              // 0 matches nothing
    std::vector<std::array<qint16, kClasses>> enfants_; // 0: no such child
    std::vector<quint8> cle_;
};

// Internet names tried in this order; only those the platform decodes are kept.
constexpr std::array<const char*, 40> kNomsEncodages{
    "UTF-8",        "UTF-16",       "UTF-16BE",     "UTF-16LE",     "UTF-32",       "UTF-32BE",
    "UTF-32LE",     "US-ASCII",     "ISO-8859-1",   "ISO-8859-2",   "ISO-8859-3",   "ISO-8859-4",
    "ISO-8859-5",   "ISO-8859-6",   "ISO-8859-7",   "ISO-8859-8",   "ISO-8859-9",   "ISO-8859-10",
    "ISO-8859-13",  "ISO-8859-14",  "ISO-8859-15",  "ISO-8859-16",  "windows-1250", "windows-1251",
    "windows-1252", "windows-1253", "windows-1254", "windows-1255", "windows-1256", "windows-1257",
    "windows-1258", "KOI8-R",       "KOI8-U",       "macintosh",    "Shift_JIS",    "EUC-JP",
    "EUC-KR",       "Big5",         "GBK",          "GB18030",
};

} // namespace

QString RemoveAccents(const QString& texte) {
    const auto& table = tablePliage();
    QString resultat;
    resultat.reserve(texte.size());
    for (const QChar c : texte) {
        const auto it = table.constFind(c);
        if (it == table.constEnd())
            resultat.append(c);
        else
            resultat.append(*it);
    }
    return resultat;
}

QString TransformeAccents(const QString& texte) {
    static const Decodage decodage;
    return decodage.Decoder(texte);
}

const QStringList& EncodagesConnus() {
    static const QStringList noms = [] {
        QStringList l;
        for (const char* nom : kNomsEncodages) {
            if (QStringDecoder(nom).isValid())
                l.append(QLatin1String(nom));
        }
        return l;
    }();
    return noms;
}

QString Encodage::Decoder(const QByteArray& octets) const {
    QStringDecoder decodeur(nom_.toLatin1().constData(), QStringConverter::Flag::Stateless);
    if (!decodeur.isValid())
        return QString::fromUtf8(octets);
    return decodeur.decode(octets);
}

Encodage LocateEncoding(const QString& nom) {
    if (nom.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0)
        return Encodage(QStringLiteral("UTF-8"));
    for (const QString& connu : EncodagesConnus()) {
        if (connu.compare(nom, Qt::CaseInsensitive) == 0)
            return Encodage(connu);
    }
    return Encodage(QStringLiteral("UTF-8"));
}

} // namespace TexteRecherche
