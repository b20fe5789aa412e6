/*
 * Checks the loan history from the database rows up to the window's second page.
 * HistoriquePrets::Lire reads and formats the loans, Tache does so on a worker thread with its own
 * connection, and WEmprunts starts that job, follows its progress and shows the sorted result. The
 * window tests wait for the Back button to be enabled again, which marks the end of a reading.
 * Tests built on the fixture run on both engines; the plain ones at the end need no database.
 */
#include "PretsFixture.h"

#include "core/lsCommuns.h"
#include "db/mrtDBLoanRows.h"
#include "emprunts/HistoriquePrets.h"
#include "emprunts/ModeleHistorique.h"
#include "emprunts/gui/WEmprunts.h"
#include "prefs/ReglagesPreferences.h"
#include "support/RapportEnregistre.h"
#include "support/SansFil.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QStackedWidget>
#include <QTest>

using Historique = PretsTest;

namespace {

// Flattens the four displayed columns so that a failure prints readable rows; the sort keys are
// left out and are checked separately.
QStringList Textes(const QList<LigneHistorique>& lignes) {
    QStringList t;
    for (const LigneHistorique& l : lignes)
        t << l.emprunteur + u'|' + l.titre + u'|' + l.dateEmprunt + u'|' + l.dateRetour;
    return t;
}

QStringList Textes(const ModeleHistorique& m) {
    return Textes(m.Lignes());
}

// A collection file that cannot be opened.
ParametresConnexion CollectionAbsente() {
    ParametresConnexion absent;
    absent.type = QStringLiteral("LocalSQL");
    absent.fichier = QStringLiteral("/nonexistent/folder/collection.data");
    return absent;
}

} // namespace

TEST_P(Historique, UnFilmPreteTroisFoisDonneTroisLignes) {
    const qint64 trois = Film("A", "Trois fois");
    // Never lent, so it must give no line at all.
    Film("B", "Jamais");
    const qint64 sorti = Film("C", "Sorti", true);
    AddLoan(trois, "Anne", "2023-01-05", "2023-02-01");
    AddLoan(trois, "Bob", "2023-03-05", "2023-03-20");
    Prete(trois, "Carl", "2024-01-31");
    AddLoan(sorti, "Dan", "2022-01-01", "2022-02-01");

    QList<LigneHistorique> lignes;
    // A result that converts to false means that the reading succeeded.
    ASSERT_FALSE(HistoriquePrets::Lire(*db, false, "JJ/MM/AAAA", lignes));
    EXPECT_EQ(Textes(lignes),
              (QStringList{"Anne|Trois fois|05/01/2023|01/02/2023", "Bob|Trois fois|05/03/2023|20/03/2023",
                           "Carl|Trois fois|31/01/2024|Lend"}));
    ASSERT_EQ(lignes.size(), 3);
    // The keys stay in year-month-day form whatever the display format, and a loan still running
    // gets the zero date as its key and "Lend" as its text.
    EXPECT_EQ(lignes[2].dateRetourCle, "0000-00-00");
    EXPECT_EQ(lignes[2].dateEmpruntCle, "2024-01-31");
    // The same list is passed again and ends with 4 rows, not 3 + 4: a reading replaces what the
    // list held.
    ASSERT_FALSE(HistoriquePrets::Lire(*db, true, "AAAA-MM-JJ", lignes));
    EXPECT_EQ(lignes.size(), 4);
    EXPECT_TRUE(Textes(lignes).contains("Dan|Sorti|2022-01-01|2022-02-01"));
}

TEST_P(Historique, ArreteeLaLectureNeRendRien) {
    const qint64 a = Film("A");
    for (int k = 0; k < 5; ++k)
        AddLoan(a, "Anne", "2023-01-01", "2023-01-02");
    const std::atomic<bool> arreter{true};
    std::atomic<qint64> lues{0};
    QList<LigneHistorique> lignes;
    // The flag is already set on entry, so not one row is read; being stopped is not reported as
    // an error.
    EXPECT_FALSE(HistoriquePrets::Lire(*db, false, "JJ/MM/AAAA", lignes, &arreter, &lues));
    EXPECT_TRUE(lignes.isEmpty());
    EXPECT_EQ(lues.load(), 0);
}

