/*
 * Checks that the film list's display settings come from the active profile of the preference
 * store and fall back to defaults for what that profile does not hold. The tests share the store
 * reached through MPref2::Etat(), so each one empties it, names "Films" as the profile to use,
 * fills it in, and empties it again at the end. The settings read are compared directly, or
 * through the price text that FormatField makes with them.
 */
#include "filmlist/FilmListPreferences.h"

#include "db/mrtDBDisplay.h"
#include "prefs/MPref2.h"

#include <gtest/gtest.h>

#include <optional>

TEST(FilmListPreferences, ReadsTheActiveProfileWithDefaults) {
    PreferencesStore& store = MPref2::Etat();
    store.ClearProfils();
    store.ClearGlobals();
    store.SetGlobalValue("profil_defaut", "Films");
    // The profile exists but holds no key, so the settings read next are the defaults alone.
    store.PutProfil("Films", PrefValues());

    const mrtDisplaySettings defaults = FilmListPreferences::DisplaySettings();
    EXPECT_EQ(defaults.dateFormat, "JJ/MM/AAAA");
    EXPECT_EQ(defaults.decimalSeparator, ",");
    EXPECT_EQ(defaults.currency, "€");
    EXPECT_FALSE(defaults.articlesAtEnd);
    EXPECT_EQ(defaults.articlesMode, 1);
    EXPECT_FALSE(defaults.sortWithoutArticles);
    EXPECT_FALSE(FilmListPreferences::IncludeOut());

    store.SetProfilValue("preferences_generales/format_dates", "AAAA-MM-JJ");
    store.SetProfilValue("preferences_generales/monnaie", "$");
    store.SetProfilValue("preferences_generales/articles_a_la_fin", true);
    store.SetProfilValue("preferences_generales/articles_a_la_fin_mode", 2);
    store.SetProfilValue("preferences_generales/tri_sans_articles", true);
    store.SetProfilValue("preferences_generales/afficher_sorties", true);
    const mrtDisplaySettings set = FilmListPreferences::DisplaySettings();
    EXPECT_EQ(set.dateFormat, "AAAA-MM-JJ");
    EXPECT_EQ(set.currency, "$");
    EXPECT_TRUE(set.articlesAtEnd);
    EXPECT_EQ(set.articlesMode, 2);
    EXPECT_TRUE(set.sortWithoutArticles);
    EXPECT_TRUE(FilmListPreferences::IncludeOut());
    store.ClearProfils();
    store.ClearGlobals();
}

TEST(FilmListPreferences, ACurrencyStoredEmptyShowsPricesWithoutASign) {
    PreferencesStore& store = MPref2::Etat();
    // `stockee` keeps two states apart: nullopt means that the key is not written at all, an empty
    // string that it is written with nothing in it.
    struct Cas {
        const char* nom;
        std::optional<QString> stockee;
        QString monnaie;
        QString cellule;
    };
    // The price "12.5" gets two decimals, a comma, a space and the sign. With an empty sign the
    // space stays, hence "12,50 " with its trailing blank.
    const Cas cas[] = {
        {"absent", std::nullopt, QStringLiteral("€"), QStringLiteral("12,50 €")},
        {"empty", QString(), QString(), QStringLiteral("12,50 ")},
        {"dollar", QStringLiteral("$"), QStringLiteral("$"), QStringLiteral("12,50 $")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        store.ClearProfils();
        store.ClearGlobals();
        store.SetGlobalValue("profil_defaut", "Films");
        store.PutProfil("Films", PrefValues());
        if (c.stockee)
            store.SetProfilValue("preferences_generales/monnaie", *c.stockee);
        const mrtDisplaySettings s = FilmListPreferences::DisplaySettings();
        EXPECT_EQ(s.currency, c.monnaie);
        EXPECT_EQ(mrtDBDisplay::FormatField(QStringLiteral("EntreePrix"), QStringLiteral("12.5"), s),
                  c.cellule);
    }
    store.ClearProfils();
    store.ClearGlobals();
}
