// A film saved back keeps flags the integrity check accepts, whatever it held before.
#include "StorageFixture.h"

#include <QSqlQuery>

using FlagsOnSave = StorageTest;

// Plants one flag value at a time, then reads and saves the film without changing a field. The
// save itself has to bring the flag to OUI or NON, although it leaves untouched names as they are
// stored.
TEST_P(FlagsOnSave, SavedFlagsAreOuiOrNon) {
    struct Case {
        const char* name;
        QVariant stored; // NULL only on SQLite: the MySQL columns refuse it
        const char* column;
        const char* saved;
        bool sqliteOnly;
    };
    // A QVariant without a value is bound as SQL NULL.
    const QVariant null;
    // Letter case does not matter: "oui" and "Oui" both become OUI. The old value "Sorti" counts
    // as yes in Sortie, while "vu" in FilmVu, empty text and NULL become NON.
    const Case cases[] = {
        {"NULL loan flag", null, "PretEnCours", "NON", true},
        {"NULL seen flag", null, "FilmVu", "NON", true},
        {"NULL out flag", null, "Sortie", "NON", true},
        {"empty loan flag", "", "PretEnCours", "NON", false},
        {"empty seen flag", "", "FilmVu", "NON", false},
        {"lower case loan flag", "oui", "PretEnCours", "OUI", false},
        {"mixed case seen flag", "Oui", "FilmVu", "OUI", false},
        {"odd seen flag", "vu", "FilmVu", "NON", false},
        {"old out value", "Sorti", "Sortie", "OUI", false},
        {"upper case kept", "NON", "Sortie", "NON", false},
    };
    for (const Case& c : cases) {
        if (c.sqliteOnly && mysql())
            continue;
        SCOPED_TRACE(c.name);
        const QString column = QString::fromLatin1(c.column);
        const qint64 id = AddFilm({{"TitreVF", QString::fromLatin1(c.name)}});
        // Written by direct SQL so that the odd value reaches the column unchanged.
        Exec("UPDATE " + T("films") + " SET " + db->ColonneSQL(column) + " = ? WHERE ID = ?", {c.stored, id});
        mrtDBRecord r;
        mrtDBRecord::DuplicateRecord(*db->ReadID(QString::number(id), false), r);
        ASSERT_EQ(db->errorCode(), 0) << db->errorMessage().toStdString();
        db->UpdateRecord(r);
        ASSERT_EQ(db->errorCode(), 0) << db->errorMessage().toStdString();
        // Read from the table and not through ReadID, which could tidy the value itself and hide
        // what was saved.
        QSqlQuery q =
            Exec("SELECT " + db->ColonneSQL(column) + " FROM " + T("films") + " WHERE ID = ?", {id});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QString::fromLatin1(c.saved));
    }
    // Every film saved: nothing is left to repair.
    Reconnect();
}

INSTANTIATE_TEST_SUITE_P(Engines, FlagsOnSave, ::testing::Values(Engine::SQLite, Engine::MySQL),
                         [](const auto& info) { return EngineName(info).toStdString(); });
