#include "StorageFixture.h"

#include "db/mrtDBSearchBuiltIn.h"

#include <set>

namespace {

struct Film {
    const char* title;
    const char* sortie;
    const char* pret;
    const char* vu;
    const char* annee;
    int note;
    const char* entree;
    const char* genre;
    std::vector<std::pair<const char*, const char*>> loans; // name, return date
};

// Twenty films: indexes 0 to 19 in the expectations below.
std::vector<Film> Fixture() {
    std::vector<Film> films{
        {"L'été meurtrier", "NON", "NON", "OUI", "1983", 8, "2024-03-09", "Drame", {}},
        {"C:\\films\\x", "NON", "NON", "NON", "1999", 5, "2024-03-10", "Drame", {}},
        {"Le 50% du_rêve", "NON", "NON", "OUI", "2000", 6, "2024-03-08", "Comédie", {}},
        {"", "NON", "NON", "NON", "2010", 2, "2023-01-01", "", {}},
        {"Sorti", "OUI", "NON", "NON", "999", 9, "2022-05-05", "Drame", {}},
        {"Sorti prêté", "OUI", "OUI", "NON", "2001", 1, "2022-05-06", "Action", {{"Anne", "0000-00-00"}}},
        {"Deux prêts",
         "NON",
         "OUI",
         "OUI",
         "1975",
         7,
         "2021-01-01",
         "Action",
         {{"Marc", "0000-00-00"}, {"Marcel", "0000-00-00"}}},
        {"Prêté",
         "NON",
         "OUI",
         "NON",
         "",
         3,
         "2021-02-02",
         "Comédie",
         {{"Vieux", "2020-01-01"}, {"Zoé", "0000-00-00"}}},
        {"Marqué prêté", "NON", "OUI", "NON", "2015", 5, "2021-03-03", "Drame", {{"Marc", "2021-04-04"}}},
        {"Dans l'ombre", "NON", "NON", "OUI", "1990", 4, "2020-01-01", "Western", {}},
    };
    for (int i = 10; i < 20; ++i)
        films.push_back(
            {"Film", "NON", "NON", i < 12 ? "OUI" : "NON", "1990", 4, "2020-01-01", "Western", {}});
    return films;
}

const char* kLoanDates[] = {"2024-02-01", "2024-01-05", "2024-02-10", "2023-12-01", "2021-03-03"};

std::set<int> Range(int from, int to) {
    std::set<int> s;
    for (int i = from; i <= to; ++i)
        s.insert(i);
    return s;
}

std::set<int> Join(std::set<int> a, const std::set<int>& b) {
    a.insert(b.begin(), b.end());
    return a;
}

} // namespace

class SearchRun : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        int loan = 0;
        for (const Film& f : Fixture()) {
            const qint64 id = AddFilm({{"TitreVF", QString::fromUtf8(f.title)},
                                       {"Sortie", f.sortie},
                                       {"PretEnCours", f.pret},
                                       {"FilmVu", f.vu},
                                       {"Annee", f.annee},
                                       {"Note", f.note},
                                       {"EntreeDate", f.entree},
                                       {"Genre", QString::fromUtf8(f.genre)}});
            for (const auto& [name, back] : f.loans)
                AddLoan(id, QString::fromUtf8(name), kLoanDates[loan++ % 5], back);
            ids.push_back(id);
        }
    }

    // The fixture indexes of a list of film IDs; -1 for an ID that is not a fixture film.
    std::multiset<int> Indexes(const QList<qint64>& list) const {
        std::multiset<int> out;
        for (qint64 id : list) {
            const auto at = std::find(ids.begin(), ids.end(), id);
            out.insert(at == ids.end() ? -1 : static_cast<int>(at - ids.begin()));
        }
        return out;
    }

    // Runs a search through the three operations and checks that they agree with `expected`.
    void Expect(const mrtDBSearch& search, const std::set<int>& expected, const QString& quick = QString()) {
        const std::multiset<int> want(expected.begin(), expected.end());
        if (quick.isEmpty()) {
            ASSERT_TRUE(db->SelectID(&search)) << db->errorMessage().toStdString();
            EXPECT_EQ(Indexes(db->IDList()), want) << "SelectID";
            EXPECT_EQ(db->CountSelection(&search), static_cast<qint64>(expected.size())) << "CountSelection";
        }
        mrtFilmListData list;
        ASSERT_TRUE(db->SelectAndFillList(list, {QString(), "TitreVF", "Emprunteur"}, &search, quick,
                                          "TitreVF", mrtDisplaySettings()))
            << db->errorMessage().toStdString();
        EXPECT_EQ(Indexes(db->IDList()), want) << "SelectAndFillList";
        EXPECT_EQ(list.rows.size(), expected.size());
        EXPECT_EQ(db->Count(), static_cast<qint64>(expected.size()));
        // Which films among some the filling lists: the fixture's, then enough more IDs no film has to be
        // read as a whole selection is.
        QList<qint64> among(ids.begin(), ids.end());
        for (const bool many : {false, true}) {
            if (many)
                for (qint64 id = ids.back() + 1; among.size() <= 600; ++id)
                    among << id;
            QSet<qint64> listed;
            ASSERT_TRUE(db->ListedAmong(among, &search, quick, "TitreVF", listed))
                << db->errorMessage().toStdString();
            EXPECT_EQ(Indexes(listed.values()), want) << "ListedAmong, many: " << many;
        }
    }

    std::vector<qint64> ids;
};

