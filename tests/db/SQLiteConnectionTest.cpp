#include "DbTestUtil.h"
#include "VerrouSQLite.h"

#include "db/SchemaSQL.h"
#include "db/mrtDatabase.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>

namespace {

using dbtest::RecordingNotifier;
using dbtest::SideConnection;

mrtDatabase::ErrorCodes connectSQLite(mrtDatabase& db, const QString& file) {
    return db.ConnectDatabase("LocalSQL", file, QString(), 0, QString(), QString(), QString(), QString());
}

// A films table of the older schema: the first 32 columns, without the link and reference columns.
// The loans' and posters' tables, as every schema has them.
void createOtherTables(SideConnection& c) {
    for (const SchemaSQL::Table& table : SchemaSQL::Tables().mid(1))
        c.exec(SchemaSQL::CreationSQLite(table));
}

void createOldSchema(SideConnection& c, bool asView = false) {
    createOtherTables(c);
    QStringList decls;
    const auto cols = SchemaSQL::Tables().first().colonnes.mid(0, 32);
    for (const auto& col : cols)
        decls << col.nom + u' ' + col.sqlite;
    if (asView) {
        c.exec("CREATE TABLE base (" + decls.join(',') + ")");
        c.exec("CREATE VIEW films AS SELECT * FROM base");
    } else {
        c.exec("CREATE TABLE films (" + decls.join(',') + ")");
    }
}

// films as a view over a table of the current schema holding one sound film, its column `broken` computed
// by an expression that fails when it is read.
void createFilmsView(SideConnection& c, const QString& broken) {
    createOtherTables(c);
    QStringList decls, columns;
    for (const auto& col : SchemaSQL::Tables().first().colonnes) {
        decls << col.nom + u' ' + col.sqlite;
        columns << (col.nom == broken ? "abs(-9223372036854775808) AS " + col.nom : col.nom);
    }
    c.exec("CREATE TABLE base (" + decls.join(',') + ")");
    c.exec("INSERT INTO base (TitreVF, PretEnCours, FilmVu, Sortie) VALUES ('a', 'NON', 'NON', 'NON')");
    c.exec("CREATE VIEW films AS SELECT " + columns.join(',') + " FROM base");
}

} // namespace

TEST(SQLiteConnection, NewObjectState) {
    mrtDatabase db;
    EXPECT_EQ(db.lastID, 0);
    EXPECT_EQ(db.errorCode(), 0);
    EXPECT_TRUE(db.errorMessage().isEmpty());
    EXPECT_TRUE(db.selectedID.isEmpty());
    EXPECT_EQ(db.TempFolder(), QDir::tempPath());
    db.CloseDatabase();
    db.SetTempFolder("/some/where");
    EXPECT_EQ(db.TempFolder(), "/some/where");
    db.SetTempFolder();
    EXPECT_EQ(db.TempFolder(), QDir::tempPath());
    ASSERT_TRUE(db.Record());
    EXPECT_EQ(db.Record()->GetValue("ID").toLongLong(), -1);
}

TEST(SQLiteConnection, LastIdIsOneAboveTheHighestFilm) {
    QTemporaryDir dir;
    const QString file = dbtest::newSQLiteDatabase(dir);
    mrtDatabase db;
    EXPECT_EQ(connectSQLite(db, file), mrtDatabase::NoError);
    EXPECT_EQ(db.lastID, -1);
    EXPECT_EQ(db.CountAll(), 0);
    {
        SideConnection c(file);
        c.exec("INSERT INTO films (ID, TitreVF, PretEnCours, FilmVu, Sortie) VALUES (41, 'a', 'NON', 'NON', "
               "'NON')");
        c.exec("INSERT INTO films (ID, TitreVF, PretEnCours, FilmVu, Sortie) VALUES (7, 'b', 'OUI', 'OUI', "
               "'OUI')");
    }
    db.selectedID = {7};
    EXPECT_EQ(connectSQLite(db, file), mrtDatabase::NoError);
    EXPECT_EQ(db.lastID, 42);
    EXPECT_EQ(db.errorCode(), 0);
    EXPECT_EQ(db.selectedID, QList<qint64>{7});
    EXPECT_EQ(db.CountAll(), 2);
    db.CloseDatabase();
    EXPECT_EQ(db.CountAll(), 2); // the next query opens the connection again
    EXPECT_EQ(db.errorCode(), 0);
    // The last ID there can be, from a file another tool wrote: no film is greater than it.
    {
        SideConnection c(file);
        c.exec(
            "INSERT INTO films (ID, TitreVF, PretEnCours, FilmVu, Sortie) VALUES (9223372036854775807, 'c', "
            "'NON', 'NON', 'NON')");
    }
    EXPECT_EQ(connectSQLite(db, file), mrtDatabase::NoError);
    EXPECT_EQ(db.lastID, std::numeric_limits<qint64>::max());
}

