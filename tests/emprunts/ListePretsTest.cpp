/*
 * Checks the list of films on loan at three levels: the database read on each engine, the
 * calculations behind the window, and the table model that shows the rows. The parameterised cases
 * fill the tables through the fixture, call ListePrets::Lire and compare the rows it hands back.
 * The calculation cases need no database and run through tables of inputs and expected values. The
 * model case fills ModelePrets by hand; its steps share one model and one signal counter, so a
 * tick set early must still be there after the sorts.
 */
#include "PretsFixture.h"

#include "emprunts/ListePrets.h"
#include "emprunts/ModelePrets.h"
#include "emprunts/lsEmprunts.h"

#include <QAbstractItemModelTester>

using PretsEnCours = PretsTest;

namespace {

// Keeps the list order, so one comparison checks both which films were read and how they are
// sorted.
QStringList References(const QList<LignePret>& lignes) {
    QStringList r;
    for (const LignePret& l : lignes)
        r << l.reference;
    return r;
}

// Given to Lire in place of the real clock, so the rows do not depend on the day the tests run.
const QDateTime kMaintenant(QDate(2024, 6, 1), QTime(9, 0));

} // namespace

// Rows must follow the stored date, not the text shown. Under JJ/MM/AAAA, sorting the text would
// put 01/12/2023 (a-9 and B-2) before 12/01/2023 (D-1), although D-1 was lent eleven months
// earlier. On equal dates the reference decides without regard to case, hence a-9 before B-2.
TEST_P(PretsEnCours, TriesParDateStockeeSousChaqueFormat) {
    // Inserted out of order; two loans of the same day differ by reference only (and its case).
    const qint64 a = Film("c-3", "Gamma");
    const qint64 b = Film("B-2", "Beta");
    const qint64 c = Film("a-9", "Alpha");
    const qint64 d = Film("D-1", "Delta");
    // Has no loan, so it must be absent from the four rows expected below.
    Film("libre", "Pas prêté");
    Prete(a, "Anne", "2024-01-15");
    Prete(b, "Bob", "2023-12-01");
    Prete(c, "Carl", "2023-12-01");
    Prete(d, "Dan", "2023-01-12");
    struct Cas {
        const char* format;
        const char* premiereDate;
    };
    for (const Cas cas : {Cas{"JJ/MM/AAAA", "12/01/2023"}, Cas{"MM/JJ/AAAA", "01/12/2023"},
                          Cas{"AAAA-MM-JJ", "2023-01-12"}}) {
        QList<LignePret> lignes;
        ASSERT_FALSE(ListePrets::Lire(*db, false, cas.format, kMaintenant, lignes));
        EXPECT_EQ(References(lignes), (QStringList{"D-1", "a-9", "B-2", "c-3"})) << cas.format;
        ASSERT_EQ(lignes.size(), 4);
        EXPECT_EQ(lignes[0].date, cas.premiereDate);
        EXPECT_EQ(lignes[0].dateStockee, "2023-01-12");
        EXPECT_EQ(lignes[0].emprunteur, "Dan");
        EXPECT_EQ(lignes[0].titre, "Delta");
        EXPECT_EQ(lignes[0].id, d);
        EXPECT_FALSE(lignes[0].coche);
    }
}

TEST_P(PretsEnCours, FilmsSortisSelonLeProfilEtFilmSansPretOuvert) {
    const qint64 sorti = Film("S", "Sorti", true);
    Prete(sorti, "Anne", "2024-01-01");
    const qint64 orphelin = Film("O", "Orphelin");
    // Marks the film as lent although its one loan, added next, is already closed. Such a film
    // must still be listed, but without the former borrower: empty name, empty shown date, zero
    // stored date and 0 days.
    Exec("UPDATE " + T("films") + " SET PretEnCours = 'OUI' WHERE ID = ?", {orphelin});
    AddLoan(orphelin, "Ancien", "2020-01-01", "2020-02-01");

    QList<LignePret> lignes;
    ASSERT_FALSE(ListePrets::Lire(*db, false, "JJ/MM/AAAA", kMaintenant, lignes));
    ASSERT_EQ(References(lignes), QStringList{"O"});
    EXPECT_EQ(lignes[0].emprunteur, QString());
    EXPECT_EQ(lignes[0].date, QString());
    EXPECT_EQ(lignes[0].dateStockee, "0000-00-00");
    EXPECT_EQ(lignes[0].jours, 0);
    // The second argument decides whether S is listed: false gave O alone, true gives both. O
    // comes first because its zero date sorts before 2024-01-01.
    ASSERT_FALSE(ListePrets::Lire(*db, true, "JJ/MM/AAAA", kMaintenant, lignes));
    EXPECT_EQ(References(lignes), (QStringList{"O", "S"}));
}