TEST_P(SearchRun, FixedViews) {
    Expect(*mrtDBSearchBuiltIn::TousMesFilms(false), Join({0, 1, 2}, Range(6, 19)));
    Expect(*mrtDBSearchBuiltIn::TousMesFilms(true), Join({0, 1, 2}, Range(4, 19)));
    Expect(*mrtDBSearchBuiltIn::FilmsNonVus(false), Join({1, 3, 7, 8}, Range(12, 19)));
    Expect(*mrtDBSearchBuiltIn::PretsEnCours(false), {6, 7, 8}); // film 6 has two open loans
    Expect(*mrtDBSearchBuiltIn::PretsEnCours(true), {5, 6, 7, 8});
    // The collection was empty at connection (lastID -1): every film is a latest addition.
    EXPECT_EQ(db->lastID, -1);
    Expect(*mrtDBSearchBuiltIn::DerniersAjouts(db->lastID, true), Range(0, 19));
    Expect(*mrtDBSearchBuiltIn::DerniersAjouts(db->lastID, false), Join(Range(0, 3), Range(6, 19)));

    // After reconnecting: nothing, then exactly the films added since.
    Reconnect();
    EXPECT_EQ(db->lastID, ids.back() + 1);
    Expect(*mrtDBSearchBuiltIn::DerniersAjouts(db->lastID, true), {});
    ids.push_back(AddFilm({{"TitreVF", "Nouveau"}}));
    ids.push_back(AddFilm({{"TitreVF", "Vendu"}, {"Sortie", "OUI"}}));
    Expect(*mrtDBSearchBuiltIn::DerniersAjouts(db->lastID, true), {20, 21});
    Expect(*mrtDBSearchBuiltIn::DerniersAjouts(db->lastID, false), {20});

    ASSERT_TRUE(db->SelectID(nullptr));
    EXPECT_EQ(db->Count(), 22);
    EXPECT_EQ(db->CountSelection(nullptr), 22);
    EXPECT_EQ(db->CountAll(), 22);
    QSet<qint64> listed;
    ASSERT_TRUE(db->ListedAmong({ids.front(), ids.back() + 5}, nullptr, {}, {}, listed));
    EXPECT_EQ(listed, QSet<qint64>{ids.front()});
}