TEST_P(Historique, LaFenetreLitLHistoriqueEnFondPuisLeTrie) {
    const qint64 a = Film("A", "Zorro");
    const qint64 b = Film("B", "Alpha");
    AddLoan(a, "bob", "2023-05-01", "2023-05-02");
    AddLoan(b, "Bob", "2023-04-01", "2023-04-02");
    AddLoan(b, "anne", "2024-01-01", "2024-01-02");

    WEmprunts f(&hote);
    // Watches the model from here on and aborts on any inconsistent signal or index while the
    // history is filled.
    QAbstractItemModelTester testeur(f.Historique(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(f.STEtatHistorique()->text(), "0 line(s)");
    f.PBHistorique()->click();
    EXPECT_EQ(f.PagePanel1()->currentIndex(), 1);
    // Back is disabled during the reading; its return to enabled is what the waits in these tests
    // rely on.
    EXPECT_FALSE(f.PBRetour()->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.PBRetour()->isEnabled(); }, 10000));
    EXPECT_FALSE(f.HistoriqueEnCours());
    EXPECT_TRUE(f.ProgressBar1()->isHidden());
    EXPECT_EQ(f.STEtatHistorique()->text(), "3 line(s)");
    // Borrowers that differ by case only are ordered by lent date.
    EXPECT_EQ(Textes(*f.Historique()),
              (QStringList{"anne|Alpha|01/01/2024|02/01/2024", "Bob|Alpha|01/04/2023|02/04/2023",
                           "bob|Zorro|01/05/2023|02/05/2023"}));
    f.PBRetour()->click();
    EXPECT_EQ(f.PagePanel1()->currentIndex(), 0);
    EXPECT_TRUE(dialogues.isEmpty());
}

// The window's second display reads on the connection its first one opened, and sees what was lent
// in between; the connection closes with the window.
TEST_P(Historique, UnSecondAffichageGardeLaConnexion) {
    const qint64 a = Film("A", "Alpha");
    AddLoan(a, "Anne", "2023-01-01", "2023-01-02");
    // Counted before the window exists, so that the connection of its job shows up as exactly one
    // more.
    const qsizetype avant = QSqlDatabase::connectionNames().size();
    {
        WEmprunts f(&hote);
        for (const qsizetype lignes : {1, 2}) {
            f.PBHistorique()->click();
            ASSERT_TRUE(QTest::qWaitFor([&] { return f.PBRetour()->isEnabled(); }, 10000));
            EXPECT_EQ(f.Historique()->rowCount(), lignes);
            EXPECT_EQ(QSqlDatabase::connectionNames().size(), avant + 1);
            f.PBRetour()->click();
            // Added after the display has been checked, so the second pass must read again to find
            // 2 rows. The loan added by that second pass is never displayed.
            AddLoan(a, "Bob", "2023-02-01", "2023-02-02");
        }
    }
    EXPECT_EQ(QSqlDatabase::connectionNames().size(), avant);
    EXPECT_TRUE(dialogues.isEmpty());
}

TEST_P(Historique, UneConnexionImpossibleMontreUneErreurPuisUneListeVide) {
    // The profile now names a file in a folder that does not exist, so the job's own connection
    // fails to open. Back must still be enabled again, or the user would be stuck on the page.
    Reglage("database/type", "LocalSQL");
    Reglage("database/filename", "/nonexistent/folder/collection.data");
    WEmprunts f(&hote);
    f.PBHistorique()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.PBRetour()->isEnabled(); }, 10000));
    ASSERT_EQ(dialogues.size(), 1);
    EXPECT_TRUE(dialogues[0].contains("SQL error")) << dialogues[0].toStdString();
    EXPECT_EQ(f.STEtatHistorique()->text(), "0 line(s)");
    EXPECT_EQ(f.Historique()->rowCount(), 0);
}

