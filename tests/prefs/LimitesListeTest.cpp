/*
 * Runs tables of good and damaged values through the LimitesListe functions for font size, column
 * names and column widths. Values in range must come back unchanged, while others are clamped or
 * replaced by a default. Colonnes reports the positions it kept, and LargeursGardees takes such
 * positions to drop the matching widths.
 */
#include "prefs/LimitesListe.h"

#include <gtest/gtest.h>
#include <limits>

TEST(LimitesListe, TaillePolice) {
    // Sizes from 6 to 72 pass, and 5.9 and 73 move to the nearer bound. Zero, negatives and NaN
    // give 12 instead, but infinity is clamped to 72.
    const std::pair<double, double> cas[] = {
        {12, 12},
        {6, 6},
        {72, 72},
        {9.5, 9.5},
        {5.9, 6},
        {73, 72},
        {1e300, 72},
        {0, 12},
        {-1, 12},
        {std::numeric_limits<double>::quiet_NaN(), 12},
        {std::numeric_limits<double>::infinity(), 72},
    };
    for (const auto& [taille, attendu] : cas)
        EXPECT_EQ(LimitesListe::TaillePolice(taille), attendu) << taille;
}

TEST(LimitesListe, ColonnesQuiMontrentQuelqueChose) {
    QList<qsizetype> gardees;
    // A field named twice keeps both its columns; an empty name shows nothing.
    EXPECT_EQ(LimitesListe::Colonnes({"A", "", "B", "A", "C", "a"}, &gardees),
              (QStringList{"A", "B", "A", "C", "a"}));
    // Positions refer to the input list: index 1 was the empty name, so 1 is missing.
    EXPECT_EQ(gardees, (QList<qsizetype>{0, 2, 3, 4, 5}));
    QStringList beaucoup;
    for (int i = 0; i < 300; ++i)
        beaucoup << QString::number(i);
    EXPECT_EQ(LimitesListe::Colonnes(beaucoup).size(), LimitesListe::kMaxColonnes);
    EXPECT_EQ(LimitesListe::Colonnes({"TitreVF", "Genre"}), (QStringList{"TitreVF", "Genre"}));
}

TEST(LimitesListe, LireLargeur) {
    struct Cas {
        const char* expression;
        bool relative;
        double valeur;
    };
    // A plain width loses its sign and its fraction, so -90 gives 90 and 120.7 gives 120. 32001 is
    // capped at 32000, yet 1e300 falls back to 150. With a star, 5000000 is capped at 1000, while
    // 0 and 1e9 become 1.
    const Cas cas[] = {
        {"120", false, 120},     {" 200 ", false, 200},   {"-90", false, 90},       {"120.7", false, 120},
        {"32000", false, 32000}, {"32001", false, 32000}, {"1e300", false, 150},    {"inf", false, 150},
        {"nan", false, 150},     {"0x20", false, 150},    {"", false, 150},         {"0", false, 150},
        {"abc", false, 150},     {"*", true, 1},          {"3*", true, 3},          {" 2.5 *", true, 2.5},
        {"0*", true, 1},         {"1e9*", true, 1},       {"5000000*", true, 1000}, {"-2*", true, 2},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.expression);
        const LimitesListe::Largeur l = LimitesListe::LireLargeur(QString::fromUtf8(c.expression));
        EXPECT_EQ(l.relative, c.relative);
        EXPECT_EQ(l.valeur, c.valeur);
    }
}

TEST(LimitesListe, LargeursGardentCeQuiEstValide) {
    struct Cas {
        const char* largeurs;
        qsizetype colonnes;
        const char* attendu;
    };
    // The first number stands apart from the columns: "20,100,1*" for one column keeps two
    // entries, and for none keeps "20".
    const Cas cas[] = {
        {"", 3, ""},
        {"30, 200 ,-90, 100,100,100,80", 6, "30, 200 ,-90, 100,100,100,80"},
        {"20,100,1*", 2, "20,100,1*"},
        {"20,100,*", 2, "20,100,*"},
        {"20,100,1*", 1, "20,100"},
        {"20,100", 0, "20"},
        {"20,99999,1e300,x,,0", 5, "20,32000,150,150,150,150"},
        {"20,2000*,0*,x*", 3, "20,1000*,1*,1*"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.largeurs);
        const QString une = LimitesListe::Largeurs(QString::fromUtf8(c.largeurs), c.colonnes);
        EXPECT_EQ(une, QString::fromUtf8(c.attendu));
        EXPECT_EQ(LimitesListe::Largeurs(une, c.colonnes), une); // once in range, it stays as it is
    }
    // Position p takes entry p + 1, after the leading 20: 0 gives 1, 2 gives 3, and 5 has no
    // entry.
    EXPECT_EQ(LimitesListe::LargeursGardees("20,1,2,3,4", {0, 2, 5}), QStringLiteral("20,1,3"));
    EXPECT_EQ(LimitesListe::LargeursGardees("", {0}), QString());
}