TEST_P(SearchRun, ConditionCases) {
    struct Case {
        const char* type;
        const char* column;
        const char* op;
        const char* v1;
        const char* v2;
        std::set<int> expected;
    };
    const Case cases[] = {
        {"Texte", "TitreVF", "Contient", "meurtrier", "", {0}},
        {"Texte", "TitreVF", "Commence par", "Le ", "", {2}},
        {"Texte", "TitreVF", "Fini par", "x", "", {1}},
        {"Texte", "TitreVF", "Est égal à", "prêté", "", {7}},
        // "%" and "_" typed in a value are wildcards.
        {"Texte", "TitreVF", "Contient", "50%", "", {2}},
        {"Texte", "TitreVF", "Contient", "%", "", Range(0, 19)},
        {"Texte", "TitreVF", "Contient", "_", "", Join({0, 1, 2}, Range(4, 19))},
        {"Texte", "TitreVF", "Contient", "D_ux", "", {6}},
        {"Texte", "TitreVF", "Est égal à", "Prêt_", "", {7}},
        {"Texte", "TitreVF", "Est égal à", "Fi%", "", Range(10, 19)},
        {"Texte", "TitreVF", "Commence par", "_orti", "", {4, 5}},
        {"Texte", "TitreVF", "Contient", "!", "", {}},
        {"Texte", "TitreVF", "Contient", "\\", "", {1}},
        {"Texte", "TitreVF", "Contient", "L''", "", {0, 9}},
        {"Texte", "TitreVF", "Ne contient pas", "Film", "", {0, 2, 3, 4, 5, 6, 7, 8, 9}}, // "C:\\films" too
        {"Texte", "Genre", "Est vide", "", "", {3}},
        {"Texte", "Genre", "N'est pas vide", "", "", Join({0, 1, 2}, Range(4, 19))},
        // "Est plus grand que" and "Est plus petit que" keep their bound.
        {"Numerique", "Annee", "Est plus grand que", "1999", "", {1, 2, 3, 5, 8}},
        {"Numerique", "Annee", "Est plus grand que", "2001", "", {3, 5, 8}},
        // An empty year (film 7) is no number.
        {"Numerique", "Annee", "Est plus petit que", "999", "", {4}},
        {"Numerique", "Annee", "Est plus petit que", "1000", "", {4}},
        {"Numerique", "Annee", "Est égal à", "0", "", {}},
        {"Numerique", "Annee", "Est entre", "0", "1000", {4}},
        {"Numerique", "Annee", "Est différent de", "1990", "", Range(0, 8)},
        {"Numerique", "Annee", "Est différent de", "0", "", Range(0, 19)},
        {"Numerique", "Note", "Est plus grand que", "5", "", {0, 1, 2, 4, 6, 8}},
        {"Numerique", "Note", "Est plus petit que", "2", "", {3, 5}},
        {"Numerique", "Note", "Est entre", "5", "6", {1, 2, 8}},
        {"Numerique", "Note", "Est égal à", "5", "", {1, 8}},
        {"Numerique", "Note", "Est différent de", "4", "", Range(0, 8)},
        {"Date", "EntreeDate", "Est égal à", "2024-03-09", "", {0}},
        {"Date", "EntreeDate", "Est plus grand que", "2024-03-09", "", {0, 1}},
        {"Date", "EntreeDate", "Est plus petit que", "2021-01-01", "", Join({6}, Range(9, 19))},
        {"Date", "EntreeDate", "Est plus petit que", "2024-03-08 10:00:00", "", Join({2, 3}, Range(4, 19))},
        {"Date", "EntreeDate", "Est entre", "2024-03-08", "2024-03-09 12:00:00", {0, 2}},
        {"Date", "EntreeDate", "Est différent de", "2020-01-01", "", Range(0, 8)},
        {"Booléen", "FilmVu", "Est vrai", "", "", {0, 2, 6, 9, 10, 11}},
        {"Booléen", "FilmVu", "Est faux", "", "", Join({1, 3, 4, 5, 7, 8}, Range(12, 19))},
        {"Texte", "Emprunteur", "Contient", "Marc", "", {6}},
        {"Texte", "Emprunteur", "Est égal à", "Zoé", "", {7}},
        // Letter case does not count, accented letters' included.
        {"Texte", "Emprunteur", "Est égal à", "ZOÉ", "", {7}},
        {"Texte", "TitreVF", "Commence par", "l'ÉT", "", {0}},
        {"Texte", "Emprunteur", "Est vide", "", "", Join({0, 1, 2, 3, 4, 8}, Range(9, 19))},
        // A film not lent has no borrower, which does not contain the name.
        {"Texte", "Emprunteur", "Ne contient pas", "Marc", "", Join({0, 1, 2, 3, 4, 5, 7, 8}, Range(9, 19))},
        {"Date", "DateEmprunt", "Est plus grand que", "2024-01-01", "", {5, 6}},
        // An open loan's return date is the empty date, before no date.
        {"Date", "DateRetour", "Est plus petit que", "2030-01-01", "", {}},
        {"Date", "DateRetour", "Est entre", "0000-00-00", "2030-01-01", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.op + " " + c.v1);
        mrtDBSearch s;
        ASSERT_TRUE(s.AddCriteria(QString::fromUtf8(c.type), c.column, QString::fromUtf8(c.op),
                                  QString::fromUtf8(c.v1).replace("''", "'"), c.v2));
        s.SetIncludeOut(true);
        Expect(s, c.expected);
    }

    mrtDBSearch sortie;
    sortie.AddCriteria("Booléen", "Sortie", "Est vrai", "", "");
    Expect(sortie, {4, 5}); // a criterion on Sortie lifts the exclusion

    mrtDBSearch either;
    either.AddCriteria("Booléen", "FilmVu", "Est vrai", "", "");
    either.AddCriteria("Texte", "Genre", "Est égal à", "Action", "");
    either.SetLogicalOperator("OR");
    Expect(either, {0, 2, 6, 9, 10, 11}); // film 5 (Action) is taken out
    either.SetIncludeOut(true);
    Expect(either, {0, 2, 5, 6, 9, 10, 11});
}

