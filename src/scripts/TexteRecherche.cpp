#include "scripts/TexteRecherche.h"

#include <QHash>
#include <QStringDecoder>
#include <QStringList>

#include <array>
#include <utility>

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

// The first place from `debut` where `cherche` stands in any case, as QString::indexOf(Qt::CaseInsensitive)
// finds it: a letter matches what folds to it (the Kelvin sign, a long s), another character only itself.
qsizetype Suivant(QStringView texte, QStringView cherche, qsizetype debut) {
    const qsizetype n = cherche.size();
    for (qsizetype i = texte.indexOf(cherche.front(), debut); i >= 0 && i + n <= texte.size();
         i = texte.indexOf(cherche.front(), i + 1)) {
        qsizetype k = 1;
        while (k < n &&
               (texte[i + k] == cherche[k] || (Lettre(char(cherche[k].unicode())) &&
                                               texte[i + k].toCaseFolded() == cherche[k].toCaseFolded())))
            ++k;
        if (k == n)
            return i;
    }
    return -1;
}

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
    static const QList<std::pair<QString, QString>> etapes = [] {
        QList<std::pair<QString, QString>> l;
        for (const Etape& e : kEtapes)
            l.append({QString::fromUtf8(e.cherche), QString::fromUtf8(e.remplace)});
        return l;
    }();
    // Each step in one pass, a removal in place, a replacement into a new text: QString::replace moves the
    // rest of the text for each thousand matches, and a page of them took minutes.
    QString resultat = texte;
    for (const auto& [cherche, remplace] : etapes) {
        if (remplace.isEmpty()) {
            resultat.remove(cherche, Qt::CaseInsensitive);
            continue;
        }
        qsizetype trouve = Suivant(resultat, cherche, 0);
        if (trouve < 0)
            continue;
        QString suite;
        suite.reserve(resultat.size());
        qsizetype lu = 0;
        while (trouve >= 0) {
            suite.append(QStringView(resultat).mid(lu, trouve - lu));
            suite.append(remplace);
            lu = trouve + cherche.size();
            trouve = Suivant(resultat, cherche, lu);
        }
        suite.append(QStringView(resultat).mid(lu));
        resultat = std::move(suite);
    }
    return resultat;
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
