/*
 * Runs the statistics, the purchase and sale totals and the size figures over real stored films,
 * and compares their texts with values worked out by hand or counted by the engine. The fixture
 * fills the collection through the storage fixture's connection and computes through a second one,
 * `stats`. Errors reach the tests through a reporting callback that collects them in `rapports`,
 * so a test can demand silence as well as an exact message. Tests on CalculsBase run on both
 * engines, those on CalculsSQLite on SQLite alone. The later tests also cut, lock or damage the
 * storage between two steps.
 */
#include "TcpRelay.h"
#include "VerrouSQLite.h"
#include "db/DbTestUtil.h"
#include "db/StorageFixture.h"
#include "support/TestSupport.h"

#include "stats/BaseStatistiques.h"
#include "stats/CalculAchatVente.h"
#include "stats/CalculStatistiques.h"
#include "stats/CalculVolumetrie.h"
#include "stats/Taches.h"

#include "core/TravailFond.h"
#include "db/mrtThreadConnection.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <QStringList>
#include <chrono>
#include <functional>
#include <thread>
#include <utility>

// The computations over a real collection, on SQLite and on the MariaDB server of the test run.
class CalculsBase : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        // A skip or a failed assertion in the base SetUp returns only from that function, so it
        // has to be looked at here before `db` is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The computations read through a connection of their own, as the window's jobs do.
        stats = std::make_unique<BaseStatistiques>();
        // The false keeps Qt from opening the connection; the handle serves to read the name of
        // the database the fixture created.
        const QSqlDatabase d = QSqlDatabase::database(db->ConnectionName(), false);
        if (mysql()) {
            const auto serveur = testsupport::mysqlServer();
            ASSERT_TRUE(serveur);
            stats->ConnectDatabase(QStringLiteral("MySQL"), {}, serveur->host, serveur->port,
                                   d.databaseName(), serveur->user, serveur->password, prefix);
        } else {
            stats->ConnectDatabase(QStringLiteral("LocalSQL"), d.databaseName(), {}, 0, {}, {}, {}, {});
        }
        ASSERT_EQ(stats->errorCode(), 0) << stats->errorMessage().toStdString();
    }
    // The second connection is closed before the base class takes its storage down.
    void TearDown() override {
        stats.reset();
        StorageTest::TearDown();
    }

    // The stop flag stays false, so the computation runs to its end. `sortis` adds the films taken
    // out to the count, and `tri` asks for the sorted order.
    ResultatCategories compter(const QString& type, bool sortis = false, bool tri = false) {
        const std::atomic<bool> arret{false};
        return CalculStatistiques(*stats, {type, sortis, tri, QStringLiteral("€")}, arret, signaleur());
    }
    std::optional<TextesAchatVente> totaux() {
        return CalculAchatVente(*stats, FormatMonnaie(), signaleur());
    }
    // Keeps a report as "title | detail", where the detail loses everything up to its first
    // carriage return: "a\rb" is kept as "b". A detail without a carriage return leaves nothing
    // after the bar.
    Signaleur signaleur() {
        return [this](qint64, const QString& titre, const QString& detail) {
            rapports << titre + QStringLiteral(" | ") + detail.section(QChar(13), 1);
        };
    }
    // Flattens a result to texts such as "Drame=3", in the order of the entries, so that one
    // comparison checks labels, counts and order.
    static QStringList libelles(const ResultatCategories& r) {
        QStringList l;
        for (const EntreeCategorie& e : r.entrees)
            l << e.libelle + u'=' + QString::number(e.compte);
        return l;
    }

    std::unique_ptr<BaseStatistiques> stats;
    QStringList rapports;
};

INSTANTIATE_TEST_SUITE_P(Moteurs, CalculsBase, ::testing::Values(Engine::SQLite, Engine::MySQL),
                         [](const auto& i) { return EngineName(i).toStdString(); });

TEST_P(CalculsBase, ComptesEgauxAuxComptesDuMoteur) {
    const char* genres[] = {"Drame", "Comédie", "Drame", "Policier", "Drame", "Comédie", ""};
    for (const char* g : genres)
        AddFilm({{"Genre", QString::fromUtf8(g)}});
    // This ninth-hour film is taken out: it must be missing from the first count and raise Drame
    // from 3 to 4 in the second.
    AddFilm({{"Genre", "Drame"}, {"Sortie", "OUI"}});

    const ResultatCategories sans = compter(QStringLiteral("Genre"));
    for (const EntreeCategorie& e : sans.entrees) {
        // Films with an empty genre are shown under "(undefined)", so the label is turned back
        // into the stored value before the engine is asked for its own count.
        const QString valeur = e.libelle == QLatin1String("(undefined)") ? QStringLiteral("") : e.libelle;
        EXPECT_EQ(e.compte, CountRows(QStringLiteral("films"),
                                      QStringLiteral("Genre = ? AND Sortie <> 'OUI'"), {valeur}))
            << e.libelle.toStdString();
    }
    EXPECT_EQ(libelles(sans), QStringList({"Drame=3", "Comédie=2", "Policier=1", "(undefined)=1"}));
    EXPECT_EQ(libelles(compter(QStringLiteral("Genre"), true)).first(), QStringLiteral("Drame=4"));
    EXPECT_TRUE(rapports.isEmpty()) << rapports.join(u'\n').toStdString();
}

