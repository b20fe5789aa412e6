#include "scripts/TexteRecherche.h"

#include <gtest/gtest.h>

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
        if (c == 0xD7 || c == 0xF7 || c == 0xDF || c == 0xFF || c == 0xD0 || c == 0xF0)
            continue;
        EXPECT_EQ(RemoveAccents(lettre).toUpper(), RemoveAccents(lettre.toUpper())) << int(c);
    }
}

TEST(TransformeAccentsTest, DecodesInTheTableOrder) {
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
    for (const auto& c : cas)
        EXPECT_EQ(TransformeAccents(c.entree), c.attendu) << c.entree.left(60).toStdString();
}

TEST(LocateEncodingTest, FindsByInternetNameElseUtf8) {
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
    EXPECT_EQ(LocateEncoding(QStringLiteral("nothing")).Decoder(QByteArray("\xc3\xa9")), QStringLiteral("é"));
    ASSERT_TRUE(EncodagesConnus().contains(QStringLiteral("windows-1252")));
    EXPECT_EQ(LocateEncoding(QStringLiteral("Windows-1252")).Decoder(QByteArray("\x80")),
              QStringLiteral("€"));
}