// A text that another program left in a number column of an SQLite file ("", "abc") is no number: it is
// neither greater nor smaller than one, and different from every one.
TEST_P(SearchRun, ATextInANumberColumnIsNoNumber) {
    if (mysql())
        GTEST_SKIP() << "a MySQL number column holds numbers only";
    for (const auto& [film, texte] : {std::pair{0, ""}, std::pair{1, "abc"}})
        Exec("UPDATE " + T("films") + " SET Note = ? WHERE ID = ?", {QString::fromLatin1(texte), ids[film]});
    QSqlQuery textes = Exec("SELECT count(*) FROM " + T("films") + " WHERE typeof(Note) = 'text'");
    ASSERT_TRUE(textes.next());
    ASSERT_EQ(textes.value(0).toInt(), 2);
    const struct {
        const char* op;
        const char* v1;
        const char* v2;
        std::set<int> expected;
    } cases[] = {
        {"Est plus grand que", "5", "", {2, 4, 6, 8}},
        {"Est entre", "5", "6", {2, 8}},
        {"Est égal à", "8", "", {}},
        {"Est plus petit que", "2", "", {3, 5}},
        {"Est différent de", "4", "", Range(0, 8)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.op);
        mrtDBSearch s;
        ASSERT_TRUE(s.AddCriteria("Numerique", "Note", QString::fromUtf8(c.op), c.v1, c.v2));
        s.SetIncludeOut(true);
        Expect(s, c.expected);
    }
}

// A NULL another program left in a number column of an SQLite file, or in the year, is no number either: a
// film whose value is not known is different from every number, as one whose value is empty.
TEST_P(SearchRun, ANullNumberIsNoNumber) {
    if (mysql())
        GTEST_SKIP() << "the MySQL columns are NOT NULL";
    Exec("UPDATE " + T("films") + " SET Note = NULL, Annee = NULL WHERE ID = ?", {ids[0]});
    const struct {
        const char* colonne;
        const char* op;
        const char* v1;
        bool trouve;
    } cases[] = {
        {"Note", "Est différent de", "4", true},    {"Note", "Est égal à", "0", false},
        {"Note", "Est plus petit que", "2", false}, {"Annee", "Est différent de", "2000", true},
        {"Annee", "Est égal à", "0", false},        {"Annee", "Est plus petit que", "3000", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.colonne) + ' ' + c.op);
        mrtDBSearch s;
        ASSERT_TRUE(s.AddCriteria("Numerique", c.colonne, QString::fromUtf8(c.op), c.v1, ""));
        s.SetIncludeOut(true);
        ASSERT_TRUE(db->SelectID(&s)) << db->errorMessage().toStdString();
        EXPECT_EQ(db->IDList().contains(ids[0]), c.trouve);
    }
}

// Every loan column a search may name tests the film's open loan, in the list, the selection and the loan
// history alike: a returned loan is never matched.
TEST_P(SearchRun, EveryLoanColumnTestsTheOpenLoan) {
    struct Case {
        const char* type;
        const char* column;
        const char* op;
        QString v1;
        std::set<int> expected;
    };
    const std::set<int> lent{5, 6, 7};
    const Case cases[] = {
        {"Texte", "Emprunteur", "Est égal à", "Marcel", {6}},
        {"Date", "DateEmprunt", "Est égal à", "2024-02-01", {5}}, // film 8's loan of that day is returned
        {"Texte", "DateRetour", "Est égal à", "0000-00-00", lent},
        {"Texte", "dateretour", "Commence par", "0000", lent},
        {"Date", "DateRetour", "Est plus grand que", "2000-01-01", {}},
        {"Numerique", "IDFilm", "Est plus grand que", "0", lent},
        {"Numerique", "IDFilm", "Est égal à", QString::number(ids[7]), {7}},
        {"Numerique", "IDFilm", "Est égal à", QString::number(ids[8]), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.op + " " + c.v1.toStdString());
        mrtDBSearch s;
        ASSERT_TRUE(s.AddCriteria(QString::fromUtf8(c.type), c.column, QString::fromUtf8(c.op), c.v1, ""));
        s.SetIncludeOut(true);
        Expect(s, c.expected);
        QList<qint64> history;
        ASSERT_TRUE(db->ReadLoanHistory(s, [&history](const mrtDBLoanHistoryRow& r) {
            history << r.filmID;
            return true;
        })) << db->errorMessage().toStdString();
        // Every loan of the films found, returned ones included.
        std::multiset<int> loans;
        for (const int film : c.expected)
            for (std::size_t n = 0; n < Fixture()[static_cast<std::size_t>(film)].loans.size(); ++n)
                loans.insert(film);
        EXPECT_EQ(Indexes(history), loans);
    }
}