// The taken-out flag is "OUI" in any case of its letters, and nothing else: no flag (a column MariaDB
// keeps NOT NULL), another word, a space after it.
TEST_P(CalculsBase, LeDrapeauDeSortieEstOuiSansEgardALaCasse) {
    const struct {
        const char* genre;
        QVariant sortie;
        bool sorti;
    } films[] = {
        {"Aucun", QVariant(), false}, {"Vide", QStringLiteral(""), false}, {"Non", "NON", false},
        {"Majuscules", "OUI", true},  {"Minuscules", "oui", true},         {"Mixte", "Oui", true},
        {"Espace", "OUI ", false},    {"Plus long", "OUIE", false},
    };
    // Each film has a genre of its own, so a wrong reading of the flag shows as one missing or
    // extra label that names the case.
    QStringList gardes, sortis;
    for (const auto& f : films) {
        if (mysql() && f.sortie.isNull())
            continue;
        AddFilm({{"Genre", QString::fromUtf8(f.genre)}, {"Sortie", f.sortie}});
        (f.sorti ? sortis : gardes) << QString::fromUtf8(f.genre) + QStringLiteral("=1");
    }
    QStringList lus = libelles(compter(QStringLiteral("Genre")));
    // All the counts are 1, so both lists are sorted and the order among equals does not matter.
    lus.sort();
    gardes.sort();
    EXPECT_EQ(lus, gardes);
    // A chart of taken-out films counts only those, whether or not the others are asked for.
    for (bool tous : {false, true}) {
        // No film here has a SortieType, so the three films out (OUI, oui, Oui) fall together
        // under "(undefined)".
        lus = libelles(compter(QStringLiteral("Type de la sortie"), tous));
        EXPECT_EQ(lus, QStringList({"(undefined)=" + QString::number(sortis.size())})) << tous;
    }
    EXPECT_TRUE(rapports.isEmpty()) << rapports.join(u'\n').toStdString();
}

TEST_P(CalculsBase, LesTypesDeSortieNeComptentQueLesFilmsSortis) {
    AddFilm({{"SortieType", "Vente"}, {"Sortie", "OUI"}, {"SortieDate", "2020-03-01"}, {"SortiePrix", 12.5}});
    AddFilm({{"SortieType", "Don"}, {"Sortie", "oui"}, {"SortieDate", "2021-01-01"}});
    // This film has a type of sale but is not out, so Vente must stay at 1 below, even when all
    // films are asked for.
    AddFilm({{"SortieType", "Vente"}});
    for (bool sortis : {false, true}) {
        EXPECT_EQ(libelles(compter(QStringLiteral("Type de la sortie"), sortis)),
                  QStringList({"Vente=1", "Don=1"}));
        // Dates are grouped by their year, and the sorted order puts the later year first.
        EXPECT_EQ(libelles(compter(QStringLiteral("Date de la sortie"), sortis, true)),
                  QStringList({"2021=1", "2020=1"}));
    }
    // Ranges are listed even when empty, so the third is picked by its place; 12.5 falls between
    // 10 and 15.
    EXPECT_EQ(libelles(compter(QStringLiteral("Tranche de prix de la sortie"))).mid(2, 1),
              QStringList{">= 10 € and < 15 €=1"});
}

TEST_P(CalculsBase, EmprunteursComptesParPretEnUneJointure) {
    const qint64 a = AddFilm({});
    const qint64 b = AddFilm({});
    AddFilm({}); // never lent
    for (int k = 0; k < 3; ++k)
        AddLoan(a, QStringLiteral("Paul"), QStringLiteral("2020-01-0%1").arg(k + 1),
                QStringLiteral("2020-02-01"));
    // Differs from the three loans above only by the case of the name: it joins them, under the
    // spelling "Paul". Loans count whatever their return date holds.
    AddLoan(a, QStringLiteral("paul"), QStringLiteral("2021-01-01"), QStringLiteral("0000-00-00"));
    AddLoan(b, QStringLiteral("Marie"), QStringLiteral("2021-01-01"), QStringLiteral("0000-00-00"));
    const ResultatCategories r = compter(QStringLiteral("Emprunteur"));
    EXPECT_EQ(libelles(r), QStringList({"Paul=4", "Marie=1"}));
    // Paul has 4 of the 5 loans, hence 80. One film holds four of them, so the share would differ
    // if films were counted.
    EXPECT_DOUBLE_EQ(r.entrees[0].pourcentage, 80.0); // of the loans, not of the films
}

TEST_P(CalculsBase, DateDEntreeEtDureeParTranche) {
    AddFilm({{"EntreeDate", "2009-05-12"}, {"Duree", 95}});
    AddFilm({{"EntreeDate", "0000-00-00"}, {"Duree", 150}});
    // A zero date is not dropped: it makes a group of its own, "0000".
    EXPECT_EQ(libelles(compter(QStringLiteral("Date de l'entrée"), false, true)),
              QStringList({"2009=1", "0000=1"}));
    // The first three ranges are skipped. A lower bound belongs to its range and an upper one does
    // not, so 150 goes to the last range and leaves the one before it at 0.
    EXPECT_EQ(libelles(compter(QStringLiteral("Durée"))).mid(3),
              QStringList({">= 90mn and < 120mn=1", ">= 120mn and < 150mn=0", "More than 150mn=1"}));
}

