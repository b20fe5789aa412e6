/*
 * Checks accent folding, the decoding of HTML entities and the choice of a text encoding. Fixed
 * tables pin down results that depend on the order of the decoding steps, including surprising
 * ones. A slow decoder in namespace reference then applies its table of steps one after the other,
 * and TexteRecherche's TransformeAccents must give the same result on thousands of random texts. A
 * change to the decoding steps therefore has to be made in the reference table too, in the same
 * position.
 */
#include "scripts/TexteRecherche.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <utility>

using namespace TexteRecherche;

namespace {

struct Cas {
    const char* entree;
    const char* attendu;
};

QString u8(const char* s) {
    return QString::fromUtf8(s);
}

} // namespace

TEST(RemoveAccentsTest, FoldsTheListedLettersOnly) {
    // Some results are not the usual transliteration: "ß" gives "Ss", "Æ" gives a single "A", and
    // "ð" gives "o" while "Ð" gives "Dj". Letters such as "Œ", "Ł" or "Č" stay, and so does an "e"
    // followed by a combining accent, since only the composed letter is folded.
    const Cas cas[] = {
        {"", ""},
        {"plain text 123", "plain text 123"},
        {"Amélie", "Amelie"},
        {"ÉTÉ", "ETE"},
        {"Çà et là", "Ca et la"},
        {"Straße", "StraSse"},
        {"Ærø", "Aro"},
        {"Þór", "Bor"},
        {"Ðakovo", "Djakovo"},
        {"ðe", "oe"},
        {"Œuvre", "Œuvre"},
        {"Łódź", "Łodź"},
        {"ČŸ", "ČŸ"},
        {"e\u0301", "e\u0301"},
        {"ȘșȚț", "SsTt"},
        {"ƒÿÝŽžŠšŃńĂă", "fyYZzSsNnAa"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(RemoveAccents(u8(c.entree)), u8(c.attendu)) << c.entree;
}

TEST(RemoveAccentsTest, EveryLetterOfTheLatin1SupplementKeepsItsCase) {
    // Folding is relied on for upper-cased comparisons: a letter and its upper case fold alike.
    for (char16_t c = 0xC0; c <= 0xFF; ++c) {
        const QString lettre(QChar{c});
        // Left out are the signs × and ÷, ß, whose upper case is two letters, and the cases where
        // the rule does not hold: ÿ gives "y", but its upper case Ÿ lies outside this block and is
        // not folded; Ð gives "Dj", which is not upper case, and ð gives "o".
        if (c == 0xD7 || c == 0xF7 || c == 0xDF || c == 0xFF || c == 0xD0 || c == 0xF0)
            continue;
        // For é, the left side goes é, e, E and the right side é, É, E.
        EXPECT_EQ(RemoveAccents(lettre).toUpper(), RemoveAccents(lettre.toUpper())) << int(c);
    }
}

TEST(TransformeAccentsTest, DecodesInTheTableOrder) {
    // Many results come from the order of the steps. "&amp;eacute;" becomes "&eacute;" only after
    // the "&eacute;" step has passed, and the late "&Eacute;" step, which ignores case, turns it
    // into "E". "&#38;#233;" becomes "&#233;" early enough for the second "&#233;" step, so it
    // gives "é". " &#38;#224;" loses its space, because the only later step for that number looks
    // for the space as well.
    const Cas cas[] = {
        {"", ""},
        {"nothing to see", "nothing to see"},
        {"&eacute;t&eacute;", "été"},
        {"&Agrave; bient&ocirc;t", "à bientôt"},
        {"&EACUTE;", "é"},
        {"&quot;", "'"},
        {"&#34;&#034;", "\"\""},
        {"&#160;|&nbsp;", " | "},
        {"&#133;", "..."},
        {"&#8230;", "…"},
        {"&#8240;", "°/°°"},
        {"&#128;&#8364;", "€€"},
        {"&#156;uvre", "oeuvre"},
        {"a\r\nb\nc", "a\r\rb\rc"},
        {"a\fb", "ab"},
        {"&lt;&lt;x&gt;&gt;", "x"},
        {"<<<", "<"},
        {"&#38;#233;", "é"},
        {"&#038;eacute;", "é"},
        {"&amp;lt;", "<"},
        {"&amp;gt;", ">"},
        {"&amp;eacute;", "E"},
        {"&AMP;EACUTE;", "E"},
        {"&amp;#233;", "&#233;"},
        {"&amp;quot;", "&quot;"},
        {"&amp;nbsp;", "&nbsp;"},
        {"&amp;amp;", "&amp;"},
        {" &#38;#224;", "à"},
        {"x&#38;#224;", "x&#224;"},
        {"&hellip;&rsquo;&#xE9;&#0233;", "&hellip;&rsquo;&#xE9;&#0233;"},
        {"&#8482;", "TM"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(TransformeAccents(u8(c.entree)), u8(c.attendu)) << c.entree;
}

// Each step replaces what it finds left to right, a match never overlapping the one before nor the text
// put in its place, letters matched as Qt matches them in any case; matches past a thousand in one text
// too.
TEST(TransformeAccentsTest, EachStepReplacesItsMatchesLeftToRightOnce) {
    const QString e = QStringLiteral("&eacute;");
    const QString gt = QStringLiteral(">>");
    const QString amp = QStringLiteral("&amp;");
    // In "&amp;amp;amp;" the first match becomes "&" and the search goes on behind it, leaving
    // "&amp;amp;". With 2500 "&amp;" before "lt;", the last "&" completes "&lt;" for a later step,
    // so 2499 remain before the "<". An odd run of 6003 ">" loses its pairs and keeps one.
    const struct {
        QString entree;
        QString attendu;
    } cas[] = {
        {">>>", ">"},
        {">>>>", ""},
        {"<<>>", ""},
        {"\f\f\fx\f", "x"},
        {"&amp;amp;amp;", "&amp;amp;"},
        {"&lt;&amp;lt;", ""},
        {"x&lt;&lt;y", "xy"},
        {"a&#2&#233;4;", "a&#2é4;"},
        {"&EACUTE;&eacute;&Eacute;", "ééé"},
        {QStringLiteral("&nb\u017Fp;|&NBSP;"), " | "},
        {QString::fromUcs4(U"\U00010400&eacute;\U00010428"), QString::fromUcs4(U"\U00010400é\U00010428")},
        {"\n\n\r", "\r\r\r"},
        {e.repeated(3000), QString(3000, u'é')},
        {gt.repeated(3001) + u'>', ">"},
        {amp.repeated(2500) + QStringLiteral("lt;"), QString(2499, u'&') + u'<'},
        {QString(QStringLiteral("ab\f") + e).repeated(2100), QStringLiteral("abé").repeated(2100)},
    };
    // Only the first 60 characters are shown on failure, as some inputs run to thousands.
    for (const auto& c : cas)
        EXPECT_EQ(TransformeAccents(c.entree), c.attendu) << c.entree.left(60).toStdString();
}

// Texts made to nearly match many steps, where a step finds its text only after another one ran, or
// next to a match of another step.
TEST(TransformeAccentsTest, NearMatchesAndMatchesMadeByAnEarlierStep) {
    const QString kelvin(QChar(0x212A));
    const QString s(QChar(0x017F));
    // "&#038;#38;" gives "&" because the step for "&#038;" runs before the one for "&#38;",
    // whereas "&#38;#38;" stops at "&#38;". Form feeds go near the end: "&e\facute;" is whole
    // again just in time for "&Eacute;" and gives "E", but no step is left for "&agrave\f;". In
    // "<>><", removing ">>" first brings the two "<" together.
    const struct {
        QString entree;
        QString attendu;
    } cas[] = {
        {"&", "&"},
        {"&&&&", "&&&&"},
        {"&&amp;amp;", "&&amp;"},
        {"&&amp;", "&&"},
        {"&#&#38;eacute;", "&#é"},
        {"&&#38;eacute;", "&é"},
        {"&#821&#8211;", "&#821-"},
        {"&#8&#8211;&#82", "&#8-&#82"},
        {"&#&#", "&#&#"},
        {"&#3&#38;8;", "&#3&8;"},
        {"&#38;#38;", "&#38;"},
        {"&#038;#38;", "&"},
        {"&#38;amp;", "&"},
        {"&amp;#38;", "&#38;"},
        {"&#38;#8211;", "-"},
        {"&#160;&#38;#224;", "à"},
        {"&#38;#160;&#224;", " à"},
        {"&AMP;", "&"},
        {"&aMp;eacute;", "E"},
        {"&amp;EACUTE;", "E"},
        {"&EACUTE;", "é"},
        {"&EaCuTe;", "é"},
        {"&NBSP;&Nbsp;", "  "},
        {"&nb" + s + "p;", " "},
        {"&NB" + s + "P;", " "},
        {"&nb" + kelvin + "p;", "&nb" + kelvin + "p;"},
        {"&" + QString(QChar(0x0130)) + "circ;", "&" + QString(QChar(0x0130)) + "circ;"},
        {"&" + QString(QChar(0x212B)) + "mp;", "&" + QString(QChar(0x212B)) + "mp;"},
        {"&gt;>>", ">"},
        {"&gt;&gt;&gt;", ">"},
        {">>>&eacute;", ">é"},
        {"&eacute;<<<", "é<"},
        {">&gt;&lt;<", ""},
        {"<&lt;<", "<"},
        {"&lt;<<", "<"},
        {">>>&amp;gt;", ""},
        {">\f>", ""},
        {"<>><", ""},
        {"&#62;&#62;", "&#62;&#62;"},
        {"&\f#233;", "&#233;"},
        {"&E\facute;", "E"},
        {"&e\facute;", "E"},
        {"&eacute\f;", "E"},
        {"&agrave\f;", "&agrave;"},
        {"&#8211\f;", "&#8211;"},
        {"\n&#160;", "\r "},
        {QString(5000, u'&') + "&eacute;" + QString(5000, u'&'),
         QString(5000, u'&') + u'é' + QString(5000, u'&')},
        {QStringLiteral("&#").repeated(3000) + "&#38;", QStringLiteral("&#").repeated(3000) + u'&'},
        {QStringLiteral("&#821").repeated(2000) + "&#8211;", QStringLiteral("&#821").repeated(2000) + u'-'},
    };
    for (const auto& c : cas)
        EXPECT_EQ(TransformeAccents(c.entree), c.attendu) << c.entree.left(60).toStdString();
}

namespace reference {

// The decoding step by step as first written: each step looks for its text left to right in what the
// steps before left.
struct Etape {
    // Must not be empty, since Suivant reads its first character.
    const char* cherche;
    // An empty text means that the match is removed, which takes another path in
    // TransformeAccents.
    const char* remplace;
};

// The order is part of the behaviour and the repeated rows are not redundant: those after "&#38;"
// catch numbers whose "&" that step has just produced. "&#224;" returns only with a space before
// it. The count must follow the rows, because a missing row would leave a null entry at the end.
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

// ASCII only: case is ignored just where the sought character is such a letter, while "&", "#",
// digits and ";" must match exactly.
bool Lettre(QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// Gives the position of the first match at or after debut, or -1. The first character is compared
// exactly, which is enough because the texts passed here start with "&", a space or a line feed,
// not with a letter.
qsizetype Suivant(QStringView texte, QStringView cherche, qsizetype debut) {
    const qsizetype n = cherche.size();
    // Requiring i + n to fit within the text keeps texte[i + k] in range below, and ends the
    // search once the rest is too short.
    for (qsizetype i = texte.indexOf(cherche.front(), debut); i >= 0 && i + n <= texte.size();
         i = texte.indexOf(cherche.front(), i + 1)) {
        qsizetype k = 1;
        // Folding works on one QChar at a time, so a match has as many characters as the sought
        // text, which the caller counts on when it skips over it.
        while (k < n && (texte[i + k] == cherche[k] ||
                         (Lettre(cherche[k]) && texte[i + k].toCaseFolded() == cherche[k].toCaseFolded())))
            ++k;
        if (k == n)
            return i;
    }
    return -1;
}

QString TransformeAccents(const QString& texte) {
    QString resultat = texte;
    for (const Etape& e : kEtapes) {
        const QString cherche = QString::fromUtf8(e.cherche);
        const QString remplace = QString::fromUtf8(e.remplace);
        // Only the form feed, ">>" and "<<" rows come here.
        if (remplace.isEmpty()) {
            resultat.remove(cherche, Qt::CaseInsensitive);
            continue;
        }
        // The result is built apart from the text being searched, so that a replacement is not
        // searched again within the same step. For "&amp;amp;", the match at 0 appends "&" and
        // moves lu to 5; "amp;" holds no match and is copied, which gives "&amp;".
        QString suite;
        // Start of the part not yet copied; it moves past each match, so matches cannot overlap.
        qsizetype lu = 0;
        for (qsizetype trouve = Suivant(resultat, cherche, 0); trouve >= 0;
             trouve = Suivant(resultat, cherche, lu)) {
            suite.append(QStringView(resultat).mid(lu, trouve - lu));
            suite.append(remplace);
            lu = trouve + cherche.size();
        }
        // Copies what follows the last match, or the whole text when there was none.
        suite.append(QStringView(resultat).mid(lu));
        resultat = std::move(suite);
    }
    return resultat;
}

} // namespace reference

// Random texts built from pieces of the steps' texts, in any case, with form feeds inside, with
// characters that fold to ASCII letters and others that do not, give what the step by step decoding
// gives.
TEST(TransformeAccentsTest, GivesWhatTheStepByStepDecodingGives) {
    QStringList morceaux;
    for (const reference::Etape& e : reference::kEtapes) {
        const QString cherche = QString::fromUtf8(e.cherche);
        // Takes every beginning and every end of the text: "&lt;" gives "&", "&l", "&lt", "&lt;",
        // then "&lt;", "lt;", "t;" and ";". Two pieces drawn in a row can thus complete an entity
        // or just miss it.
        for (qsizetype i = 0; i < cherche.size(); ++i) {
            morceaux.append(cherche.left(i + 1));
            morceaux.append(cherche.mid(i));
        }
        morceaux.append(cherche.toUpper());
    }
    // The last two are the halves of a surrogate pair, so random texts may hold them alone or
    // joined.
    for (const char16_t c : {u'&',
                             u'#',
                             u';',
                             u' ',
                             u'\n',
                             u'\f',
                             u'\r',
                             u'>',
                             u'<',
                             u'0',
                             u'2',
                             u'3',
                             u'8',
                             u'9',
                             u'x',
                             u'E',
                             u'é',
                             char16_t(0x212A),
                             char16_t(0x017F),
                             char16_t(0x0130),
                             char16_t(0x212B),
                             char16_t(0xD801),
                             char16_t(0xDC00)})
        morceaux.append(QString(QChar(c)));
    // Without this, shared beginnings such as "&" and "&#", added once per row, would be drawn far
    // more often than the rest.
    morceaux.removeDuplicates();

    // The seed is fixed so that a failing text comes up again on the next run.
    std::mt19937 alea(20261231);
    // Draws from 0 to borne - 1, so borne must be at least 1.
    const auto tirer = [&](qsizetype borne) {
        return qsizetype(std::uniform_int_distribution<qsizetype>(0, borne - 1)(alea));
    };
    for (int essai = 0; essai < 20000; ++essai) {
        QString texte;
        // Texts have 1 to 24 pieces, and one in a hundred may have up to 400, to reach long inputs
        // without slowing every round.
        const qsizetype nombre = 1 + tirer(essai % 100 == 0 ? 400 : 24);
        for (qsizetype i = 0; i < nombre; ++i) {
            QString morceau = morceaux[tirer(morceaux.size())];
            if (tirer(4) == 0)
                morceau = morceau.toUpper();
            // Only a lower-case "s" is replaced, so this does nothing to a piece just put in upper
            // case.
            if (tirer(4) == 0)
                morceau.replace(u's', QChar(0x017F));
            // The + 1 lets the form feed land after the last character as well.
            if (tirer(6) == 0)
                morceau.insert(tirer(morceau.size() + 1), u'\f');
            texte += morceau;
        }
        // Stops at the first difference, since later rounds would mostly repeat it.
        ASSERT_EQ(TransformeAccents(texte), reference::TransformeAccents(texte)) << texte.toStdString();
    }
}

TEST(LocateEncodingTest, FindsByInternetNameElseUtf8) {
    // Case is ignored, but nothing else is: the alias "latin1" and a name with a leading space
    // both fall back to UTF-8. Nom() gives the name in its usual case, not as it was typed.
    const struct {
        const char* nom;
        const char* attendu;
    } cas[] = {
        {"UTF-8", "UTF-8"},           {"utf-8", "UTF-8"},  {"ISO-8859-1", "ISO-8859-1"},
        {"iso-8859-1", "ISO-8859-1"}, {"latin1", "UTF-8"}, {" ISO-8859-1", "UTF-8"},
        {"no-such-set", "UTF-8"},     {"", "UTF-8"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(LocateEncoding(QLatin1String(c.nom)).Nom(), QLatin1String(c.attendu)) << c.nom;
}

TEST(LocateEncodingTest, DecodesWithTheEncodingFound) {
    const QByteArray latin1("\xe9t\xe9", 3);
    EXPECT_EQ(LocateEncoding(QStringLiteral("ISO-8859-1")).Decoder(latin1), QStringLiteral("été"));
    // An unknown name still gives a working decoder: the two bytes are read as UTF-8 and make one
    // letter.
    EXPECT_EQ(LocateEncoding(QStringLiteral("nothing")).Decoder(QByteArray("\xc3\xa9")), QStringLiteral("é"));
    // Checked first, so that an encoding absent from the list is told as such and not as a wrong
    // character below.
    ASSERT_TRUE(EncodagesConnus().contains(QStringLiteral("windows-1252")));
    // Byte 0x80 is the euro sign in windows-1252 but a control character in ISO-8859-1 and invalid
    // alone in UTF-8, so neither could pass for it.
    EXPECT_EQ(LocateEncoding(QStringLiteral("Windows-1252")).Decoder(QByteArray("\x80")),
              QStringLiteral("€"));
}