TEST_P(PretsEnCours, UneLectureQuiEchoueEstRendueAvecLeMessageSQL) {
    Exec("DROP TABLE " + T("emprunteurs"));
    // Starts with one row, so the final check proves that a failed read empties the list instead
    // of leaving old rows in it.
    QList<LignePret> lignes{LignePret{}};
    const std::optional<ErreurBase> e = ListePrets::Lire(*db, false, "JJ/MM/AAAA", kMaintenant, lignes);
    ASSERT_TRUE(e);
    EXPECT_NE(e->code, 0);
    EXPECT_EQ(e->titre, "SQL error");
    EXPECT_TRUE(e->detail.startsWith(QStringLiteral("SQL message : \r"))) << e->detail.toStdString();
    EXPECT_TRUE(lignes.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, PretsEnCours, ::testing::Values(Engine::SQLite, Engine::MySQL),
                         [](const auto& info) { return EngineName(info).toStdString(); });

TEST(ListePrets, JoursDepuisLeDebutDuJourDuPret) {
    struct Cas {
        const char* date;
        QDateTime maintenant;
        qint64 jours;
    };
    const QDate jour(2024, 3, 10);
    // The expected counts are the time since the loan day's midnight, rounded to the nearest day
    // with halves going up: 11:59 gives 0, 12:00 gives 1, and 37 hours (the day before, to 13:00)
    // gives 2. The year up to 2024-03-10 counts 366 because it contains 29 February. A zero or
    // empty date gives 0.
    const Cas cas[] = {
        {"2024-03-10", QDateTime(jour, QTime(11, 59)), 0},
        {"2024-03-10", QDateTime(jour, QTime(12, 0)), 1},
        {"2024-03-09", QDateTime(jour, QTime(8, 0)), 1},
        {"2024-03-09", QDateTime(jour, QTime(13, 0)), 2},
        {"2023-03-10", QDateTime(jour, QTime(0, 0)), 366},
        {"0000-00-00", QDateTime(jour, QTime(12, 0)), 0},
        {"", QDateTime(jour, QTime(12, 0)), 0},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(ListePrets::JoursPrete(c.date, c.maintenant), c.jours)
            << c.date << " " << c.maintenant.toString().toStdString();
    EXPECT_EQ(ListePrets::Depuis(12), "Lend since 12 day(s)");
}

// Zones whose clocks go from 23:59:59 to 01:00 on the day they go forward have no midnight that day.
TEST(ListePrets, UnPretDuJourOuMinuitNExistePasCompteSesJours) {
    struct Cas {
        const char* zone;
        const char* date;
        QDate aujourdhui;
        qint64 jours;
    };
    // The hour lost on the loan day matters at noon. From 2024-03-31 00:00 to 2024-04-10 12:00 in
    // Paris is 10 days and 11 hours, which rounds to 10, where ten full days and a half would give
    // 11.
    const Cas cas[] = {
        {"America/Havana", "2024-03-10", QDate(2024, 3, 20), 10},
        {"America/Havana", "2024-03-10", QDate(2024, 3, 11), 1},
        {"America/Santiago", "2026-09-06", QDate(2026, 9, 16), 10},
        {"Europe/Paris", "2024-03-31", QDate(2024, 4, 10), 10},
    };
    for (const Cas& c : cas) {
        const QTimeZone zone(c.zone);
        // Stops here with the zone's name when the system does not know it, rather than failing on
        // a misleading day count.
        ASSERT_TRUE(zone.isValid()) << c.zone;
        EXPECT_EQ(ListePrets::JoursPrete(c.date, QDateTime(c.aujourdhui, QTime(12, 0), zone), zone), c.jours)
            << c.zone << " " << c.date;
    }
}

TEST(ListePrets, EtatDesBoutonsSelonLesLignesEtLesCoches) {
    struct Cas {
        int lignes, cochees;
        const char* texte;
        bool valider, autres;
    };
    // One ticked row is enough for valider, and one listed row for autres, so three films with
    // none ticked give false and true.
    const Cas cas[] = {
        {0, 0, "0 movie(s) lent - 0 movie(s) checked.", false, false},
        {3, 1, "3 movie(s) lent - 1 movie(s) checked.", true, true},
        {3, 3, "3 movie(s) lent - 3 movie(s) checked.", true, true},
        {3, 0, "3 movie(s) lent - 0 movie(s) checked.", false, true},
    };
    for (const Cas& c : cas) {
        const EtatPrets e = ListePrets::Etat(c.lignes, c.cochees);
        EXPECT_EQ(e.texte, c.texte);
        EXPECT_EQ(e.valider, c.valider) << c.texte;
        EXPECT_EQ(e.validerDefaut, c.valider) << c.texte;
        EXPECT_EQ(e.autres, c.autres) << c.texte;
    }
}

TEST(ModelePrets, CochesEtTriParColonne) {
    const auto ligne = [](qint64 id, const char* ref, const char* titre, const char* stockee) {
        LignePret l;
        l.id = id;
        l.reference = ref;
        l.titre = titre;
        l.dateStockee = stockee;
        l.date = QString::fromLatin1(stockee).right(2);
        return l;
    };
    ModelePrets m;
    // Attached before the model is filled, so the filling, ticks and sorts below are all checked
    // for consistent indexes and signals; any breach aborts the test.
    QAbstractItemModelTester testeur(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    int signaux = 0;
    QObject::connect(&m, &ModelePrets::CochesChangees, [&] { ++signaux; });
    m.Remplir({ligne(1, "b", "zeta", "2024-01-02"), ligne(2, "A", "Alpha", "2024-01-02"),
               ligne(3, "c", "beta", "2023-05-01")});
    EXPECT_EQ(m.headerData(ModelePrets::Retour, Qt::Horizontal, Qt::DisplayRole).toString(), "Return");
    EXPECT_TRUE(m.flags(m.index(0, ModelePrets::Retour)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(m.flags(m.index(0, ModelePrets::Titre)) & Qt::ItemIsUserCheckable);

    // Row 1 still holds film 2 here, as nothing has been sorted yet.
    ASSERT_TRUE(m.setData(m.index(1, ModelePrets::Retour), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(m.Cochees(), 1);
    EXPECT_EQ(m.FilmsCoches(), QList<qint64>{2});
    // Only the Retour column takes a tick; elsewhere setData must refuse and say so by returning
    // false.
    EXPECT_FALSE(m.setData(m.index(1, ModelePrets::Titre), Qt::Checked, Qt::CheckStateRole));

    struct Tri {
        int colonne;
        Qt::SortOrder ordre;
        QList<qint64> ids;
    };
    // Films 1 and 2 share a date, so the date sorts also test the tie: ascending puts 2 before 1,
    // and descending reverses the tie along with the rest.
    for (const Tri& t : {Tri{ModelePrets::Date, Qt::AscendingOrder, {3, 2, 1}},
                         Tri{ModelePrets::Date, Qt::DescendingOrder, {1, 2, 3}},
                         Tri{ModelePrets::Titre, Qt::AscendingOrder, {2, 3, 1}},
                         Tri{ModelePrets::Reference, Qt::AscendingOrder, {2, 1, 3}}}) {
        m.sort(t.colonne, t.ordre);
        QList<qint64> ids;
        for (int r = 0; r < m.rowCount(); ++r)
            ids << m.index(r, ModelePrets::ID).data().toLongLong();
        EXPECT_EQ(ids, t.ids) << t.colonne << " " << t.ordre;
    }
    EXPECT_EQ(m.FilmsCoches(), QList<qint64>{2}) << "ticks follow their film";
    {
        // Accents sort with their letter, not after z.
        ModelePrets accents;
        accents.Remplir({ligne(1, "a", "zèbre", "2024-01-02"), ligne(2, "b", "Été", "2024-01-02"),
                         ligne(3, "c", "alpha", "2024-01-02")});
        accents.sort(ModelePrets::Titre, Qt::AscendingOrder);
        QList<qint64> ids;
        for (int r = 0; r < accents.rowCount(); ++r)
            ids << accents.index(r, ModelePrets::ID).data().toLongLong();
        EXPECT_EQ(ids, (QList<qint64>{3, 2, 1}));
    }
    // Drops the signals counted so far. Each CocherTout must then signal once for the whole list,
    // not once per row, which makes 2 for the two calls.
    signaux = 0;
    m.CocherTout(true);
    EXPECT_EQ(m.Cochees(), 3);
    m.CocherTout(false);
    EXPECT_EQ(m.Cochees(), 0);
    EXPECT_EQ(signaux, 2);
}
