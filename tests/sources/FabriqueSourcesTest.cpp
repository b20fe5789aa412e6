/*
 * Checks which reader CreerLecteurIntegre gives for a site name, which detail key that reader
 * makes from a found row, and that the French texts are complete. Readers are told apart by their
 * dynamic type, while the texts are read with the language forced to French.
 */
#include "sources/FabriqueSources.h"

#include "sources/LecteurDVDfr.h"
#include "sources/LecteurMovieCovers.h"
#include "sources/LecteurTMDb.h"
#include "sources/lsSourcesInternet.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

// The name must match as a whole: "#TMD" and "#DVDFR2" get no reader. Case does not count, as
// "#tmdb_en" shows, and "#TMDB" is accepted with or without a language suffix.
TEST(FabriqueSourcesTest, EachBuiltInSourceHasItsReader) {
    const struct {
        const char* site;
        const char* genre; // "" when none
    } cas[] = {
        {"#DVDFR", "dvdfr"},  {"#MOVIECOVERS", "moviecovers"},
        {"#TMDB_fr", "tmdb"}, {"#TMDB_zh", "tmdb"},
        {"#TMDB", "tmdb"},    {"#tmdb_en", "tmdb"},
        {"DVDfr.xml", ""},    {"", ""},
        {"#TMD", ""},         {"#DVDFR2", ""},
    };
    for (const auto& c : cas) {
        const auto lecteur = CreerLecteurIntegre(QLatin1String(c.site));
        // dynamic_cast on a null pointer gives null, so a site without a reader falls through to
        // "".
        const std::string genre = dynamic_cast<LecteurDVDfr*>(lecteur.get())         ? "dvdfr"
                                  : dynamic_cast<LecteurMovieCovers*>(lecteur.get()) ? "moviecovers"
                                  : dynamic_cast<LecteurTMDb*>(lecteur.get())        ? "tmdb"
                                                                                     : "";
        EXPECT_EQ(genre, c.genre) << c.site;
    }
}

// The MovieCovers key comes from the title, with the article in brackets moved to the front:
// "AMOUR (L')" gives "L'AMOUR".
TEST(FabriqueSourcesTest, DetailKeyIsTheRowsIdExceptForMovieCovers) {
    const TitreTrouve ligne{QStringLiteral("4321"), QStringLiteral("AMOUR (L')")};
    EXPECT_EQ(CreerLecteurIntegre(QStringLiteral("#DVDFR"))->CleDetail(ligne), QStringLiteral("4321"));
    EXPECT_EQ(CreerLecteurIntegre(QStringLiteral("#TMDB_fr"))->CleDetail(ligne), QStringLiteral("4321"));
    EXPECT_EQ(CreerLecteurIntegre(QStringLiteral("#MOVIECOVERS"))->CleDetail(ligne),
              QStringLiteral("L'AMOUR"));
}

TEST(FabriqueSourcesTest, FrenchResourcesTranslateEveryText) {
    testsupport::ForcedLanguage fr(QStringLiteral("fr"));
    testsupport::ExpectTranslated(lsSourcesInternet::Entrees());
    // Every translation keeps the placeholders the program fills.
    EXPECT_TRUE(lsSourcesInternet::kLicenceDVDfr().contains(QLatin1String("%2")));
    EXPECT_TRUE(lsSourcesInternet::kLicenceDVDfr().contains(QLatin1String("%3")));
    EXPECT_TRUE(lsSourcesInternet::kTitresTrouves().contains(QLatin1String("%1")));
}