TEST_P(Historique, AnnulerPendantLaLectureFermeSansMessage) {
    const qint64 a = Film("A");
    for (int k = 0; k < 50; ++k)
        AddLoan(a, "Anne", "2023-01-01", "2023-01-02");
    WEmprunts f(&hote);
    f.PBHistorique()->click();
    // The test does not run the event loop between the two clicks. Cancel must therefore have
    // ended the job by the time it returns, and no row may reach the model even if the reading was
    // quick.
    f.PBAnnuler1()->click();
    EXPECT_FALSE(f.HistoriqueEnCours());
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_EQ(f.Historique()->rowCount(), 0);
    EXPECT_TRUE(dialogues.isEmpty());
}

// The history job as the window's worker runs it: its rows on the worker's own connection, nothing
// once a stop is asked (before the first row or after one), and a profile that cannot be opened as
// its failure.
TEST_P(Historique, LaTacheLitSurLaConnexionDuFilEtSArreteALaDemande) {
    const qint64 a = Film("A", "Alpha");
    AddLoan(a, "Anne", "2023-01-01", "2023-01-02");
    AddLoan(a, "Bob", "2023-02-01", "2023-02-02");
    const ParametresConnexion profil = ParametresConnexion::DuProfil(ReglagesPreferences());
    const ParametresConnexion absent = CollectionAbsente();
    struct Cas {
        const char* nom;
        // Rows read before the stop is asked: 0 stops before the first one, -1 never stops.
        int arretApres;
        bool joignable;
        QStringList lignes;
        bool echec;
    };
    const Cas cas[] = {
        {"read", -1, true, {"Anne|Alpha|01/01/2023|02/01/2023", "Bob|Alpha|01/02/2023|02/02/2023"}, false},
        {"stopped before the first row", 0, true, {}, false},
        {"stopped after one row", 1, true, {}, false},
        {"no connection", -1, false, {}, true},
    };
    TravailFond fil;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        RapportEnregistre rapport;
        rapport.ArreterApres(c.arretApres);
        ResultatHistorique resultat;
        // The job writes into locals captured by reference, so Attendre has to come before they
        // are read and before the next case reuses the thread.
        fil.Demarrer([&](const std::atomic<bool>&) {
            resultat = HistoriquePrets::Tache(c.joignable ? profil : absent, {false, "JJ/MM/AAAA"}, rapport);
        });
        fil.Attendre();
        QStringList lignes = Textes(resultat.lignes);
        // Sorted on both sides, so the check does not depend on the order in which the job returns
        // its rows.
        lignes.sort();
        // With the stop after one row, that row is dropped as well: a stopped job returns nothing
        // rather than a partial history.
        EXPECT_EQ(lignes, c.lignes);
        EXPECT_EQ(resultat.erreur.has_value(), c.echec);
        if (c.echec) {
            EXPECT_TRUE(resultat.erreur->titre.contains("SQL error")) << resultat.erreur->titre.toStdString();
        }
        if (c.arretApres >= 0) {
            // Proves that the job looked at the stop request often enough to see it: at least once
            // for 0, at least twice for 1.
            EXPECT_GT(rapport.Regards(), c.arretApres);
        }
    }
}

