/*
 * Checks how a film's stored text turns into the label it is counted under, from band limits for
 * durations and prices to ratings, dates and yes/no values. Band functions give an index into the
 * matching label list, so both must keep the same order, highest band first. The last test covers
 * the English and French texts.
 */
#include "stats/TypesStatistiques.h"
#include "stats/TextesStatistiques.h"
#include "stats/lsStats.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace TypesStatistiques;

// Bracket numbers count from 1 for the highest, as laid out.
TEST(Tranches, DureesEtPrixTombentDansLeurBande) {
    const struct {
        double minutes;
        int tranche;
    } durees[] = {{0, 6}, {29, 6}, {29.9, 6}, {30, 5}, {119, 3}, {120, 2}, {149, 2}, {150, 1}, {400, 1}};
    // The functions count from 0, hence the + 1. A lower limit belongs to its own band: 29.9
    // minutes gives 6 and 30 gives 5.
    for (const auto& c : durees)
        EXPECT_EQ(TrancheDuree(c.minutes) + 1, c.tranche) << c.minutes;
    const struct {
        double prix;
        int tranche;
    } prix[] = {{0, 8}, {4.99, 8}, {5, 7}, {29.99, 3}, {30, 2}, {49.99, 2}, {50, 1}};
    for (const auto& c : prix)
        EXPECT_EQ(TranchePrix(c.prix) + 1, c.tranche) << c.prix;
}

TEST(Tranches, LibellesAvecLaMonnaie) {
    EXPECT_EQ(TranchesDuree(), QStringList({"More than 150mn", ">= 120mn and < 150mn", ">= 90mn and < 120mn",
                                            ">= 60mn and < 90mn", ">= 30mn and < 60mn", "Less than 30mn"}));
    const QStringList prix = TranchesPrix(QStringLiteral("€"));
    ASSERT_EQ(prix.size(), 8);
    EXPECT_EQ(prix.first(), QStringLiteral("More than 50 €"));
    EXPECT_EQ(prix[1], QStringLiteral(">= 30 € and < 50 €"));
    EXPECT_EQ(prix.last(), QStringLiteral("Less than 5 €"));
    // Without a currency the labels still match the films' labels.
    EXPECT_EQ(TranchesPrix(QString()).first(), QStringLiteral("More than 50 "));
}

TEST(TypesStatistiques, LibelleDUnFilm) {
    const QStringList duree = TranchesDuree();
    // Text that is no number counts as zero: "abc" becomes the rating "00" and "dégât" falls in
    // the shortest band. An empty genre becomes "(undefined)", but an empty Emprunteur stays
    // empty. Keys and yes/no values match whatever their case.
    const struct {
        const char* cle;
        const char* valeur;
        const char* libelle;
    } cas[] = {
        {"Genre", "Drame, Comédie", "Drame, Comédie"},
        {"Genre", "", "(undefined)"},
        {"Genre", " Drame  ", "Drame"},
        {"Genre", "   ", "(undefined)"},
        {"Emprunteur", "Alice ", "Alice"},
        {"Note", "7", "07"},
        {"Note", "10", "10"},
        {"Note", "abc", "00"},
        {"films VISIONNÉS", "oui", "Movies seen"},
        {"Films visionnés", "NON", "Movie not seen"},
        {"Films visionnés", "", "Movie not seen"},
        {"Date de l'entrée", "2009-05-12", "2009"},
        {"Date de la sortie", "0000-00-00", "0000"},
        {"Durée", "95", ">= 90mn and < 120mn"},
        {"Durée", "dégât", "Less than 30mn"},
        {"Emprunteur", "", ""},
    };
    for (const auto& c : cas) {
        const std::optional<Type> type = Trouver(QString::fromUtf8(c.cle));
        // Stops the test here, since the next line dereferences the optional.
        ASSERT_TRUE(type) << c.cle;
        EXPECT_EQ(Libelle(*type, QString::fromUtf8(c.valeur), duree), QString::fromUtf8(c.libelle)) << c.cle;
    }
    EXPECT_FALSE(Trouver(QStringLiteral("PROFILS")));
    EXPECT_EQ(Tous().size(), 18);
}

TEST(TextesStats, AnglaisEtFrancais) {
    EXPECT_EQ(lsStats::Entrees().size(), 45);
    testsupport::ExpectTranslated(lsStats::Entrees() + TextesStatistiques::Entrees());
    // Pins the entry's position as well as its key, so inserting a text before it breaks this
    // check.
    EXPECT_EQ(lsStats::Entrees()[9].key, QStringLiteral("lsStats.kFilmsVisionnés"));
    // Named so that it lives to the end of the test; a temporary would be destroyed before the
    // French text is read.
    testsupport::ForcedLanguage fr(QStringLiteral("fr"));
    EXPECT_EQ(lsStats::kFilmsVisionnés(), QStringLiteral("Films visionnés"));
}
