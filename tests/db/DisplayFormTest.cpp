/*
 * Runs the helpers of mrtDBDisplay over tables of texts and compares the answers with written-out
 * results. FormatField turns a stored column value into what the user reads, following the
 * settings. SortKey deals with the leading article, while the comparison helpers work on text
 * folded to lower case without accents, a ligature counting as two letters. The folded forms must
 * agree with one another, so the ligature titles go through both CompareFolded and CompareKey.
 */
#include "db/mrtDBDisplay.h"

#include <gtest/gtest.h>

TEST(DisplayForm, FormatFieldPerColumn) {
    mrtDisplaySettings euro;
    mrtDisplaySettings us;
    us.dateFormat = "MM/JJ/AAAA";
    us.decimalSeparator = ".";
    us.currency = "$";
    mrtDisplaySettings iso;
    iso.dateFormat = "AAAA-MM-JJ";
    mrtDisplaySettings other;
    // A date format outside the three used above: the table expects an empty text for a valid
    // date, not a fallback to another format.
    other.dateFormat = "JJ.MM.AAAA";
    mrtDisplaySettings moved;
    moved.articlesAtEnd = true;
    mrtDisplaySettings bracketed = moved;
    bracketed.articlesMode = 2;

    struct Case {
        const char* column;
        const char* value;
        const mrtDisplaySettings* settings;
        const char* shown;
    };
    // Trailing spaces in the durations count, and an empty price reads as zero where an empty
    // duration leaves just the unit. In Realisateurs a CR LF pair gives one comma, but in
    // Commentaires two CRs give two spaces. With articles moved, "mépris" gains a capital although
    // it has no article.
    const Case cases[] = {
        {"EntreeDate", "2024-03-09", &euro, "09/03/2024"},
        {"EntreeDate", "2024-03-09 00:00:00", &euro, "09/03/2024"},
        {"SortieDate", "2024-03-09", &us, "03/09/2024"},
        {"DateEmprunt", "2024-03-09", &iso, "2024-03-09"},
        {"EntreeDate", "2024-03-09", &other, ""},
        {"EntreeDate", "0000-00-00", &euro, ""},
        {"EntreeDate", "0-00-00", &euro, ""},
        {"DateEmprunt", "", &euro, ""},
        {"EntreePrix", "12.5", &euro, "12,50 €"},
        {"SortiePrix", "12.5", &us, "12.50 $"},
        {"EntreePrix", "0", &euro, "0,00 €"},
        {"EntreePrix", "", &euro, "0,00 €"},
        {"Duree", "120", &euro, "120 mn "},
        {"Duree", "0", &euro, "0 mn "},
        {"Duree", "", &euro, " mn "},
        {"Acteurs", "A\rB\rC", &euro, "A, B, C"},
        {"Realisateurs", "A\nB\r\nC", &euro, "A, B, C"}, // stored line feeds end a line too
        {"Synopsis", "Un.\rDeux.", &euro, "Un. Deux."},
        {"Commentaires", "a\r\rb", &euro, "a  b"},
        {"TitreVF", "Le Mépris", &moved, "Mépris, Le"},
        {"TitreVF", "Le Mépris", &bracketed, "Mépris (Le)"},
        {"TitreVF", "Le Mépris", &euro, "Le Mépris"},
        {"TitreVF", "mépris", &moved, "Mépris"},
        {"TitreVF", "mépris", &euro, "mépris"},
        {"TitreVO", "The Kid", &moved, "The Kid"},
        {"FilmVu", "OUI", &euro, "OUI"},
        {"Annee", "1999", &euro, "1999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.value);
        EXPECT_EQ(mrtDBDisplay::FormatField(c.column, QString::fromUtf8(c.value), *c.settings),
                  QString::fromUtf8(c.shown));
    }
}

TEST(DisplayForm, SortKeys) {
    mrtDisplaySettings without;
    without.sortWithoutArticles = true;
    // Removing the article leaves accent and capital alone; folding them is the work of
    // CompareKey.
    EXPECT_EQ(mrtDBDisplay::SortKey("L'Été", without), "Été");
    EXPECT_EQ(mrtDBDisplay::SortKey("L'Été", mrtDisplaySettings()), "L'Été");
    // Case and Latin accents do not change the order.
    EXPECT_LT(mrtDBDisplay::CompareKey("école"), mrtDBDisplay::CompareKey("Effet"));
    // É is U+00C9 and z is U+007A, so comparing raw character codes would put "Élan" last.
    EXPECT_LT(mrtDBDisplay::CompareKey("Élan"), mrtDBDisplay::CompareKey("zèbre"));
    EXPECT_EQ(mrtDBDisplay::CompareKey("ÇA"), mrtDBDisplay::CompareKey("ça"));
    // So do the accents of the other Latin alphabets: Czech, Hungarian, Polish...
    const std::pair<const char*, const char*> avantApres[] = {
        {"Šakalí léta", "Tenkrát"}, {"Łódź", "Mazurek"}, {"Őrület", "Pál"},
        {"Ďábel", "Ezop"},          {"Đavo", "Ezop"},    {"Ấn tượng", "Bạn"},
        {"Ở nhà", "Phở"},           {"Ẅales", "Xavier"}, {"ırmak kıyısı", "Jale"}};
    for (const auto& [avant, apres] : avantApres) {
        EXPECT_LT(mrtDBDisplay::CompareFolded(QString::fromUtf8(avant), QString::fromUtf8(apres)), 0)
            << avant;
        // A lower bound as well: a title folded to nothing would satisfy the check above but fails
        // here.
        EXPECT_GT(mrtDBDisplay::CompareFolded(QString::fromUtf8(avant), QStringLiteral("abc")), 0) << avant;
    }
    EXPECT_EQ(mrtDBDisplay::CompareFolded(QStringLiteral("ČEŠTINA"), QStringLiteral("cestina")), 0);
    EXPECT_EQ(mrtDBDisplay::CompareFolded(QString::fromUtf8("TIẾNG VIỆT"), QStringLiteral("tieng viet")), 0);
}

// The ligatures and ß sort as the two letters they stand for, as the printed lists' collation does, and
// type-ahead finds them from those letters.
TEST(DisplayForm, LesLigaturesSontDeuxLettres) {
    const std::pair<const char*, const char*> avantApres[] = {
        {"Cœur de pirate", "Coeur fidèle"},
        {"Coeur de pirate", "Cœur fidèle"},
        {"Œdipe roi", "Oedipus"},
        {"Cæsar", "Caf"},
        {"Straße", "Strasz"},
        {"Cod", "Cœur"},
        {"Maße", "Mast"},
        {"Œ", "Oe "},
    };
    for (const auto& [avant, apres] : avantApres) {
        const QString a = QString::fromUtf8(avant), b = QString::fromUtf8(apres);
        EXPECT_LT(mrtDBDisplay::CompareFolded(a, b), 0) << avant << " / " << apres;
        // Swapping the arguments must flip the sign, so a ligature is spread out on whichever side
        // it stands. "Maße" against "Mast" is decided at the fourth letter of "masse", s before t.
        EXPECT_GT(mrtDBDisplay::CompareFolded(b, a), 0) << avant << " / " << apres;
        EXPECT_LT(mrtDBDisplay::CompareKey(a), mrtDBDisplay::CompareKey(b)) << avant;
    }
    EXPECT_EQ(mrtDBDisplay::CompareFolded(QString::fromUtf8("ŒUVRE"), QStringLiteral("oeuvre")), 0);
    EXPECT_EQ(mrtDBDisplay::CompareFolded(QString::fromUtf8("STRAẞE"), QString::fromUtf8("straße")), 0);
    EXPECT_EQ(mrtDBDisplay::CompareKey(QString::fromUtf8("Æon")), QStringLiteral("aeon"));
    struct Debut {
        const char* texte;
        const char* debut;
        bool commence;
    };
    // A prefix may stop in the middle of a ligature: "co" matches "Cœur" because œ is compared as
    // o then e. "Cœ" folds to three letters and so runs out before "coeur" does; an empty prefix
    // matches.
    const Debut debuts[] = {
        {"Cœur", "coe", true}, {"Cœur", "co", true},       {"Coeur", "cœ", true},  {"Cœur", "cœu", true},
        {"Cœur", "cu", false}, {"Straße", "strass", true}, {"Cœ", "coeur", false}, {"été", "", true},
    };
    for (const Debut& d : debuts)
        EXPECT_EQ(mrtDBDisplay::StartsFolded(QString::fromUtf8(d.texte), QString::fromUtf8(d.debut)),
                  d.commence)
            << d.texte << " / " << d.debut;
}

TEST(DisplayForm, FoldedWords) {
    // The first eight characters of the compare key, one byte each, the first the highest; a
    // character past Latin-1 is the byte 0xFF and nothing after it counts.
    const auto word = [](std::initializer_list<quint8> bytes) {
        quint64 w = 0;
        // Bytes go in from the top, at shifts 56, 48 and so on down to 0, so z, o, e gives
        // 0x7A6F650000000000 and unused places stay zero. A list may hold eight bytes at most; a
        // ninth would need a negative shift, which is undefined.
        int shift = 56;
        for (quint8 b : bytes) {
            w |= quint64(b) << shift;
            shift -= 8;
        }
        return w;
    };
    // An œ in the eighth place has room for its o alone. µ is U+00B5, within Latin-1, but case
    // folding makes it the Greek U+03BC, hence its 0xFF. The signs @, [, backquote and { sit just
    // outside the ASCII letters and must pass unchanged, and a null character takes a byte instead
    // of ending the text.
    const std::pair<QString, quint64> cases[] = {
        {"", 0},
        {"Zoé", word({'z', 'o', 'e'})},
        {"ABCDEFGHIJ", word({'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'})},
        {"@AZ[`az{", word({'@', 'a', 'z', '[', '`', 'a', 'z', '{'})},
        {"ÉTÉ À ÇA", word({'e', 't', 'e', ' ', 'a', ' ', 'c', 'a'})},
        {"Œuvre au noir", word({'o', 'e', 'u', 'v', 'r', 'e', ' ', 'a'})},
        {"Cæsar", word({'c', 'a', 'e', 's', 'a', 'r'})},
        {"Straße", word({'s', 't', 'r', 'a', 's', 's', 'e'})},
        {"abcdefgœ", word({'a', 'b', 'c', 'd', 'e', 'f', 'g', 'o'})},
        {"Aµb cdéfgh", word({'a', 0xFF})},
        {"abcdefgµ", word({'a', 'b', 'c', 'd', 'e', 'f', 'g', 0xFF})},
        {"abΩcdefgh", word({'a', 'b', 0xFF})},
        {"Чапаев", word({0xFF})},
        {"Šťastný", word({'s', 't', 'a', 's', 't', 'n', 'y'})},
        {QStringLiteral("ab") + QChar(0) + QStringLiteral("cdefgh"),
         word({'a', 'b', 0, 'c', 'd', 'e', 'f', 'g'})},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(mrtDBDisplay::FoldedWord(text), expected) << text.toStdString();
}