// What only an SQLite file can hold: MySQL columns refuse NULL notes and texts in number columns.
class CalculsSQLite : public CalculsBase {};
// A parameterised suite is instantiated by its own name, so the instances given to CalculsBase do
// not serve this derived one.
INSTANTIATE_TEST_SUITE_P(Moteurs, CalculsSQLite, ::testing::Values(Engine::SQLite),
                         [](const auto& i) { return EngineName(i).toStdString(); });

TEST_P(CalculsSQLite, UnFilmSansNoteResteDansLaCollection) {
    // The film has no Note, and that must not remove it from a chart on another column.
    AddFilm({{"Genre", "Drame"}, {"Note", QVariant()}});
    AddFilm({{"Genre", "Drame"}, {"Note", 7}});
    EXPECT_EQ(libelles(compter(QStringLiteral("Genre"))), QStringList{"Drame=2"});
}

TEST_P(CalculsBase, UneLectureEnEchecEstSignaleeSansDonnees) {
    // The table goes while `stats` stays connected, so the failure comes from the reading and not
    // from the connection.
    Exec(QStringLiteral("DROP TABLE ") + T(QStringLiteral("films")));
    EXPECT_EQ(compter(QStringLiteral("Genre")).nombreElement, 0);
    EXPECT_FALSE(totaux());
    // Two computations, two reports, each under its own title. The size is asserted because the
    // lines below index the list.
    ASSERT_EQ(rapports.size(), 2);
    EXPECT_TRUE(rapports[0].startsWith(QStringLiteral("SQL error | "))) << rapports[0].toStdString();
    EXPECT_TRUE(rapports[1].startsWith(QStringLiteral("Error connecting to the database | ")));
}

TEST_P(CalculsBase, TotauxDesAchatsEtDesVentes) {
    const TextesAchatVente vide = *totaux();
    EXPECT_EQ(vide.sTotalAchat, QStringLiteral("0,00 €"));
    EXPECT_EQ(vide.sCoutTotal, QStringLiteral("0,00 €"));
    EXPECT_EQ(vide.sTotalDVDAchetes, QStringLiteral("0"));
    // With no disc there is nothing to divide by: the averages say so, while the sums show zero.
    EXPECT_EQ(vide.sPrixMoyenAchat, QStringLiteral("(Not available)"));
    EXPECT_EQ(vide.sPrixMoyen, QStringLiteral("(Not available)"));

    // The price is that of the whole film, not of each disc: 30 for 3 discs gives an average of
    // 10.
    AddFilm({{"EntreePrix", 30}, {"NombreSupport", 3}});
    const TextesAchatVente un = *totaux();
    EXPECT_EQ(un.sTotalAchat, QStringLiteral("30,00 €"));
    EXPECT_EQ(un.sTotalDVDAchetes, QStringLiteral("3"));
    EXPECT_EQ(un.sPrixMoyenAchat, QStringLiteral("10,00 €"));
    EXPECT_EQ(un.sPrixMoyenVente, QStringLiteral("(Not available)"));
    EXPECT_EQ(un.sPrixMoyen, QStringLiteral("10,00 €"));

    // Sales above purchases; a float column keeps 29.99 only to the cent.
    AddFilm({{"EntreePrix", 4.75}, {"NombreSupport", 1}, {"Sortie", "oui"}, {"SortiePrix", 40}});
    const TextesAchatVente vente = *totaux();
    // Purchases are 30 + 4.75 = 34.75 and the sale is 40, so the cost is 34.75 - 40 = -5.25. The
    // discs left are 3 + 1 - 1 = 3.
    EXPECT_EQ(vente.sCoutTotal, QStringLiteral("-5,25 €"));
    EXPECT_EQ(vente.sNbDVDVendus, QStringLiteral("1"));
    EXPECT_EQ(vente.sNbDVDTotal, QStringLiteral("3"));
    EXPECT_EQ(vente.sPrixMoyenVente, QStringLiteral("40,00 €"));
    EXPECT_TRUE(rapports.isEmpty());
}

// Prices of more than two decimals, which the editor keeps: the totals are their sums, rounded once.
TEST_P(CalculsSQLite, LesTotauxSontLaSommeDesPrixArrondieUneFois) {
    for (int k = 0; k < 3; ++k)
        AddFilm({{"EntreePrix", 1.234}, {"NombreSupport", 1}, {"Sortie", "OUI"}, {"SortiePrix", 3.333}});
    const TextesAchatVente t = *totaux();
    // The purchases add up to 3.702 and the sales to 9.999, shown as 3,70 and 10,00. Rounding each
    // sale to 3.33 first would give 9,99. The cost is 3.702 - 9.999 = -6.297, shown as -6,30.
    EXPECT_EQ(t.sTotalAchat, QStringLiteral("3,70 €"));
    EXPECT_EQ(t.sPrixTotalVente, QStringLiteral("10,00 €"));
    EXPECT_EQ(t.sCoutTotal, QStringLiteral("-6,30 €"));
    EXPECT_EQ(t.sPrixMoyenVente, QStringLiteral("3,33 €"));
}

