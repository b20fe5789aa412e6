/*
 * Checks reading, listing and renaming loans, and listing a column's distinct values, with the
 * same expectations on SQLite and MySQL. Each test stores its films and loans through the fixture,
 * calls `db`, then compares the result, the error code and, after a rename, the rows counted in
 * the table. The error code tells of the latest call, so it is read before the next one.
 */
#include "StorageFixture.h"

#include <QSqlQuery>

using Loans = StorageTest;

TEST_P(Loans, ReadAllBorrowIDListsEveryLoanOldestFirst) {
    const qint64 a = AddFilm({{"TitreVF", "A"}});
    const qint64 b = AddFilm({{"TitreVF", "B"}});
    const qint64 l1 = AddLoan(a, "Marc", "2024-01-01", "2024-01-10");
    const qint64 l2 = AddLoan(a, "Anne", "2024-02-01", "2024-02-10");
    const qint64 l3 = AddLoan(a, "Zoé", "2024-03-01", "0000-00-00");
    // A loan of another film, which must stay out of the three read for `a`.
    AddLoan(b, "Paul", "2024-03-01", "0000-00-00");

    // Must stay a reference: a copy would still hold three loans when the checks below expect one,
    // then none.
    const mrtDBBorrowerList& loans = db->ReadAllBorrowID(QString::number(a));
    ASSERT_EQ(db->errorCode(), 0);
    // Stops the test here if a loan is missing, as the lines below dereference the entries by id.
    ASSERT_EQ(loans.size(), 3);
    EXPECT_EQ(loans.keys(), (QList<qint64>{l1, l2, l3}));
    EXPECT_EQ(loans[l3]->Emprunteur, "Zoé");
    EXPECT_EQ(loans[l3]->DateRetour, "0000-00-00");
    EXPECT_EQ(loans[l1]->DateEmprunt, "2024-01-01");
    EXPECT_EQ(loans[l1]->IDFilm, QString::number(a));
    // The loan's id is found in the key; this field stays 0 even for `l1`.
    EXPECT_EQ(loans[l1]->IDEmprunt, 0);

    // The same dictionary is refilled by the next call.
    db->ReadAllBorrowID(QString::number(b));
    EXPECT_EQ(loans.size(), 1);
    // An id without loans gives an empty list and no error.
    db->ReadAllBorrowID(QStringLiteral("999"));
    EXPECT_TRUE(loans.isEmpty());
    EXPECT_EQ(db->errorCode(), 0);
}

TEST_P(Loans, BorrowerListAndRename) {
    const qint64 a = AddFilm({{"TitreVF", "A"}});
    for (const char* name : {"Marc", "MARC", "Marcel", "", "%", "50%_x", "Marc"})
        AddLoan(a, QString::fromUtf8(name), "2024-01-01", "0000-00-00");

    const QStringList names = db->GetBorrowerList(prefix + "emprunteurs");
    EXPECT_EQ(db->errorCode(), 0);
    EXPECT_FALSE(names.contains(QString()));
    EXPECT_TRUE(names.contains("Marcel"));
    // Two loans carry exactly "Marc" but the list names it once; "MARC" doesn't count here, as
    // this comparison heeds case.
    EXPECT_EQ(names.count("Marc"), 1);
    EXPECT_TRUE(db->GetBorrowerList(prefix + "films; DROP TABLE x").isEmpty());
    EXPECT_EQ(db->errorCode(), -1);

    EXPECT_EQ(db->RenameBorrower("marc", "Pierre"), 3);
    ASSERT_EQ(db->errorCode(), 0);
    EXPECT_EQ(CountRows("emprunteurs", "Emprunteur = 'Pierre'"), 3); // Marc, MARC and Marc
    EXPECT_EQ(CountRows("emprunteurs", "Emprunteur = 'Marcel'"), 1);

    // "%" and "_" in the old name are plain characters.
    db->RenameBorrower("%", "L'ami \\");
    ASSERT_EQ(db->errorCode(), 0);
    // Just one row is renamed: as a wildcard "%" would have taken Marcel and the others too. The
    // name is bound because MySQL, by default, reads a backslash in a literal as an escape and
    // SQLite doesn't.
    EXPECT_EQ(CountRows("emprunteurs", "Emprunteur = ?", {QStringLiteral("L'ami \\")}), 1);
    EXPECT_EQ(CountRows("emprunteurs", "Emprunteur = '50%_x'"), 1);
    db->RenameBorrower("L'ami \\", "Zoé");
    EXPECT_EQ(CountRows("emprunteurs", "Emprunteur = ?", {QStringLiteral("Zoé")}), 1);

    // A name nobody bears is no error, unlike the empty names below.
    EXPECT_EQ(db->RenameBorrower("Personne", "X"), 0);
    EXPECT_EQ(db->errorCode(), 0);
    // A loan with an empty borrower exists, so an empty old name would have a row to match; it is
    // refused all the same.
    for (const auto& [from, to] : {std::pair{"", "X"}, std::pair{"Marcel", ""}}) {
        db->RenameBorrower(from, to);
        EXPECT_EQ(db->errorCode(), -1);
        EXPECT_EQ(db->errorMessage(), "Unknown parameter");
    }
    EXPECT_EQ(CountRows("emprunteurs", "Emprunteur = 'Marcel'"), 1);
}