// A profile's type as an older or hand-edited preferences file stores it, in another letter case, still opens
// its SQLite file.
TEST(SQLiteConnection, TheTypeIsReadWhateverItsCase) {
    QTemporaryDir dir;
    const QString file = dbtest::newSQLiteDatabase(dir);
    for (const char* type : {"localsql", "LOCALSQL"}) {
        SCOPED_TRACE(type);
        mrtDatabase db;
        EXPECT_EQ(db.ConnectDatabase(QString::fromLatin1(type), file, QString(), 0, QString(), QString(),
                                     QString(), QString()),
                  mrtDatabase::NoError);
        EXPECT_TRUE(db.IsSQLite());
        EXPECT_EQ(db.CountAll(), 0);
    }
}

TEST(SQLiteConnection, MissingFileIsReportedAndNeverCreated) {
    QTemporaryDir dir;
    const QString file = dbtest::newSQLiteDatabase(dir);
    mrtDatabase db;
    ASSERT_EQ(connectSQLite(db, file), mrtDatabase::NoError);
    for (const QString& missing :
         {dir.filePath("none.data"), dir.filePath("no/such/folder.data"), QString()}) {
        SCOPED_TRACE(missing.toStdString());
        EXPECT_EQ(connectSQLite(db, missing), mrtDatabase::ConnectionError);
        EXPECT_EQ(db.errorCode(), 1);
        EXPECT_EQ(db.errorMessage(), "The file was not found");
        EXPECT_EQ(db.lastID, -1);
        EXPECT_FALSE(QFile::exists(missing));
        // Nothing reads the earlier database any more, and a later read makes no file.
        EXPECT_EQ(db.CountAll(), 0);
        EXPECT_EQ(db.errorCode(), 1);
        EXPECT_FALSE(QFile::exists(missing));
    }
    // A database file that disappears is not made again by a later query.
    ASSERT_EQ(connectSQLite(db, file), mrtDatabase::NoError);
    db.CloseDatabase();
    ASSERT_TRUE(QFile::remove(file));
    EXPECT_EQ(db.CountAll(), 0);
    EXPECT_EQ(db.errorCode(), 1);
    EXPECT_FALSE(QFile::exists(file));
}