TEST_P(CalculsSQLite, UnFilmIllisibleSurDixEstSignaleEtLesNeufAutresComptes) {
    for (int k = 0; k < 9; ++k)
        AddFilm({{"EntreePrix", 10}, {"NombreSupport", 1}});
    // SQLite keeps a text that is no number as it stands, even in a number column.
    const qint64 abime = AddFilm({{"EntreePrix", "douze"}, {"NombreSupport", 1}});
    const TextesAchatVente t = *totaux();
    EXPECT_EQ(t.sTotalAchat, QStringLiteral("90,00 €"));
    // The unreadable film loses its disc as well as its price, so the number of discs and the sum
    // speak of the same nine films.
    EXPECT_EQ(t.sTotalDVDAchetes, QStringLiteral("9"));
    ASSERT_EQ(rapports.size(), 1);
    EXPECT_EQ(rapports[0],
              QStringLiteral("SQL error | Movie %1: the value of EntreePrix is not a number").arg(abime));
}

TEST_P(CalculsSQLite, LesPrixNonFinisOuIllisiblesNeComptentPasEtUnSeulRapport) {
    for (int k = 0; k < 5; ++k)
        AddFilm({{"EntreePrix", 10}, {"NombreSupport", 1}});
    // A missing price adds nothing to the sum but its disc counts, which makes the 6 discs
    // expected below: five films at 10 and this one.
    AddFilm({{"EntreePrix", QVariant()}, {"NombreSupport", 1}}); // no price: readable
    const qint64 infini = AddFilm({{"NombreSupport", 1}});
    // 1e400 is past the range of a double, so SQLite stores an infinity. The sale price is
    // infinite too, yet the sales must stay at 0,00.
    Exec("UPDATE " + T("films") + " SET EntreePrix = 1e400, SortiePrix = -1e400, Sortie = 'OUI' WHERE ID = ?",
         {infini});
    const qint64 texte = AddFilm({{"EntreePrix", "abc"}, {"NombreSupport", 1}});
    const qint64 vide = AddFilm({{"EntreePrix", ""}, {"NombreSupport", 1}});
    const TextesAchatVente t = *totaux();
    EXPECT_EQ(t.sTotalAchat, QStringLiteral("50,00 €"));
    EXPECT_EQ(t.sTotalDVDAchetes, QStringLiteral("6"));
    EXPECT_EQ(t.sPrixTotalVente, QStringLiteral("0,00 €"));
    EXPECT_EQ(t.sCoutTotal, QStringLiteral("50,00 €"));
    // The three films share a single report, one that names each of them; an empty text is
    // unreadable just as "abc" is, unlike a NULL.
    ASSERT_EQ(rapports.size(), 1);
    for (const qint64 film : {infini, texte, vide})
        EXPECT_TRUE(rapports[0].contains(
            QStringLiteral("Movie %1: the value of EntreePrix is not a number").arg(film)))
            << rapports[0].toStdString();
}

// A sale price is read only for a film taken out: a film kept counts its purchase whatever its unused sale
// price holds, and is not reported; a film out whose sale price is no number counts nowhere, and is.
TEST_P(CalculsSQLite, LePrixDeVenteNEstLuQuePourUnFilmSorti) {
    AddFilm({{"EntreePrix", 10}, {"NombreSupport", 1}, {"Sortie", "NON"}, {"SortiePrix", "abc"}});
    AddFilm({{"EntreePrix", 20}, {"NombreSupport", 1}, {"Sortie", "NON"}, {"SortiePrix", 0}});
    AddFilm({{"EntreePrix", 0.3}, {"NombreSupport", 1}, {"Sortie", "OUI"}, {"SortiePrix", 0.1}});
    const qint64 sortiIllisible =
        AddFilm({{"EntreePrix", 5}, {"NombreSupport", 1}, {"Sortie", "OUI"}, {"SortiePrix", "x"}});
    const TextesAchatVente t = *totaux();
    // The sum is 10 + 20 + 0.3 = 30.30, without the 5 of the last film, and the cost is 30.30 -
    // 0.10 = 30.20. The 3 discs include that of the film sold.
    EXPECT_EQ(t.sTotalAchat, QStringLiteral("30,30 €"));
    EXPECT_EQ(t.sTotalDVDAchetes, QStringLiteral("3"));
    EXPECT_EQ(t.sPrixTotalVente, QStringLiteral("0,10 €"));
    EXPECT_EQ(t.sCoutTotal, QStringLiteral("30,20 €"));
    ASSERT_EQ(rapports.size(), 1);
    // Splitting the detail into lines shows that the film kept with "abc" as sale price is not
    // named: the one line is about the film taken out.
    const QStringList lignes = rapports[0].section(QStringLiteral(" | "), 1).split(u'\n');
    EXPECT_EQ(
        lignes,
        QStringList{QStringLiteral("Movie %1: the value of SortiePrix is not a number").arg(sortiIllisible)});
}