// Names that differ only by a character past U+FFFF (an emoji) are two names: renaming one leaves the
// other, and each is listed and counted apart.
TEST_P(Loans, NamesThatDifferByAnEmojiStayApart) {
    const qint64 a = AddFilm({{"TitreVF", "A"}, {"Genre", "Animé 🎬"}});
    AddFilm({{"TitreVF", "B"}, {"Genre", "Animé 🎌"}});
    AddLoan(a, "Léa 🎁", "2024-01-01", "0000-00-00");
    AddLoan(a, "Léa 🎂", "2024-01-02", "0000-00-00");

    const QStringList noms = db->GetBorrowerList(prefix + "emprunteurs");
    ASSERT_EQ(db->errorCode(), 0);
    // Some MySQL collations give all characters past U+FFFF the same weight, which would merge
    // these two names into one.
    EXPECT_EQ(noms.size(), 2) << noms.join(u',').toStdString();
    const auto genres = db->ValueList("Genre", prefix + "films");
    ASSERT_TRUE(genres.has_value());
    EXPECT_EQ(genres->size(), 2);

    db->RenameBorrower("Léa 🎁", "Léa");
    ASSERT_EQ(db->errorCode(), 0);
    EXPECT_EQ(CountRows("emprunteurs", "Emprunteur = ?", {QStringLiteral("Léa 🎂")}), 1);
    EXPECT_EQ(CountRows("emprunteurs", "Emprunteur = ?", {QStringLiteral("Léa")}), 1);
}

// Names that differ by their accents or their case are listed apart, and a rename takes the name chosen
// in any case, never one that differs by its accents.
TEST_P(Loans, NamesThatDifferByTheirAccentsStayApart) {
    const qint64 a = AddFilm({{"TitreVF", "A"}, {"Genre", "Comédie"}});
    AddFilm({{"TitreVF", "B"}, {"Genre", "Comedie"}});
    for (const char* nom : {"Chloé", "Chloe", "Anne", "anne", "Anné"})
        AddLoan(a, QString::fromUtf8(nom), "2024-01-01", "0000-00-00");
    QStringList noms = db->GetBorrowerList(prefix + "emprunteurs");
    ASSERT_EQ(db->errorCode(), 0);
    // Sorted by code unit, whatever order the list came in: capitals come first, so "anne" ends
    // the list.
    noms.sort();
    EXPECT_EQ(noms, (QStringList{"Anne", "Anné", "Chloe", "Chloé", "anne"}));
    const auto genres = db->ValueList("Genre", prefix + "films");
    ASSERT_TRUE(genres.has_value());
    EXPECT_EQ(genres->size(), 2);

    EXPECT_EQ(db->RenameBorrower("Chloé", "Chloé Dupont"), 1);
    // Takes "Anne" and "anne" but not "Anné"; both become "Ann", so five names shrink to four.
    EXPECT_EQ(db->RenameBorrower("ANNE", "Ann"), 2);
    ASSERT_EQ(db->errorCode(), 0);
    noms = db->GetBorrowerList(prefix + "emprunteurs");
    noms.sort();
    EXPECT_EQ(noms, (QStringList{"Ann", "Anné", "Chloe", "Chloé Dupont"}));
}

TEST_P(Loans, ValueListGivesDistinctNonEmptyValues) {
    for (const char* genre : {"Drame", "", "Comédie", "Drame"})
        AddFilm({{"Genre", QString::fromUtf8(genre)}});
    const auto genres = db->ValueList("Genre", prefix + "films");
    ASSERT_TRUE(genres.has_value());
    EXPECT_EQ(*genres, (QStringList{"Comédie", "Drame"}));
    // As a reader orders them on both engines: accents and case aside.
    for (const char* genre : {"Épouvante", "action", "Zombie"})
        AddFilm({{"Genre", QString::fromUtf8(genre)}});
    // By code point "action" and "Épouvante" would both follow "Zombie".
    EXPECT_EQ(db->ValueList("Genre", prefix + "films"),
              (QStringList{"action", "Comédie", "Drame", "Épouvante", "Zombie"}));
    // A refused column or table gives no value at all, which is distinct from an empty list.
    EXPECT_FALSE(db->ValueList("Genre) FROM x --", prefix + "films").has_value());
    EXPECT_FALSE(db->ValueList("Genre", "autre_films").has_value());
    EXPECT_EQ(db->errorCode(), -1);
    // The names are valid now but the query itself fails, with a code that depends on the engine,
    // hence the check for non-zero only.
    Exec("DROP TABLE " + T("emprunteurs"));
    EXPECT_FALSE(db->ValueList("Emprunteur", prefix + "emprunteurs").has_value());
    EXPECT_NE(db->errorCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, Loans, ::testing::Values(Engine::SQLite, Engine::MySQL),
                         [](const auto& info) { return EngineName(info).toStdString(); });
