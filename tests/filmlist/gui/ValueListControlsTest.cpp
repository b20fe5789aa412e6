/*
 * Checks how drop-down lists are filled from the distinct values stored in a collection's columns.
 * Each test creates a SQLite collection in a temporary folder, opens it through Ouvrir, adds
 * records and then looks at the entries the boxes receive. The first test follows the content of
 * the lists, the second what a lock held from outside does to a group of them.
 */
#include "filmlist/gui/ValueListControls.h"

#include "db/VerrouSQLite.h"
#include "db/mrtDatabase.h"

#include <QComboBox>
#include <QCompleter>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A new collection at `file`, open on `db`.
bool Ouvrir(mrtDatabase& db, const QString& file) {
    qint64 code = 0;
    QString message;
    mrtDatabase::CreateSQLiteDatabase(file, code, message);
    return db.ConnectDatabase("LocalSQL", file, {}, 0, {}, {}, {}, {}) == mrtDatabase::NoError;
}

} // namespace

TEST(ValueListControls, FillsDistinctValuesOnceWithTheirTextAsData) {
    QTemporaryDir dir;
    const QString file = dir.filePath("c.data");
    mrtDatabase db;
    ASSERT_TRUE(Ouvrir(db, file));
    for (const char* genre : {"Drame", "", "Comédie", "Drame"}) {
        mrtDBRecord r;
        r.SetValue("Genre", QString::fromUtf8(genre));
        // The record with an empty genre has no borrower either; the other three share Marc, hence
        // the single entry expected in the borrower list.
        r.SetValue("Emprunteur", genre[0] ? "Marc" : "");
        db.AddRecord(r);
        ASSERT_EQ(db.errorCode(), 0);
    }

    QComboBox box;
    box.setEditable(true);
    box.addItem("ancien");
    // Filling replaces: appending would give 3 entries on the first pass because of "ancien", and
    // more on the second.
    for (int pass = 0; pass < 2; ++pass) {
        ValueListControls::PopulateComboBox(db, &box, "Genre", "films");
        ASSERT_EQ(box.count(), 2);
    }
    EXPECT_EQ(box.itemText(0), "Comédie");
    EXPECT_EQ(box.itemData(1).toString(), "Drame");
    EXPECT_EQ(box.completer()->completionMode(), QCompleter::InlineCompletion);

    QComboBox menu;
    ValueListControls::PopulatePopupMenu(db, &menu, "Emprunteur", "emprunteurs");
    EXPECT_EQ(menu.count(), 1);
    EXPECT_EQ(menu.itemData(0).toString(), "Marc");

    // An unknown column still empties the box, which held two entries until here.
    ValueListControls::PopulateComboBox(db, &box, "Inconnue", "films");
    EXPECT_EQ(box.count(), 0);
}

// A database another program holds locked is waited for by the first list only: the lists after it are
// left empty, and the error says the database is locked.
TEST(ValueListControls, ALockedDatabaseIsWaitedForOnceNotOncePerList) {
    QTemporaryDir dir;
    const QString file = dir.filePath("c.data");
    mrtDatabase db;
    ASSERT_TRUE(Ouvrir(db, file));
    mrtDBRecord r;
    r.SetValue("Genre", "Drame");
    r.SetValue("Pays", "France");
    db.AddRecord(r);
    ASSERT_EQ(db.errorCode(), 0);

    QComboBox genre, pays, support;
    const std::pair<QComboBox*, const char*> listes[] = {
        {&genre, "Genre"}, {&pays, "Pays"}, {&support, "Support"}};
    // With false, the connection is fetched without being opened by this call.
    const QSqlDatabase connexion = QSqlDatabase::database(db.ConnectionName(), false);
    int attentes = 0;
    dbtest::CompterAttentes(connexion, &attentes);
    {
        dbtest::VerrouSQLite verrou(file, true);
        ASSERT_TRUE(verrou.Pris());
        EXPECT_FALSE(ValueListControls::PopulateComboBoxes(&db, listes, "films"));
        EXPECT_TRUE(db.BaseVerrouillee());
    }
    dbtest::AttendreCommeLePilote(connexion);
    EXPECT_EQ(attentes, 1);
    EXPECT_EQ(pays.count(), 0);
    // Once the lock is gone the same call on the same boxes succeeds, so a failed filling does not
    // prevent a later one.
    EXPECT_TRUE(ValueListControls::PopulateComboBoxes(&db, listes, "films"));
    EXPECT_EQ(pays.count(), 1);
}