// Numbers an SQLite file holds but the editor never writes (a price of 16 digits, a count past a MySQL
// column's) would overflow the sums: an infinite total shown as 0, or an engine error that lost every total.
TEST_P(CalculsSQLite, LesNombresTropGrandsPourLesSommesSontSignalesEtLesAutresComptes) {
    for (int k = 0; k < 5; ++k)
        AddFilm({{"EntreePrix", 10}, {"NombreSupport", 1}});
    // Each of these is a finite double, but two together make 2e308, past the largest one (about
    // 1.8e308).
    const qint64 a = AddFilm({{"EntreePrix", 1e308}, {"NombreSupport", 1}});
    const qint64 b = AddFilm({{"EntreePrix", 1e308}, {"NombreSupport", 1}});
    const qint64 c = AddFilm({{"EntreePrix", 10}, {"NombreSupport", 1}});
    // The largest signed 64-bit integer: adding one more disc to it would overflow.
    Exec("UPDATE " + T("films") + " SET NombreSupport = 9223372036854775807 WHERE ID = ?", {c});
    AddFilm({{"EntreePrix", 999999999999999.0}, {"NombreSupport", 1}}); // 15 digits: a price
    const std::optional<TextesAchatVente> lus = totaux();
    // Checked before it is read, because a computation that fails as a whole gives no value.
    ASSERT_TRUE(lus.has_value()) << rapports.join(u'\n').toStdString();
    const TextesAchatVente& t = *lus;
    // 999999999999999 plus five times 10 is 1000000000000049. The film with the huge disc count is
    // left out whole: its price of 10 would end the total in 59. The discs are 5 + 1 = 6.
    EXPECT_EQ(t.sTotalAchat, QStringLiteral("1000000000000049,00 €"));
    EXPECT_EQ(t.sTotalDVDAchetes, QStringLiteral("6"));
    ASSERT_EQ(rapports.size(), 1);
    EXPECT_TRUE(rapports[0].startsWith(QStringLiteral("SQL error | ")));
    for (const auto& [film, colonne] :
         {std::pair{a, "EntreePrix"}, std::pair{b, "EntreePrix"}, std::pair{c, "NombreSupport"}})
        EXPECT_TRUE(rapports[0].contains(
            QStringLiteral("Movie %1: the value of %2 is too large to be counted").arg(film).arg(colonne)))
            << rapports[0].toStdString();
}

// A report that names every unreadable film of a large collection would outgrow any screen.
TEST_P(CalculsSQLite, LeRapportNommeLesPremiersFilmsIllisiblesPuisLeNombreDesAutres) {
    AddFilm({{"EntreePrix", 10}, {"NombreSupport", 1}});
    QList<qint64> abimes;
    for (int k = 0; k < 20; ++k)
        abimes << AddFilm({{"EntreePrix", QStringLiteral("x%1").arg(k)}, {"NombreSupport", 1}});
    EXPECT_EQ(totaux()->sTotalAchat, QStringLiteral("10,00 €"));
    ASSERT_EQ(rapports.size(), 1);
    const QStringList lignes = rapports[0].section(QStringLiteral(" | "), 1).split(u'\n');
    // Fifteen films are named and one last line counts the rest: 20 - 15 = 5, so 16 lines in all.
    ASSERT_EQ(lignes.size(), 16) << rapports[0].toStdString();
    EXPECT_EQ(lignes[0], QStringLiteral("Movie %1: the value of EntreePrix is not a number").arg(abimes[0]));
    EXPECT_EQ(lignes[15], QStringLiteral("and 5 more movie(s)."));
}

TEST_P(CalculsBase, Volumetrie) {
    const qint64 f = AddFilm({});
    // 1536 bytes are one and a half times 1024, hence the "1,50 Kb" below.
    AddPoster(f, QByteArray(1536, 'x'));
    AddLoan(f, QStringLiteral("Paul"), QStringLiteral("2020-01-01"), QStringLiteral("2020-02-01"));
    AddLoan(f, QStringLiteral("Paul"), QStringLiteral("2021-01-01"), QStringLiteral("0000-00-00"));
    const QSqlDatabase d = QSqlDatabase::database(db->ConnectionName(), false);
    const TextesVolumetrie t = CalculVolumetrie(
        *db, mysql() ? QStringLiteral("MySQL") : QStringLiteral("LocalSQL"), d.databaseName());
    EXPECT_EQ(t.films, QStringLiteral("1 movie(s)"));
    EXPECT_EQ(t.affiches, QStringLiteral("1 poster(s)"));
    EXPECT_EQ(t.emprunts, QStringLiteral("2 lent(s)"));
    EXPECT_EQ(t.poidsAffiches, QStringLiteral("1,50 Kb"));
    const QStringList lignes = t.informations.split(u'\n');
    // MySQL gives a size for each table, then two empty lines and the total; an SQLite collection
    // is one file, so it has a single line, the size of that file.
    if (mysql()) {
        ASSERT_EQ(lignes.size(), 6);
        EXPECT_TRUE(lignes[0].startsWith(QStringLiteral("Movie size = ")));
        EXPECT_TRUE(lignes[2].contains(QStringLiteral("(Index size : ")));
        EXPECT_TRUE(lignes[3].isEmpty() && lignes[4].isEmpty());
        EXPECT_TRUE(lignes[5].startsWith(QStringLiteral("Total size = ")));
    } else {
        ASSERT_EQ(lignes.size(), 1);
        EXPECT_EQ(lignes[0],
                  QStringLiteral("File size = ") + TexteTaille(quint64(QFileInfo(d.databaseName()).size())));
    }
}