// The job counts the films it reads, then follows the film whose loans it reads: films without loans
// count too, films taken out only when shown. A stopped job stays on its last film.
TEST_P(Historique, LaProgressionSuitLesFilms) {
    Film("A", "Jamais");
    const qint64 b = Film("B", "Deux fois");
    const qint64 c = Film("C", "Sorti", true);
    Film("D", "Jamais non plus");
    const qint64 e = Film("E", "Une fois");
    AddLoan(b, "Anne", "2023-01-01", "2023-01-02");
    AddLoan(b, "Bob", "2023-02-01", "2023-02-02");
    AddLoan(c, "Carl", "2023-03-01", "2023-03-02");
    AddLoan(e, "Dan", "2023-04-01", "2023-04-02");
    const ParametresConnexion profil = ParametresConnexion::DuProfil(ReglagesPreferences());
    const ParametresConnexion absent = CollectionAbsente();
    struct Cas {
        const char* nom;
        bool avecSortis;
        int arretApres; // rows read before the stop; -1: none
        bool joignable;
        qint64 maximum;
        qint64 valeur;
    };
    // Films come in the order A, B, C, D, E, with C taken out. Without C the maximum is 4; two
    // rows are both B's, and A counts although it has no loan, so the value is 2. With C shown the
    // maximum is 5, and the third row is C's, the third film.
    const Cas cas[] = {
        {"whole reading", false, -1, true, 4, 4},        {"stopped on B's second loan", false, 2, true, 4, 2},
        {"films taken out shown", true, -1, true, 5, 5}, {"stopped on C", true, 3, true, 5, 3},
        {"no connection", false, -1, false, 0, 0},
    };
    TravailFond fil;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        RapportEnregistre rapport;
        rapport.ArreterApres(c.arretApres);
        ProgressionHistorique progression;
        // Starting from 99 shows that the job sets both counters itself, down to 0 and 0 when it
        // cannot connect.
        progression.maximum = 99;
        progression.valeur = 99;
        fil.Demarrer([&](const std::atomic<bool>&) {
            HistoriquePrets::Tache(c.joignable ? profil : absent, {c.avecSortis, "JJ/MM/AAAA"}, rapport,
                                   &progression);
        });
        fil.Attendre();
        EXPECT_EQ(progression.maximum.load(), c.maximum);
        EXPECT_EQ(progression.valeur.load(), c.valeur);
    }
}

// While the job reads, the bar shows the number of films as its maximum and the films begun as its
// value, not a busy indicator; the reading is held back by a lock on the loans until the bar shows it.
TEST_P(Historique, LaBarreMontreLesFilmsPendantLaLecture) {
    if (!mysql())
        GTEST_SKIP() << "the reading is held back by a table lock of the server";
    for (const char* reference : {"A", "B", "C"})
        AddLoan(Film(reference), "Anne", "2023-01-01", "2023-01-02");
    WEmprunts f(&hote);
    f.show();
    // A first display opens the job's connection.
    QTest::mouseClick(f.PBHistorique(), Qt::LeftButton);
    // Waiting for this first reading to end leaves only the locked table to hold back the second
    // one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.PBRetour()->isEnabled(); }, 10000));
    QTest::mouseClick(f.PBRetour(), Qt::LeftButton);
    ASSERT_EQ(f.PagePanel1()->currentIndex(), 0);

    // Only the loans are locked: the job can still count the films, which sets the maximum to 3,
    // then waits on the loans of the first one. Until the unlock, this session may not use any
    // other table.
    Exec("LOCK TABLES " + T("emprunteurs") + " WRITE");
    QTest::mouseClick(f.PBHistorique(), Qt::LeftButton);
    EXPECT_TRUE(f.ProgressBar1()->isVisible());
    const bool montree = QTest::qWaitFor([&] { return f.ProgressBar1()->maximum() == 3; }, 20000);
    // The state is copied while the lock is held and checked after its release, so that no check
    // stands between the lock and its release.
    const int valeur = f.ProgressBar1()->value();
    const bool enCours = f.HistoriqueEnCours();
    Exec("UNLOCK TABLES");
    EXPECT_TRUE(montree) << "maximum " << f.ProgressBar1()->maximum();
    EXPECT_EQ(valeur, 0); // no film begun while its loans cannot be read
    EXPECT_TRUE(enCours);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.PBRetour()->isEnabled(); }, 10000));
    EXPECT_TRUE(f.ProgressBar1()->isHidden());
    EXPECT_EQ(f.STEtatHistorique()->text(), "3 line(s)");
    EXPECT_TRUE(dialogues.isEmpty()) << dialogues.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, Historique, ::testing::Values(Engine::SQLite, Engine::MySQL),
                         [](const auto& info) { return EngineName(info).toStdString(); });

