#include "db/LikeSansCasse.h"

#include <gtest/gtest.h>

TEST(LikeSansCasse, MatchesWithoutRegardToCaseForEveryLetter) {
    struct Case {
        const char* motif;
        const char* texte;
        bool attendu;
    };
    const Case cases[] = {
        {"%matrix%", "The Matrix", true},
        {"%élise%", "Élise", true},
        {"ÉTÉ", "été", true},
        {"матрица", "Матрица", true},
        {"%σοφία%", "ΣΟΦΊΑ", true},
        {"%ÇA%", "Comme ça", true},
        // Accents still count, as a stored text is compared on SQLite.
        {"ete", "été", false},
        {"%e%", "É", false},
        // "_" is one character, however many bytes it takes.
        {"Pr_t_", "Prêté", true},
        {"_", "🎬", true},
        {"__", "🎬", false},
        {"%🎬%", "Un 🎬 film", true},
        {"Film _", "Film 𠀋", true},
        // "%" takes any run, the empty one too, and gives back what a later part needs.
        {"%", "", true},
        {"", "", true},
        {"", "x", false},
        {"a%b%c", "aXbYbZc", true},
        {"a%b%c", "aXbYbZ", false},
        {"%ab", "aab", true},
        {"%a%a%a%b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false},
        {"L'%", "l'été meurtrier", true},
        // Letters outside ASCII that fold to an ASCII one, after a run that the search skips eight bytes at a
        // time.
        {"%st%", "Une longue nuit au caſtle", true},
        {"%kelvin%", "Vingt mille degrés \u212Aelvin", true},
        {"%r%", "Une longue nuit ſans \u212A", false},
        // The Turkish dotted capital and dotless small i meet i and I, as their language pairs them.
        {"istanbul%", "İSTANBUL HATIRASI", true},
        {"İstanbul%", "istanbul'da bir gün", true},
        {"%IRMAK%", "ırmak kıyısı", true},
        {"ırmak%", "Istanbul Irmak", false},
        {"%ırmak%", "Istanbul Irmak", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LikeSansCasse::Correspond(c.motif, c.texte), c.attendu) << c.motif << " ~ " << c.texte;
}

TEST(LikeSansCasse, TheEscapeCharacterMakesWildcardsPlain) {
    EXPECT_TRUE(LikeSansCasse::Correspond("50!%", "50%", U'!'));
    EXPECT_FALSE(LikeSansCasse::Correspond("50!%", "500", U'!'));
    EXPECT_TRUE(LikeSansCasse::Correspond("du!_%", "du_rêve", U'!'));
    EXPECT_FALSE(LikeSansCasse::Correspond("du!_%", "dur", U'!'));
    EXPECT_TRUE(LikeSansCasse::Correspond("a!!b", "a!B", U'!'));
    // An escape at the motif's end escapes nothing: no text matches.
    EXPECT_FALSE(LikeSansCasse::Correspond("a!", "a", U'!'));
    EXPECT_FALSE(LikeSansCasse::Correspond("a!", "a!", U'!'));
    // Without an escape character "!" is plain.
    EXPECT_TRUE(LikeSansCasse::Correspond("a!", "a!"));
}

TEST(LikeSansCasse, BytesThatAreNoUtf8AreTakenOneByOne) {
    EXPECT_TRUE(LikeSansCasse::Correspond("_b", "\xff"
                                                "b"));
    EXPECT_TRUE(LikeSansCasse::Correspond("%\xc3", "x\xc3"));
    EXPECT_FALSE(LikeSansCasse::Correspond("x", "\xe2\x82"));
    // A lone byte is no character: "Ã" (C3 83) does not match the byte C3 alone.
    EXPECT_FALSE(LikeSansCasse::Correspond("\xc3\x83", "\xc3"));
    EXPECT_TRUE(LikeSansCasse::Correspond("__", "\xe2\x82"));
}