// A MySQL server that stopped gives no figure, never a collection counted 0: the measure says that the
// server cannot be reached, and the engine's words; an SQLite table that went says it could not be
// counted. In the interface's language.
TEST_P(CalculsBase, UneBaseInjoignableNeDonneAucunChiffre) {
    AddFilm({});
    // The relay stands between this connection and the server, so the link can be cut without
    // stopping the server that the other tests share.
    std::unique_ptr<TcpRelay> relais;
    mrtDatabase base;
    // Set before connecting, and short, so that the measure made after the cut does not wait long
    // to fail.
    base.SetMySQLTimeouts({2, 2, 2});
    const QSqlDatabase d = QSqlDatabase::database(db->ConnectionName(), false);
    if (mysql()) {
        const testsupport::MySqlServer serveur = *testsupport::mysqlServer();
        relais = std::make_unique<TcpRelay>(serveur.host, serveur.port);
        ASSERT_EQ(base.ConnectDatabase(QStringLiteral("MySQL"), {}, QStringLiteral("127.0.0.1"),
                                       relais->port(), d.databaseName(), serveur.user, serveur.password,
                                       prefix),
                  mrtDatabase::NoError)
            << base.errorMessage().toStdString();
    } else {
        ASSERT_EQ(base.ConnectDatabase(QStringLiteral("LocalSQL"), d.databaseName(), {}, 0, {}, {}, {}, {}),
                  mrtDatabase::NoError);
    }
    const QString type = mysql() ? QStringLiteral("MySQL") : QStringLiteral("LocalSQL");
    // The same call must succeed first, so that the empty figures below can only come from the
    // loss that follows.
    ASSERT_EQ(CalculVolumetrie(base, type, d.databaseName()).films, QStringLiteral("1 movie(s)"));
    // The server stops: nothing listens at its port any more.
    if (mysql())
        relais.reset();
    else
        Exec(QStringLiteral("DROP TABLE ") + T(QStringLiteral("films")));
    struct Cas {
        const char* langue;
        const char* debut;
    };
    const Cas cas[] = {
        {"en", "The database could not be counted: "},
        {"fr", "La base n'a pas pu être comptée : "},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.langue);
        // Held for one turn of the loop, so its language ends with the case it was set for.
        const testsupport::ForcedLanguage force(QString::fromUtf8(c.langue));
        const TextesVolumetrie t = CalculVolumetrie(base, type, d.databaseName());
        // An empty text is asked for, not "0 movie(s)": a figure of zero would read as an empty
        // collection.
        EXPECT_TRUE(t.films.isEmpty() && t.affiches.isEmpty() && t.emprunts.isEmpty() &&
                    t.poidsAffiches.isEmpty() && t.informations.isEmpty())
            << t.films.toStdString() << " / " << t.informations.toStdString();
        EXPECT_TRUE(t.erreur.startsWith(QString::fromUtf8(c.debut))) << t.erreur.toStdString();
        if (mysql()) {
            const QString injoignable = QString::fromUtf8(
                QByteArray(c.langue) == "en" ? "the MySQL server '127.0.0.1' cannot be reached."
                                             : "le serveur MySQL '127.0.0.1' est injoignable.");
            EXPECT_TRUE(t.erreur.contains(injoignable)) << t.erreur.toStdString();
            // The engine's own words follow.
            EXPECT_GT(t.erreur.size(), QString::fromUtf8(c.debut).size() + injoignable.size() + 2);
        }
    }
}

// A poster size another program wrote negative is a figure like any other: the counts are shown.
TEST_P(CalculsSQLite, UneTailleDAfficheNegativeNEmpecheAucunChiffre) {
    AddPoster(AddFilm({}), QByteArray(10, 'x'));
    // Written by SQL, after the poster was added with its real size.
    Exec("UPDATE " + T("affiches") + " SET Taille = -100");
    const QSqlDatabase d = QSqlDatabase::database(db->ConnectionName(), false);
    const TextesVolumetrie t = CalculVolumetrie(*db, QStringLiteral("LocalSQL"), d.databaseName());
    EXPECT_TRUE(t.erreur.isEmpty()) << t.erreur.toStdString();
    EXPECT_EQ(t.films, QStringLiteral("1 movie(s)"));
    EXPECT_EQ(t.affiches, QStringLiteral("1 poster(s)"));
}

// An SQLite file another program holds locked, even for reading: the size page, which the window opens on,
// waits out the lock once, not once per count, and says why nothing was counted.
TEST_P(CalculsSQLite, UnFichierVerrouilleNAttendQuUneFoisPourLaVolumetrie) {
    AddFilm({});
    const QSqlDatabase d = QSqlDatabase::database(db->ConnectionName(), false);
    // The connection is handed the address of this counter, so it must outlive the waits.
    int attentes = 0;
    dbtest::CompterAttentes(d, &attentes);
    // Taken only after the film is written and the counter set: the lock is on the file that `db`
    // itself uses, and it lasts until the end of the test.
    const dbtest::VerrouSQLite verrou(d.databaseName(), true);
    ASSERT_TRUE(verrou.Pris());
    const TextesVolumetrie t = CalculVolumetrie(*db, QStringLiteral("LocalSQL"), d.databaseName());
    // Films, posters and loans are separate figures, so a wait for each would bring this above 1.
    EXPECT_EQ(attentes, 1);
    EXPECT_TRUE(t.films.isEmpty()) << t.films.toStdString();
    EXPECT_TRUE(t.erreur.contains(QStringLiteral("locked"))) << t.erreur.toStdString();
    dbtest::AttendreCommeLePilote(d);
}