TEST(SQLiteConnection, FileThatIsNotADatabaseGivesMinus999) {
    QTemporaryDir dir;
    QFile text(dir.filePath("notes.data"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(QByteArray("This is not a database at all, just some words.\n").repeated(100));
    text.close();
    mrtDatabase db;
    EXPECT_EQ(connectSQLite(db, text.fileName()), mrtDatabase::ConnectionError);
    EXPECT_EQ(db.errorCode(), -999);
    EXPECT_TRUE(db.errorMessage().contains("notes.data")) << db.errorMessage().toStdString();

    // A folder in its place is no damaged file: it can't be opened.
    EXPECT_EQ(connectSQLite(db, dir.path()), mrtDatabase::ConnectionError);
    EXPECT_EQ(db.errorCode(), 14);
    EXPECT_EQ(db.connectionFault(), mrtDatabase::ConnectionFault::FileUnreadable);
}

TEST(SQLiteConnection, IntegrityCheckCases) {
    struct Case {
        const char* name;
        QVariant pret, vu, sortie;
        const char *mediaType, *mediaChemin, *baType, *baChemin;
        mrtDatabase::ErrorCodes expected;
    };
    const QVariant null;
    const Case cases[] = {
        {"all valid", "OUI", "NON", "OUI", "URL", "http://x:80/", "", "", mrtDatabase::NoError},
        {"NULL lent flag", null, "NON", "NON", "", "", "", "", mrtDatabase::IntegrityError},
        {"empty seen flag", "NON", "", "NON", "", "", "", "", mrtDatabase::IntegrityError},
        {"old out value", "NON", "NON", "Sorti", "", "", "", "", mrtDatabase::IntegrityError},
        {"lower case", "oui", "NON", "NON", "", "", "", "", mrtDatabase::IntegrityError},
        {"file with colon", "NON", "NON", "NON", "FICHIER", "Disk:Movies:a.mkv", "", "",
         mrtDatabase::IntegrityError},
        {"folder trailer colon", "NON", "NON", "NON", "", "", "DOSSIER", "Disk:Trailers",
         mrtDatabase::IntegrityError},
        {"file with slashes", "NON", "NON", "NON", "FICHIER", "/Movies/a.mkv", "DOSSIER", "/T",
         mrtDatabase::NoError},
        // The repair leaves a path from the root alone, so the check must not ask for it again.
        {"native path with colon", "NON", "NON", "NON", "Fichier", "/home/ann/a:b.avi", "DOSSIER", "/T:x/",
         mrtDatabase::NoError},
        {"Windows paths", "NON", "NON", "NON", "FICHIER", "C:\\Films\\a.avi", "DOSSIER", "D:/Videos",
         mrtDatabase::NoError},
        {"relative path with colon", "NON", "NON", "NON", "FICHIER", "films/bande:annonce.mp4", "", "",
         mrtDatabase::NoError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString file = dbtest::newSQLiteDatabase(dir);
        {
            SideConnection side(file);
            dbtest::insertFilm(side, "films", "ok");
            side.exec(
                "INSERT INTO films (TitreVF, PretEnCours, FilmVu, Sortie, MediaType, MediaChemin, BAType, "
                "BAChemin) VALUES ('t', ?, ?, ?, ?, ?, ?, ?)",
                {c.pret, c.vu, c.sortie, c.mediaType, c.mediaChemin, c.baType, c.baChemin});
        }
        mrtDatabase db;
        EXPECT_EQ(connectSQLite(db, file), c.expected);
        EXPECT_EQ(db.errorCode(), 0);
        EXPECT_EQ(db.lastID, 3); // read whatever the check found
    }
}

TEST(SQLiteConnection, RepairMakesTheCheckPass) {
    QTemporaryDir dir;
    const QString file = dbtest::newSQLiteDatabase(dir);
    {
        SideConnection c(file);
        dbtest::insertFilm(c, "films", "a", QVariant(), "", "Sorti");
        dbtest::insertFilm(c, "films", "b", "oui", QVariant(), QVariant());
        dbtest::insertFilm(c, "films", "c", "OUI", "vu", "Oui");
        dbtest::insertFilm(c, "films", "d", "NON", "OUI", "x");
    }
    mrtDatabase db;
    ASSERT_EQ(connectSQLite(db, file), mrtDatabase::IntegrityError);
    const QStringList report = db.UpdateDBIntegrity();
    EXPECT_EQ(db.errorCode(), 0);
    EXPECT_EQ(report, (QStringList{"Field 'Mark as 'Out'' = 'OUI'", "Field 'Mark as 'Out'' = 'NON'",
                                   "Field 'Mark as 'Out''", "Field 'Currently lend' = 'NON'",
                                   "Field 'Movie seen' = 'NON'"}));
    SideConnection c(file);
    EXPECT_EQ(c.rows("SELECT TitreVF, PretEnCours, FilmVu, Sortie FROM films ORDER BY ID"),
              (QStringList{"a|NON|NON|OUI", "b|OUI|NON|NON", "c|OUI|NON|OUI", "d|NON|OUI|NON"}));
    EXPECT_EQ(connectSQLite(db, file), mrtDatabase::NoError);

    // A repair of a sound database still reports its five lines.
    EXPECT_EQ(db.UpdateDBIntegrity().size(), 5);
    EXPECT_EQ(db.errorCode(), 0);
}

// A file another program holds locked: the corrections, one transaction, stop at the first that meets the
// lock, after the driver's one wait, rather than each waiting for it; none is reported done.
TEST(SQLiteConnection, ARepairOfALockedFileWaitsForTheLockOnce) {
    QTemporaryDir dir;
    const QString file = dbtest::newSQLiteDatabase(dir);
    {
        SideConnection c(file);
        dbtest::insertFilm(c, "films", "a", QVariant(), "", "Sorti");
    }
    mrtDatabase db;
    ASSERT_EQ(connectSQLite(db, file), mrtDatabase::IntegrityError);
    const QSqlDatabase connexion = QSqlDatabase::database(db.ConnectionName(), false);
    int attentes = 0;
    {
        const dbtest::VerrouSQLite verrou(file, false);
        ASSERT_TRUE(verrou.Pris());
        dbtest::CompterAttentes(connexion, &attentes);
        const QStringList report = db.UpdateDBIntegrity();
        EXPECT_NE(db.errorCode(), 0);
        EXPECT_TRUE(db.BaseVerrouillee()) << db.errorMessage().toStdString();
        EXPECT_LE(report.size(), 1) << report.join(u'\n').toStdString();
    }
    dbtest::AttendreCommeLePilote(connexion);
    EXPECT_EQ(attentes, 1);
}

// A worker's connection skips the integrity check that another connection passed in the session (a
// check that failed, or that nobody ran, is run again) and maps the file for reading.
TEST(SQLiteConnection, SessionCheckIsSharedOnlyOncePassed) {
    QTemporaryDir dir;
    const QString file = dbtest::newSQLiteDatabase(dir);
    const QString autre = dbtest::newSQLiteDatabase(dir, "autre.data");
    for (const QString& f : {file, autre}) {
        SideConnection c(f);
        dbtest::insertFilm(c, "films", "a", "NON", "NON", "NON");
    }
    mrtDatabase principale;
    ASSERT_EQ(connectSQLite(principale, file), mrtDatabase::NoError);
    // Flags spoilt behind the program's back after the main connection's check.
    for (const QString& f : {file, autre}) {
        SideConnection c(f);
        c.exec("UPDATE films SET FilmVu = 'vu'");
    }
    mrtDatabase travail;
    travail.SetWorkerConnection(true);
    EXPECT_EQ(connectSQLite(travail, file), mrtDatabase::NoError);
    EXPECT_EQ(travail.lastID, 2);
    // The worker reads the file through a memory map; the main connection does not.
    const auto projection = [](const mrtDatabase& b) {
        QSqlQuery q(QSqlDatabase::database(b.ConnectionName()));
        return q.exec("PRAGMA mmap_size") && q.next() ? q.value(0).toLongLong() : -1;
    };
    EXPECT_GT(projection(travail), 0);
    EXPECT_EQ(projection(principale), 0);
    mrtDatabase seule;
    seule.SetWorkerConnection(true);
    EXPECT_EQ(connectSQLite(seule, autre), mrtDatabase::IntegrityError);
    // A connection that checks finds the fault, and the session forgets the pass.
    EXPECT_EQ(connectSQLite(principale, file), mrtDatabase::IntegrityError);
    EXPECT_EQ(connectSQLite(travail, file), mrtDatabase::IntegrityError);
}

// A worker's connection takes the schema as the connection that passed the checks left it: only a
// connection that checks brings a column dropped behind the program's back again.
TEST(SQLiteConnection, WorkerTrustsTheSchemaOfAPassedSession) {
    QTemporaryDir dir;
    const QString file = dbtest::newSQLiteDatabase(dir);
    mrtDatabase principale;
    ASSERT_EQ(connectSQLite(principale, file), mrtDatabase::NoError);
    {
        SideConnection c(file);
        c.exec("ALTER TABLE films DROP COLUMN Reference");
    }
    const auto colonnes = [&file] {
        SideConnection c(file);
        return c.rows("SELECT name FROM pragma_table_info('films') WHERE name = 'Reference'");
    };
    mrtDatabase travail;
    travail.SetWorkerConnection(true);
    EXPECT_EQ(connectSQLite(travail, file), mrtDatabase::NoError);
    EXPECT_TRUE(colonnes().isEmpty());
    mrtDatabase autre;
    EXPECT_EQ(connectSQLite(autre, file), mrtDatabase::NoError);
    EXPECT_EQ(colonnes(), QStringList{"Reference"});
}

TEST(SQLiteConnection, FailedRepairIsRolledBack) {
    QTemporaryDir dir;
    const QString file = dbtest::newSQLiteDatabase(dir);
    {
        SideConnection c(file);
        dbtest::insertFilm(c, "films", "a", "NON", "NON", "Sorti");
        // FilmVu can't be written: the last statement fails, and the whole repair is undone.
        c.exec("CREATE TRIGGER lock_vu BEFORE UPDATE OF FilmVu ON films BEGIN SELECT RAISE(ABORT, 'locked'); "
               "END");
        dbtest::insertFilm(c, "films", "b", "NON", "bad", "NON");
    }
    mrtDatabase db;
    ASSERT_EQ(connectSQLite(db, file), mrtDatabase::IntegrityError);
    const QStringList report = db.UpdateDBIntegrity();
    EXPECT_EQ(report.size(), 4);
    EXPECT_NE(db.errorCode(), 0);
    EXPECT_TRUE(db.errorMessage().contains("locked")) << db.errorMessage().toStdString();
    SideConnection c(file);
    EXPECT_EQ(c.scalar("SELECT Sortie FROM films WHERE TitreVF = 'a'").toString(), "Sorti");
}

TEST(SQLiteConnection, FailedChecksAreFailures) {
    struct Case {
        const char* name;
        const char* broken; // the column of films that fails when read; nullptr: no films table
        mrtDatabase::ErrorCodes expected;
    };
    const Case cases[] = {
        {"no films table", nullptr, mrtDatabase::VersionError},
        {"integrity query fails", "PretEnCours", mrtDatabase::ConnectionError},
        {"last ID query fails", "ID", mrtDatabase::ConnectionError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString file = dir.filePath("odd.data");
        {
            SideConnection side(file);
            side.exec("CREATE TABLE other (x)");
            if (c.broken)
                createFilmsView(side, c.broken);
        }
        mrtDatabase db;
        EXPECT_EQ(connectSQLite(db, file), c.expected);
        EXPECT_NE(db.errorCode(), 0);
        EXPECT_FALSE(db.errorMessage().isEmpty());
        EXPECT_EQ(db.lastID, -1);
    }
}

// Another program's table named films is refused as it stands: no column is added, nothing tells of an
// update, and the reason names the file.
TEST(SQLiteConnection, AnotherProgramsFilmsTableIsRefusedUnchanged) {
    const char* const tables[] = {
        "CREATE TABLE films (id INTEGER PRIMARY KEY, title TEXT)",
        "CREATE TABLE films (ID integer, Reference text, PretEnCours text)",
        "CREATE TABLE films (Reference text, PretEnCours text, FilmVu text, Sortie text, MediaType text, "
        "MediaChemin text, BAType text, BAChemin text)",
    };
    for (const char* table : tables) {
        SCOPED_TRACE(table);
        QTemporaryDir dir;
        const QString file = dir.filePath("other program.sqlite");
        const auto columns = [&file] {
            SideConnection c(file);
            return c.rows("SELECT name, type FROM pragma_table_info('films') ORDER BY cid");
        };
        {
            SideConnection side(file);
            side.exec(table);
            side.exec("INSERT INTO films DEFAULT VALUES");
        }
        const QStringList before = columns();
        auto notifier = std::make_shared<RecordingNotifier>();
        mrtDatabase db(notifier);
        EXPECT_EQ(connectSQLite(db, file), mrtDatabase::VersionError);
        EXPECT_NE(db.errorCode(), 0);
        EXPECT_EQ(db.connectionFault(), mrtDatabase::ConnectionFault::TablesMissing);
        EXPECT_TRUE(db.errorMessage().startsWith("'other program.sqlite' is not a Marovinta collection: its "
                                                 "table 'films' lacks the column(s) "))
            << db.errorMessage().toStdString();
        EXPECT_TRUE(notifier->alerts.isEmpty()) << notifier->alerts.join('\n').toStdString();
        EXPECT_TRUE(notifier->errors.isEmpty()) << notifier->errors.join('\n').toStdString();
        EXPECT_EQ(db.lastID, -1);
        db.CloseDatabase();
        EXPECT_EQ(columns().join('\n').toStdString(), before.join('\n').toStdString());
    }
}

TEST(SQLiteConnection, OldSchemaIsUpgradedWhenConnecting) {
    QTemporaryDir dir;
    const QString file = dir.filePath("old.data");
    {
        SideConnection c(file);
        createOldSchema(c);
        c.exec(
            "INSERT INTO films (TitreVF, PretEnCours, FilmVu, Sortie) VALUES ('Old', 'NON', 'NON', 'NON')");
    }
    auto notifier = std::make_shared<RecordingNotifier>();
    mrtDatabase db(notifier);
    EXPECT_EQ(connectSQLite(db, file), mrtDatabase::NoError);
    EXPECT_EQ(notifier->alerts, QStringList{"Database updated"});
    EXPECT_TRUE(notifier->errors.isEmpty());
    EXPECT_EQ(db.lastID, 2);
    SideConnection c(file);
    EXPECT_EQ(c.rows("SELECT name FROM pragma_table_info('films') WHERE cid >= 32"),
              (QStringList{"Reference", "BAChemin", "BAType", "MediaChemin", "MediaType"}));
    EXPECT_EQ(c.rows("SELECT Reference, BAChemin, BAType, MediaChemin, MediaType FROM films"),
              QStringList{"||||"});

    // Nothing is left to add: the upgrade reports success and changes nothing.
    db.UpdateDBSchema();
    EXPECT_EQ(notifier->alerts.size(), 2);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM pragma_table_info('films')").toInt(), 37);
}

TEST(SQLiteConnection, PartlyUpgradedSchemaGetsTheRest) {
    QTemporaryDir dir;
    const QString file = dir.filePath("partial.data");
    {
        SideConnection c(file);
        createOldSchema(c);
        c.exec("ALTER TABLE films ADD COLUMN Reference varchar(255) default ''");
    }
    auto notifier = std::make_shared<RecordingNotifier>();
    mrtDatabase db(notifier);
    ASSERT_EQ(connectSQLite(db, file), mrtDatabase::NoError);
    EXPECT_EQ(notifier->alerts, QStringList{"Database updated"});
    SideConnection c(file);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM pragma_table_info('films')").toInt(), 37);
}

// An upgrade that another program's lock on the file refuses says so, with the file and its folder.
TEST(SQLiteConnection, AnUpgradeRefusedByALockNamesTheFileAndTheLock) {
    QTemporaryDir dir;
    const QString file = dir.filePath("tenue.data");
    SideConnection c(file);
    createOldSchema(c);
    c.exec("BEGIN IMMEDIATE");
    auto notifier = std::make_shared<RecordingNotifier>();
    mrtDatabase db(notifier);
    EXPECT_NE(connectSQLite(db, file), mrtDatabase::NoError);
    ASSERT_FALSE(notifier->errors.isEmpty());
    const QString erreur = notifier->errors[0];
    EXPECT_TRUE(erreur.contains("|Error while updating : |")) << erreur.toStdString();
    EXPECT_TRUE(erreur.contains("The database 'tenue.data' in the folder '" +
                                QDir::toNativeSeparators(dir.path()) + "' is locked by another program"))
        << erreur.toStdString();
    c.exec("ROLLBACK");
}

TEST(SQLiteConnection, FailedUpgradeIsShownAndUndone) {
    QTemporaryDir dir;
    const QString file = dir.filePath("view.data");
    {
        SideConnection c(file);
        createOldSchema(c, true);
    }
    auto notifier = std::make_shared<RecordingNotifier>();
    mrtDatabase db(notifier);
    EXPECT_EQ(connectSQLite(db, file), mrtDatabase::VersionError);
    EXPECT_EQ(db.errorCode(), 0);
    ASSERT_EQ(notifier->errors.size(), 1);
    EXPECT_TRUE(notifier->errors[0].contains("|Error while updating : |"))
        << notifier->errors[0].toStdString();
    EXPECT_TRUE(notifier->alerts.isEmpty());
}