// No thread for the reading: the display is told why it stays empty, and does not wait for it.
TEST(HistoriquePrets, UneLectureSansFilLeDit) {
    // The steps run where no thread can be started and report by a code: 1 if the task claims to
    // be running, 2 if the error or the rows are wrong, 0 if all is as expected. A negative code
    // is the signal that ended them.
    const int etat = testsupport::SansFil([] {
        TacheHistorique tache;
        tache.Demarrer(ParametresConnexion{}, false, "JJ/MM/AAAA");
        if (tache.EnCours())
            return 1;
        const std::optional<ErreurBase> erreur = tache.Erreur();
        if (!erreur || erreur->detail != lsCommuns::kTravailNonDemarre() || !tache.Lignes().isEmpty())
            return 2;
        return 0;
    });
    if (etat == testsupport::SansFilImpossible)
        GTEST_SKIP() << "the limit on processes could not be set here";
    ASSERT_GE(etat, 0) << "ended by signal " << -etat;
    EXPECT_EQ(etat, 0);
}

TEST(HistoriquePrets, ComparaisonParColonne) {
    // Sets the two date keys but not the displayed dates, so a comparison that used the display
    // texts would fail the date cases.
    const auto ligne = [](const char* e, const char* t, const char* de, const char* dr) {
        LigneHistorique l;
        l.emprunteur = e;
        l.titre = t;
        l.dateEmpruntCle = de;
        l.dateRetourCle = dr;
        return l;
    };
    struct Cas {
        LigneHistorique a, b;
        int colonne;
        int attendu;
    };
    // Columns are 0 borrower, 1 title, 2 lent date, 3 return date. Case is ignored, so "alice" and
    // "ALICE" tie and another column decides. On column 2, 2020-01-31 comes before 2020-02-01,
    // which day-first text would reverse. On column 3, the zero date puts running loans before
    // returned ones.
    const Cas cas[] = {
        {ligne("alice", "X", "2020-01-02", "0000-00-00"), ligne("ALICE", "A", "2020-01-01", "2020-02-01"), 0,
         1},
        {ligne("Anne", "X", "2020-01-31", "2020-02-01"), ligne("Anne", "X", "2020-02-01", "2020-02-01"), 2,
         -1},
        {ligne("Zoé", "X", "2020-01-01", "0000-00-00"), ligne("Anne", "X", "2020-01-01", "2020-01-05"), 3,
         -1},
        {ligne("Bob", "t", "2020-01-01", "2020-01-05"), ligne("Anne", "T", "2020-01-01", "2020-01-05"), 1, 1},
        {ligne("Bob", "T", "2020-01-01", "2020-01-05"), ligne("bob", "t", "2020-01-01", "2020-01-05"), 0, 0},
        {ligne("Anne", "B", "2020-01-01", "2020-01-05"), ligne("Anne", "A", "2020-01-01", "2020-01-09"), 3,
         -1},
        // Accents sort with their letter, not after z.
        {ligne("Élodie", "X", "2020-01-01", "2020-01-05"), ligne("zack", "X", "2020-01-01", "2020-01-05"), 0,
         -1},
        {ligne("Anne", "Été", "2020-01-01", "2020-01-05"), ligne("Anne", "zèbre", "2020-01-01", "2020-01-05"),
         1, -1},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(HistoriquePrets::Comparer(c.a, c.b, c.colonne), c.attendu)
            << c.a.emprunteur.toStdString() << " " << c.colonne;
        // Swapping the rows must flip the sign, and a tie must stay 0; a sort needs this to give a
        // consistent order.
        EXPECT_EQ(HistoriquePrets::Comparer(c.b, c.a, c.colonne), -c.attendu);
    }
}

TEST(HistoriquePrets, LigneDUnPret) {
    mrtDBLoanHistoryRow p;
    p.Emprunteur = "Anne";
    p.TitreVF = "Titre";
    p.DateEmprunt = "2020-12-31";
    // Three spellings of "not returned" that a row may hold; all give the same text and the same
    // key, so running loans sort together.
    for (const char* ouvert : {"0000-00-00", "", "0-00-00"}) {
        p.DateRetour = ouvert;
        const LigneHistorique l = HistoriquePrets::Ligne(p, "MM/JJ/AAAA");
        EXPECT_EQ(l.dateEmprunt, "12/31/2020");
        EXPECT_EQ(l.dateRetour, "Lend") << ouvert;
        EXPECT_EQ(l.dateRetourCle, "0000-00-00");
    }
}