// A flag is "OUI" in any letter case; a value that only looks like it is not.
TEST_P(SearchRun, FlagsAreOuiInAnyCase) {
    const char* flags[] = {"oui", "Oui", "OUI ", "OUIE", "", "NON"}; // indexes 20 to 25
    for (const char* f : flags)
        ids.push_back(AddFilm({{"TitreVF", "Drapeau"}, {"Sortie", f}, {"FilmVu", f}}));

    const auto vu = [](const char* op) {
        mrtDBSearch s;
        s.AddCriteria("Booléen", "FilmVu", op, "", "");
        s.SetIncludeOut(true);
        return s;
    };
    Expect(vu("Est vrai"), {0, 2, 6, 9, 10, 11, 20, 21});
    Expect(vu("Est faux"), Join(Join({1, 3, 4, 5, 7, 8}, Range(12, 19)), {22, 23, 24, 25}));

    mrtDBSearch sortie;
    sortie.AddCriteria("Booléen", "Sortie", "Est vrai", "", "");
    Expect(sortie, {4, 5, 20, 21});

    // Taken-out films are left out of any other search.
    mrtDBSearch drapeau;
    drapeau.AddCriteria("Texte", "TitreVF", "Est égal à", "Drapeau", "");
    Expect(drapeau, {22, 23, 24, 25});
}

// Empty means no character at all: a space or a wildcard is a text.
TEST_P(SearchRun, EmptyTextHasNoCharacter) {
    for (const char* genre : {" ", "%", "_"}) // indexes 20 to 22
        ids.push_back(AddFilm({{"TitreVF", "Genre"}, {"Genre", genre}}));
    mrtDBSearch vide;
    vide.AddCriteria("Texte", "Genre", "Est vide", "", "");
    vide.SetIncludeOut(true);
    Expect(vide, {3});
    mrtDBSearch plein;
    plein.AddCriteria("Texte", "Genre", "N'est pas vide", "", "");
    plein.SetIncludeOut(true);
    Expect(plein, Join(Join({0, 1, 2}, Range(4, 19)), {20, 21, 22}));
}

TEST_P(SearchRun, QuickSearch) {
    const auto all = mrtDBSearchBuiltIn::TousMesFilms(true);
    Expect(*all, {0, 9}, "L'");
    Expect(*all, {1}, "\\");
    Expect(*all, {1}, "C:\\films");
    // "%" and "_" typed keep their wildcard meaning; the pattern's escape character does not.
    Expect(*all, Join({0, 1, 2}, Range(4, 19)), "%"); // the view leaves out the film without a title
    Expect(*all, {2}, "50%du");
    Expect(*all, {2}, "du_");
    Expect(*all, {6}, "D_ux");
    Expect(*all, Join({1}, Range(10, 19)), "Fil_");
    Expect(*all, {}, "!");
    Expect(*all, {}, "Personne");
    Expect(*all, {0}, "l'ÉTÉ");
    Expect(*all, {5, 7, 8}, "PRÊTÉ");
    // Without a search the quick-search text is ignored.
    mrtFilmListData list;
    ASSERT_TRUE(db->SelectAndFillList(list, {}, nullptr, "L'", "TitreVF", mrtDisplaySettings()));
    EXPECT_EQ(list.rows.size(), 20u);
}

