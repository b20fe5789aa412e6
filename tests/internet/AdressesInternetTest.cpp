/*
 * Checks that AdressesInternet::Lire takes a service address from the settings when the value is
 * an http or https address, and keeps the built-in default otherwise, for four services.
 */
#include "internet/AdressesInternet.h"
#include "support/ReglagesEssai.h"

#include <gtest/gtest.h>

TEST(AdressesInternet, SettingsReplaceTheServicesAddressesOnlyWithWebAddresses) {
    const AdressesInternet defaut;
    EXPECT_EQ(defaut.tmdbApi, u"https://api.themoviedb.org");
    const struct {
        const char* valeur;
        bool prise;
    } cas[] = {{"http://127.0.0.1:8080", true}, {"https://example.test/api", true},
               {"file:///etc", false},          {"ftp://127.0.0.1", false},
               {"127.0.0.1:80", false},         {"", false}};
    for (const auto& c : cas) {
        // Settings are built afresh for each case, so no value carries over. The same text goes
        // under four keys: the ftp case must leave `a.dvdfr` equal to `defaut.dvdfr`, and an empty
        // string counts as no setting.
        ReglagesEssai r;
        for (const QString& cle : {AdressesInternet::kCleDVDfr, AdressesInternet::kCleTMDbApi,
                                   AdressesInternet::kCleTMDbImages, AdressesInternet::kCleMovieCovers})
            r.globales[cle] = QString::fromUtf8(c.valeur);
        const AdressesInternet a = AdressesInternet::Lire(r);
        const QString attendu = QString::fromUtf8(c.valeur);
        EXPECT_EQ(a.dvdfr, c.prise ? attendu : defaut.dvdfr) << c.valeur;
        EXPECT_EQ(a.tmdbApi, c.prise ? attendu : defaut.tmdbApi) << c.valeur;
        EXPECT_EQ(a.tmdbImages, c.prise ? attendu : defaut.tmdbImages) << c.valeur;
        EXPECT_EQ(a.movieCovers, c.prise ? attendu : defaut.movieCovers) << c.valeur;
    }
}