// The window's jobs keep their connection on the window's thread from one run to the next; the server
// may drop it in between (a restart, an idle link past its wait_timeout). The next run opens it again
// and shows what the first showed, without an error.
TEST_P(CalculsBase, UnLienPerduEntreDeuxTachesEstRouvert) {
    if (!mysql())
        GTEST_SKIP() << "a MySQL link only";
    // The films are chosen so that every page below has something to show: genres, a loan,
    // purchases and a sale.
    AddFilm({{"Genre", "Drame"}, {"EntreePrix", 10.0}, {"NombreSupport", 1}});
    const qint64 film = AddFilm({{"Genre", "Drame"}, {"EntreePrix", 20.0}, {"NombreSupport", 2}});
    AddFilm({{"Genre", "Policier"}, {"Sortie", "OUI"}, {"SortiePrix", 5.0}, {"NombreSupport", 1}});
    AddLoan(film, QStringLiteral("Marc"), QStringLiteral("2024-01-15"), QStringLiteral("2024-02-01"));
    const testsupport::MySqlServer serveur = *testsupport::mysqlServer();
    ParametresConnexion connexion;
    connexion.type = QStringLiteral("MySQL");
    connexion.hote = serveur.host;
    connexion.port = serveur.port;
    connexion.base = QSqlDatabase::database(db->ConnectionName(), false).databaseName();
    connexion.utilisateur = serveur.user;
    connexion.motDePasse = serveur.password;
    connexion.prefixe = prefix;

    TravailFond fenetre; // one thread for every job, as the window's
    // Demarrer receives a job that holds `corps` by reference; this is sound because Attendre
    // returns only when the job has ended. Each job thus runs on the worker thread but in step
    // with the test.
    const auto executer = [&fenetre](const std::function<void()>& corps) {
        fenetre.Demarrer([&corps](const std::atomic<bool>&) { corps(); });
        fenetre.Attendre();
    };
    const auto chart = [&](const char* type) {
        // `type` is copied into the returned function, while `connexion` is held by reference and
        // outlives it. The options include the films taken out.
        return [this, &connexion, type] {
            const std::atomic<bool> arret{false};
            const OptionsStatistiques options{QString::fromUtf8(type), true, false, QStringLiteral("€")};
            return libelles(TacheStatistiques(connexion, options, arret, signaleur()));
        };
    };
    const struct {
        const char* page;
        std::function<QStringList()> lire;
    } pages[] = {
        {"Genre", chart("Genre")},
        {"Emprunteur", chart("Emprunteur")},
        {"achats et ventes",
         [this, &connexion]() -> QStringList {
             const std::optional<TextesAchatVente> t =
                 TacheAchatVente(connexion, FormatMonnaie(), signaleur());
             if (!t)
                 return {};
             return {t->sTotalAchat, t->sTotalDVDAchetes, t->sPrixTotalVente, t->sNbDVDVendus};
         }},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.page);
        rapports.clear();
        QStringList avant, apres;
        executer([&] { avant = p.lire(); });
        // A page that failed gives an empty list, and two empty lists would compare equal below,
        // so the first run must show something.
        ASSERT_FALSE(avant.isEmpty());
        ASSERT_TRUE(rapports.isEmpty()) << rapports.join(u'\n').toStdString();

        // The server ends the worker's session, and it is gone before the next run.
        qint64 session = -1;
        // The id is asked for on the worker thread, since the connection to be cut is the one
        // mrtThreadConnection gives to that thread. If there is none, `session` stays at -1 and
        // the assertion after the job stops the test.
        executer([&] {
            const BaseStatistiques* base = mrtThreadConnection<BaseStatistiques>(connexion);
            if (!base)
                return;
            QSqlQuery q(QSqlDatabase::database(base->ConnectionName(), false));
            if (q.exec(QStringLiteral("SELECT CONNECTION_ID()")) && q.next())
                session = q.value(0).toLongLong();
        });
        ASSERT_GT(session, 0);
        // A connection of its own sends the KILL, so neither the worker's link nor the fixture's
        // is used to cut the session.
        dbtest::SideConnection admin(serveur.host, serveur.port, serveur.user, serveur.password, QString());
        QSqlQuery kill(admin.db());
        ASSERT_TRUE(kill.exec(QStringLiteral("KILL ") + QString::number(session)));
        const QString reste =
            QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = ?");
        // KILL may return before the session is gone, so its disappearance is polled, up to 500
        // times 10 ms, about 5 seconds. Starting the next run earlier could find the old link
        // still alive and prove nothing.
        for (int i = 0; i < 500 && admin.scalar(reste, {session}).toInt() != 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_EQ(admin.scalar(reste, {session}).toInt(), 0) << "the session was not killed";

        executer([&] { apres = p.lire(); });
        // Joined into one text so that a failure prints both runs in full.
        EXPECT_EQ(apres.join(u'|').toStdString(), avant.join(u'|').toStdString());
        EXPECT_TRUE(rapports.isEmpty()) << rapports.join(u'\n').toStdString();
    }
}