TEST_P(SearchRun, FailuresAreErrorsNotEmptyResults) {
    mrtDBSearch bad;
    bad.AddCriteria("Texte", "Inconnue", "Contient", "x", "");
    ASSERT_TRUE(db->SelectID(mrtDBSearchBuiltIn::TousMesFilms(true).get()));
    EXPECT_FALSE(db->SelectID(&bad));
    EXPECT_EQ(db->errorCode(), -1);
    EXPECT_EQ(db->Count(), 0);
    EXPECT_EQ(db->CountSelection(&bad), -1);
    QSet<qint64> listed{1};
    EXPECT_FALSE(db->ListedAmong({ids.front()}, &bad, {}, {}, listed));
    EXPECT_EQ(db->errorCode(), -1);
    EXPECT_TRUE(listed.isEmpty());
    mrtFilmListData list;
    EXPECT_FALSE(db->SelectAndFillList(list, {}, &bad, {}, {}, mrtDisplaySettings()));
    EXPECT_TRUE(list.rows.empty());
    EXPECT_EQ(db->errorMessage(),
              "Unknown parameter\nCriterion 1: 'Inconnue' is not a field that a search can test");
    // A saved search is named, and so is its criterion's field.
    mrtDBSearch year;
    year.AddCriteria("Numerique", "Annee", "Est égal à", "", "");
    year.SetName("Année 2000");
    EXPECT_FALSE(db->SelectAndFillList(list, {}, &year, {}, {}, mrtDisplaySettings()));
    EXPECT_EQ(db->errorMessage(),
              "Unknown parameter\nThe search 'Année 2000' cannot be run.\nCriterion 1 (Year): a "
              "number is expected and none was given");

    Exec("DROP TABLE " + T("emprunteurs"));
    const auto lent = mrtDBSearchBuiltIn::PretsEnCours(true);
    mrtDBSearch byName;
    byName.AddCriteria("Texte", "Emprunteur", "Contient", "Marc", "");
    EXPECT_FALSE(db->SelectID(&byName));
    EXPECT_NE(db->errorCode(), 0);
    EXPECT_EQ(db->CountSelection(&byName), -1);
    EXPECT_NE(db->errorCode(), 0);
}

TEST_P(SearchRun, ListRowsCarryStatusSortKeyAndValues) {
    mrtFilmListData list;
    mrtDisplaySettings settings;
    settings.sortWithoutArticles = true;
    ASSERT_TRUE(db->SelectAndFillList(
        list, {QString(), "TitreVF", "ID", "Emprunteur", "DateEmprunt", "TitreVF", "Bad", "id"},
        mrtDBSearchBuiltIn::TousMesFilms(true).get(), {}, {}, settings));
    std::map<qint64, const mrtFilmListRow*> byID;
    for (const auto& row : list.rows)
        byID[row.id] = &row;
    const auto row = [&](int i) { return *byID.at(ids[static_cast<std::size_t>(i)]); };
    EXPECT_EQ(row(0).SortKey(), u"Été meurtrier");
    EXPECT_EQ(row(0).Value(1).toString(), "L'été meurtrier");
    EXPECT_EQ(row(0).Value(2).toString(), QString::number(ids[0]));
    // Texts read as stored, whatever mix of plain and accented characters they hold.
    EXPECT_EQ(row(2).Value(1).toString(), "Le 50% du_rêve");
    EXPECT_EQ(row(9).Value(1).toString(), "Dans l'ombre");
    EXPECT_EQ(row(7).Value(1).toString(), "Prêté");
    // The ID also fills a column that names it in another case.
    EXPECT_EQ(row(0).Value(7).toString(), QString::number(ids[0]));
    // A field given twice fills both its columns.
    EXPECT_EQ(row(0).Value(5).toString(), "L'été meurtrier");
    EXPECT_EQ(row(0).Value(6).toString(), "");     // not a column
    EXPECT_EQ(row(0).status, mrtFilmStatus::None); // not lent, seen
    EXPECT_EQ(row(1).status, mrtFilmStatus::NotLentNotSeen);
    EXPECT_EQ(row(5).status, mrtFilmStatus::Out); // taken out and lent
    EXPECT_EQ(row(6).status, mrtFilmStatus::LentSeen);
    EXPECT_EQ(row(7).status, mrtFilmStatus::LentNotSeen);
    EXPECT_EQ(row(7).Value(3).toString(), "Zoé");
    EXPECT_EQ(row(7).Value(4).toString(), "2021-03-03");
    EXPECT_EQ(row(8).Value(3).toString(), "");       // only returned loans
    EXPECT_EQ(row(6).Value(3).toString(), "Marcel"); // the latest of two open loans
}

INSTANTIATE_TEST_SUITE_P(Engines, SearchRun, ::testing::Values(Engine::SQLite, Engine::MySQL),
                         [](const auto& info) { return EngineName(info).toStdString(); });