// Sizes in decimal units, two decimals cut, after a comma.
TEST(Volumetrie, TaillesDecimales) {
    // The unit changes at 1024 and again at 1024 times 1024, and MB is the last: 2147483648 gives
    // 2048,00 MB. The decimals are cut, not rounded: 38798 / 1024 = 37.888 shows as 37,88.
    const struct {
        quint64 octets;
        const char* texte;
    } cas[] = {{0, "0 byte(s)"},
               {1023, "1023 byte(s)"},
               {1024, "1,00 Kb"},
               {1536, "1,50 Kb"},
               {38798, "37,88 Kb"},
               {1048576, "1,00 MB"},
               {3 * 1048576 + 100 * 1024, "3,09 MB"},
               {2147483648ULL, "2048,00 MB"}};
    for (const auto& c : cas)
        EXPECT_EQ(TexteTaille(c.octets), QString::fromUtf8(c.texte)) << c.octets;
    // 528 Kb are 0.5156 of a MB, so 1,51 comes from the same cut. Only the first three lines, one
    // for each table, are compared here.
    EXPECT_EQ(LignesTaillesMySQL(1048576 + 528 * 1024, 96 * 1024, 3 * 1048576 + 100 * 1024, 16 * 1024, 0, 0)
                  .split(u'\n')
                  .mid(0, 3),
              QStringList({"Movie size = 1,51 MB (Index size : 96,00 Kb)",
                           "Poster size = 3,09 MB (Index size : 16,00 Kb)",
                           "Lent size = 0 byte(s) (Index size : 0 byte(s))"}));
}

// An SQLite count reads the engine's values straight, each distinct stored value once: it must give
// what counting every value as the Qt driver reads it gives, for every type and every kind of value.
TEST_P(CalculsSQLite, LectureDuMoteurEtLectureDuPiloteComptentPareil) {
    // Mixes what may part the two readings: case and accents, null against empty, repeated
    // numbers, texts that begin with digits, zero dates, and blobs, one of which is not UTF-8.
    const QVariantList valeurs{QStringLiteral("Drame"),
                               QStringLiteral("drame"),
                               QStringLiteral("DRAME"),
                               QStringLiteral("Été"),
                               QStringLiteral("été"),
                               QStringLiteral("日本"),
                               QString(),
                               QStringLiteral(""),
                               QVariant(),
                               95,
                               95,
                               0,
                               -3,
                               7.5,
                               7.5,
                               1e300,
                               QStringLiteral("1h30"),
                               QStringLiteral("120 mn"),
                               QStringLiteral("2009-05-12"),
                               QStringLiteral("0000-00-00"),
                               QStringLiteral("OUI"),
                               QStringLiteral("oui"),
                               QByteArray("Drame"),
                               QByteArray("\xE9t\xE9", 3)};
    const QStringList colonnes{"Genre",      "Annee",      "Pays",       "Note",   "Duree",
                               "EntreeDate", "EntreePrix", "SortiePrix", "FilmVu", "Sortie",
                               "SortieType", "SortieDate", "Support"};
    for (qsizetype i = 0; i < valeurs.size(); ++i) {
        QVariantMap film;
        // The step of 5 shares no factor with the 24 values, so over the 24 films every column
        // receives every value once, and one film never takes the same entry twice. The first film
        // has "Drame" in Genre and, 5 entries further, "日本" in Annee.
        for (qsizetype c = 0; c < colonnes.size(); ++c)
            film.insert(colonnes[c], valeurs[(i + c * 5) % valeurs.size()]);
        const qint64 id = AddFilm(film);
        // A borrower's name is never NULL.
        if (i % 3 == 0 && !valeurs[i].toString().isNull())
            AddLoan(id, valeurs[i].toString(), QStringLiteral("2020-01-01"), QStringLiteral("0000-00-00"));
    }
    // Bytes that are no UTF-8, stored as a text.
    Exec(
        QStringLiteral("UPDATE films SET Genre = CAST(X'C3E9FF41' AS TEXT) WHERE ID IN (SELECT ID FROM films "
                       "ORDER BY ID LIMIT 2)"));
    // Checks first that the direct reading gives a result on this connection at all, before the
    // comparison that is meant to test it.
    ASSERT_TRUE(stats->LireValeursSQLite(std::nullopt, true, [](sqlite3_stmt*) { return true; }).has_value());

    // The keys come from TypesStatistiques itself, so a type added there is compared too. The last
    // key belongs to no type, and both ways must agree on it as well.
    QStringList cles;
    for (const TypesStatistiques::Type& t : TypesStatistiques::Tous())
        cles << t.cle;
    cles << QStringLiteral("no such type");
    for (const QString& cle : std::as_const(cles)) {
        const std::optional<TypesStatistiques::Type> type = TypesStatistiques::Trouver(cle);
        for (const bool sortis : {false, true}) {
            for (const bool tri : {false, true}) {
                // The reference count: each value read through the Qt driver is added one at a
                // time, and the true returned by the callback asks for the next one.
                CompteurCategories pilote(type, QStringLiteral("€"));
                ASSERT_TRUE(stats->LireValeurs(type, sortis, [&](const QVariant& v) {
                    pilote.Ajouter(v);
                    return true;
                }));
                const ResultatCategories attendu = pilote.Resultat(tri);
                const ResultatCategories lu = compter(cle, sortis, tri);
                // The entries are compared with their order, for both settings of the sort, and
                // then the two counters that go with them.
                EXPECT_EQ(lu.entrees, attendu.entrees) << cle.toStdString() << ' ' << sortis << ' ' << tri;
                EXPECT_EQ(lu.nombreElement, attendu.nombreElement) << cle.toStdString();
                EXPECT_EQ(lu.compteurAutre, attendu.compteurAutre) << cle.toStdString();
            }
        }
    }
    EXPECT_TRUE(rapports.isEmpty()) << rapports.join(u'\n').toStdString();
}
