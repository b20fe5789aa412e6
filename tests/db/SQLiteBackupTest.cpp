#include "DbTestUtil.h"
#include "support/DisquePlein.h"
#include "support/FichierLimite.h"
#include "support/TestSupport.h"

#include "db/SQLiteNatif.h"
#include "db/mrtDatabase.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using dbtest::SideConnection;

mrtDatabase::ErrorCodes connectSQLite(mrtDatabase& db, const QString& file) {
    return db.ConnectDatabase("LocalSQL", file, QString(), 0, QString(), QString(), QString(), QString());
}

// Creates the files "<stem><suffix>".
void takeNames(const QString& folder, const QString& stem, const QStringList& suffixes) {
    for (const QString& suffix : suffixes) {
        QFile f(QDir(folder).filePath(stem + suffix));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::NewOnly));
    }
}

// Creates the files "<stem><stamp><suffix>" for the next seconds, so that a call made now finds them taken.
void takeComingNames(const QString& folder, const QString& stem, const QStringList& suffixes) {
    const QDateTime now = QDateTime::currentDateTime();
    for (int s = 0; s < 5; ++s) {
        const QString stamp = now.addSecs(s).toString(QStringLiteral("yyyyMMddhhmmss"));
        for (const QString& suffix : suffixes) {
            QFile f(QDir(folder).filePath(stem + stamp + suffix));
            if (!f.exists()) {
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            }
        }
    }
}

// Adds `count` films whose titles are `length` characters long, in one transaction: a database of many pages.
void insertLongFilms(const QString& file, int count, int length) {
    SideConnection c(file);
    c.exec("BEGIN");
    for (int i = 0; i < count; ++i)
        dbtest::insertFilm(c, "films", QStringLiteral("Saved %1 ").arg(i) + QString(length, u'x'));
    c.exec("COMMIT");
}

QString titles(const QString& file) {
    SideConnection c(file);
    return c.rows("SELECT TitreVF FROM films ORDER BY ID").join(',');
}

// Whether the engine finds `file` whole.
bool intact(const QString& file) {
    SideConnection c(file);
    return c.rows("PRAGMA integrity_check") == QStringList{"ok"};
}

// A profile's database "profile.data" in `dir` holding the film "Current", and a backup `nom` in `other`
// holding "Saved".
std::pair<QString, QString> baseEtSauvegarde(const QTemporaryDir& dir, const QTemporaryDir& other,
                                             const char* nom) {
    const QString file = dbtest::newSQLiteDatabase(dir, "profile.data");
    const QString backup = dbtest::newSQLiteDatabase(other, nom);
    SideConnection c(file);
    dbtest::insertFilm(c, "films", "Current");
    SideConnection b(backup);
    dbtest::insertFilm(b, "films", "Saved");
    return {file, backup};
}

// A Trash standing in for the user's: moves the item into a folder of its own.
struct FakeTrash {
    QString folder;
    QStringList moved;
    int operator()(const QString& path) {
        moved << path;
        return QFile::rename(path, QDir(folder).filePath(QFileInfo(path).fileName())) ? 0 : 1001;
    }
};

} // namespace

TEST(SQLiteBackup, NamesCountWithTwoDigitsAndNeverOverwrite) {
    QTemporaryDir dir, dest;
    const QString file = dbtest::newSQLiteDatabase(dir);
    {
        SideConnection c(file);
        dbtest::insertFilm(c, "films", "One");
    }
    // Without a moment, the name carries the time of the call.
    const QString now = mrtDatabase::BackupSQLiteDatabase(file, dest.path(), "Films");
    const QRegularExpression form("^backup_Films_\\d{14}(\\d{2,})\\.data$");
    ASSERT_TRUE(form.match(now).hasMatch()) << now.toStdString();
    EXPECT_EQ(titles(dest.filePath(now)), "One");
    EXPECT_GE(QFileInfo(dest.filePath(now)).lastModified(), QDateTime::currentDateTime().addSecs(-5));

    // At one moment, each copy takes the next counter after the names in use.
    const QDateTime moment(QDate(2024, 6, 5), QTime(9, 8, 7));
    const QString stem = QStringLiteral("backup_Films_20240605090807");
    EXPECT_EQ(mrtDatabase::BackupSQLiteDatabase(file, dest.path(), "Films", moment), stem + "01.data");
    EXPECT_EQ(mrtDatabase::BackupSQLiteDatabase(file, dest.path(), "Films", moment), stem + "02.data");
    EXPECT_EQ(titles(dest.filePath(stem + "01.data")), "One");
    QStringList taken;
    for (int n = 3; n <= 99; ++n)
        taken << QStringLiteral("%1.data").arg(n, 2, 10, QLatin1Char('0'));
    takeNames(dest.path(), stem, taken);
    EXPECT_EQ(mrtDatabase::BackupSQLiteDatabase(file, dest.path(), "Films", moment), stem + "100.data");
    // The next second starts again at 01.
    EXPECT_EQ(mrtDatabase::BackupSQLiteDatabase(file, dest.path(), "Films", moment.addSecs(1)),
              "backup_Films_2024060509080801.data");

    EXPECT_EQ(mrtDatabase::BackupSQLiteDatabase(file, dest.path(), "A_B", moment),
              "backup_A_B_2024060509080701.data");
}

TEST(SQLiteBackup, NothingIsWrittenForAMissingDatabase) {
    QTemporaryDir dir, dest;
    EXPECT_TRUE(mrtDatabase::BackupSQLiteDatabase(dir.filePath("none.data"), dest.path(), "P").isEmpty());
    EXPECT_TRUE(mrtDatabase::BackupSQLiteDatabase(QString(), dest.path(), "P").isEmpty());
    EXPECT_TRUE(QDir(dest.path()).isEmpty());
    const QString file = dbtest::newSQLiteDatabase(dir);
    EXPECT_TRUE(mrtDatabase::BackupSQLiteDatabase(file, dest.filePath("missing"), "P").isEmpty());
}

// A damaged database makes no backup, which no restore would take: the reason is told, with the damage
// the engine found first, and nothing is left in the folder. The database itself stays as it was.
TEST(SQLiteBackup, ADamagedDatabaseMakesNoBackupAndSaysWhy) {
    QTemporaryDir modele;
    const QString sain = dbtest::newSQLiteDatabase(modele, "profile.data");
    insertLongFilms(sain, 400, 200);
    QFile f(sain);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray entier = f.readAll();
    f.close();
    ASSERT_GT(entier.size(), 60 * 4096);
    const auto remplacer = [&entier](qsizetype debut, qsizetype taille, char octet) {
        QByteArray b = entier;
        b.replace(debut, taille, QByteArray(taille, octet));
        return b;
    };
    const struct {
        const char* nom;
        QByteArray octets;
    } cas[] = {
        {"a page of the films overwritten", remplacer(8 * 4096, 4096, '\x5a')},
        {"cut short by forty pages", entier.left(entier.size() - 40 * 4096)},
        {"the schema's page cut at its end", remplacer(4096 - 600, 600, '\0')},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        QTemporaryDir dir, dest;
        const QString file = dir.filePath("profile.data");
        QFile g(file);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        ASSERT_EQ(g.write(c.octets), c.octets.size());
        g.close();

        QString erreur;
        EXPECT_TRUE(
            mrtDatabase::BackupSQLiteDatabase(file, dest.path(), "P", QDateTime::currentDateTime(), &erreur)
                .isEmpty());
        EXPECT_TRUE(
            erreur.startsWith("The database '" + QDir::toNativeSeparators(file) + "' could not be copied"))
            << erreur.toStdString();
        EXPECT_TRUE(erreur.contains(": the file is damaged: ")) << erreur.toStdString();
        EXPECT_FALSE(erreur.contains(u'\n')) << erreur.toStdString();
        EXPECT_EQ(QDir(dest.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        ASSERT_TRUE(g.open(QIODevice::ReadOnly));
        EXPECT_EQ(g.readAll(), c.octets);
    }
}

TEST(SQLiteBackup, LiveDatabaseIsCopiedAsCommitted) {
    QTemporaryDir dir, dest;
    const QString file = dbtest::newSQLiteDatabase(dir);
    mrtDatabase db;
    ASSERT_EQ(connectSQLite(db, file), mrtDatabase::NoError);
    SideConnection writer(file);
    dbtest::insertFilm(writer, "films", "Committed");
    ASSERT_TRUE(writer.db().transaction());
    dbtest::insertFilm(writer, "films", "Pending");
    const QString name = mrtDatabase::BackupSQLiteDatabase(file, dest.path(), "P");
    ASSERT_FALSE(name.isEmpty());
    writer.db().rollback();
    EXPECT_EQ(titles(dest.filePath(name)), "Committed");
    EXPECT_EQ(db.CountAll(), 1);
}

// A file that is no database is refused before any of it is copied: where no copy could be made, the
// refusal says what the file is, not that the copy failed.
TEST(SQLiteBackup, RestoreLooksAtTheFileBeforeCopyingIt) {
    testsupport::DisquePlein share;
    MRT_REQUIRE_MONTE(share);
    QTemporaryDir dir, other;
    const QString there = QDir(share.Dossier()).filePath("profile.data");
    ASSERT_TRUE(QFile::copy(dbtest::newSQLiteDatabase(dir, "profile.data"), there));
    ASSERT_TRUE(share.LectureSeule());
    const QString notes = other.filePath("notes.txt");
    {
        QFile f(notes);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(QByteArray(100000, 'x')), 100000);
    }
    qint64 code = 0;
    QString message;
    EXPECT_FALSE(mrtDatabase::RestoreSQLiteDatabase(notes, there, code, message));
    EXPECT_EQ(code, mrtDatabase::kRestaurationRefusee);
    EXPECT_EQ(message.toStdString(), "notes.txt is not a whole Marovinta database (not an SQLite database): "
                                     "the current database is kept.");
}

// A database whose write was cut midway (the program killed while it moved films into it), its journal
// beside it, is backed up as last committed: where its file can be written the engine undoes the cut
// write in it first; on a read-only share the file stays as it is and the write is undone in the copy.
TEST(SQLiteBackup, ACutDatabaseIsBackedUpAsLastCommitted) {
    QTemporaryDir dir, dest;
    testsupport::DisquePlein share;
    const struct {
        const char* name;
        bool readOnly;
    } cases[] = {{"a file that can be written", false}, {"a file on a read-only share", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.readOnly && !share.Monte()) {
            if (qEnvironmentVariableIsSet("CI"))
                ADD_FAILURE() << "cannot mount a tmpfs: run the tests as root";
            continue;
        }
        QDir(dest.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(dest.path()));
        QString file = dbtest::newSQLiteDatabase(dir, QStringLiteral("B%1.data").arg(int(c.readOnly)));
        insertLongFilms(file, 400, 200);
        const QString committed = titles(file);
        dbtest::cutWrite(file, "UPDATE films SET TitreVF = 'Cut ' || ID");
        if (c.readOnly) {
            const QString there = QDir(share.Dossier()).filePath("B.data");
            ASSERT_TRUE(QFile::copy(file, there));
            ASSERT_TRUE(QFile::copy(file + "-journal", there + "-journal"));
            ASSERT_TRUE(share.LectureSeule());
            file = there;
        }
        const QByteArray cut = testsupport::Lire(file);
        const QByteArray journal = testsupport::Lire(file + "-journal");
        QString error;
        const QString name =
            mrtDatabase::BackupSQLiteDatabase(file, dest.path(), "B", QDateTime::currentDateTime(), &error);
        ASSERT_FALSE(name.isEmpty()) << error.toStdString();
        EXPECT_EQ(error.toStdString(), "");
        EXPECT_EQ(QDir(dest.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
        EXPECT_TRUE(intact(dest.filePath(name)));
        EXPECT_EQ(titles(dest.filePath(name)), committed);
        if (c.readOnly) {
            EXPECT_EQ(testsupport::Lire(file), cut);
            EXPECT_EQ(testsupport::Lire(file + "-journal"), journal);
        } else {
            EXPECT_FALSE(QFileInfo::exists(file + "-journal"));
            EXPECT_EQ(titles(file), committed);
        }
    }
}

// A database whose write was cut, on a share that takes no write, is no damaged file: the engine cannot
// undo the write there, and the connection says so and what to do; the file and its journal stay as they are.
TEST(SQLiteBackup, ACutDatabaseOnAReadOnlyShareIsToldUnfinishedNotDamaged) {
    testsupport::DisquePlein share;
    MRT_REQUIRE_MONTE(share);
    QTemporaryDir dir;
    const QString file = QDir(share.Dossier()).filePath("B.data");
    ASSERT_TRUE(QFile::copy(dbtest::newSQLiteDatabase(dir, "B.data"), file));
    insertLongFilms(file, 400, 200);
    dbtest::cutWrite(file, "UPDATE films SET TitreVF = 'Cut ' || ID");
    const QByteArray cut = testsupport::Lire(file);
    const QByteArray journal = testsupport::Lire(file + "-journal");
    ASSERT_TRUE(share.LectureSeule());
    mrtDatabase db;
    EXPECT_EQ(connectSQLite(db, file), mrtDatabase::ConnectionError);
    EXPECT_EQ(db.connectionFault(), mrtDatabase::ConnectionFault::FileUnreadable);
    EXPECT_EQ(
        db.errorMessage().toStdString(),
        "The file 'B.data' could not be opened: the database holds an unfinished write, which cannot be "
        "undone where the file is, as the file or its folder does not allow writing: copy the file with its "
        "journal 'B.data-journal' to a folder that does, allow writing to the copy and open it.");
    EXPECT_EQ(testsupport::Lire(file), cut);
    EXPECT_EQ(testsupport::Lire(file + "-journal"), journal);
}

// A copy from a connection that cannot undo the cut write of its database says so, in the interface's
// language, and blames no folder; nothing is left in the destination's folder.
TEST(SQLiteBackup, ACopyThatCannotUndoACutWriteSaysWhy) {
    QTemporaryDir dir, dest;
    const QString file = dbtest::newSQLiteDatabase(dir, "B.data");
    insertLongFilms(file, 400, 200);
    dbtest::cutWrite(file, "UPDATE films SET TitreVF = 'Cut ' || ID");
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(file).constData(), &h, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    const std::pair<const char*, const char*> languages[] = {
        {"en", "the database holds an unfinished write that could not be undone."},
        {"fr", "la base contient une écriture inachevée qui n'a pas pu être annulée."},
    };
    for (const auto& [language, cause] : languages) {
        SCOPED_TRACE(language);
        testsupport::ForcedLanguage forced(QString::fromLatin1(language));
        QString error;
        EXPECT_FALSE(SQLiteNatif::Copier(h, dest.filePath("copy.data"), &error));
        EXPECT_EQ(error.toStdString(), std::string(cause));
        EXPECT_EQ(QDir(dest.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
    sqlite3_close(h);
}

TEST(SQLiteBackup, RestoreReplacesTheDatabaseUnderItsOwnName) {
    QTemporaryDir dir, other, trash;
    const auto [file, backup] = baseEtSauvegarde(dir, other, "backup_P_2024010203040501.data");
    FakeTrash fake{trash.path(), {}};
    qint64 code = 5;
    QString message = "x";
    ASSERT_TRUE(mrtDatabase::RestoreSQLiteDatabase(backup, file, code, message, std::ref(fake)));
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(message.isEmpty());
    EXPECT_EQ(titles(file), "Saved");
    EXPECT_EQ(titles(backup), "Saved");
    EXPECT_EQ(titles(trash.filePath("profile.data")), "Current");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"profile.data"});

    // A backup lying beside the database is restored as well.
    ASSERT_TRUE(QFile::copy(backup, dir.filePath("copy.data")));
    EXPECT_TRUE(
        mrtDatabase::RestoreSQLiteDatabase(dir.filePath("copy.data"), file, code, message, std::ref(fake)));
    EXPECT_TRUE(QFile::exists(dir.filePath("copy.data")));
}

// A database another program is writing to, or reading, or holds open in write-ahead-log mode, is left to it:
// the restore says so and touches nothing, and goes once that program has let go.
TEST(SQLiteBackup, RestoreLeavesADatabaseAnotherProgramHolds) {
    const QString ecrire = QStringLiteral("UPDATE films SET TitreVF = 'Written elsewhere'");
    const QString lire = QStringLiteral("SELECT COUNT(*) FROM films");
    const struct {
        const char* nom;
        const char* mode; // its journal mode
        QStringList tenue;
    } cas[] = {
        {"writing", "DELETE", {"BEGIN IMMEDIATE", ecrire}},
        {"writing, then reading", "DELETE", {"BEGIN", ecrire, lire}},
        {"reading", "DELETE", {"BEGIN", lire}},
        {"reading beside a journal kept after its writes", "PERSIST", {ecrire, "BEGIN", lire}},
        {"reading in write-ahead-log mode", "WAL", {"BEGIN", lire}},
        {"open in write-ahead-log mode", "WAL", {lire}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        QTemporaryDir dir, other, trash;
        const auto [file, backup] = baseEtSauvegarde(dir, other, "backup.data");
        FakeTrash fake{trash.path(), {}};
        {
            SideConnection autre(file);
            autre.scalar(QStringLiteral("PRAGMA journal_mode = ") + QLatin1String(c.mode));
            for (const QString& sql : c.tenue)
                autre.exec(sql);
            qint64 code = 0;
            QString message;
            EXPECT_FALSE(mrtDatabase::RestoreSQLiteDatabase(backup, file, code, message, std::ref(fake)));
            EXPECT_EQ(code, mrtDatabase::kRestaurationRefusee);
            EXPECT_TRUE(message.contains("The database 'profile.data' in the folder '" +
                                         QDir::toNativeSeparators(dir.path()) +
                                         "' is locked by another program"))
                << message.toStdString();
            EXPECT_EQ(QDir(trash.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
            EXPECT_TRUE(QFileInfo::exists(file));
            if (c.tenue.contains(QStringLiteral("BEGIN")) ||
                c.tenue.contains(QStringLiteral("BEGIN IMMEDIATE")))
                autre.exec(QStringLiteral("COMMIT"));
        }
        if (c.tenue.contains(ecrire))
            EXPECT_EQ(titles(file), "Written elsewhere");
        qint64 code = 0;
        QString message;
        EXPECT_TRUE(mrtDatabase::RestoreSQLiteDatabase(backup, file, code, message, std::ref(fake)))
            << message.toStdString();
        EXPECT_EQ(titles(file), "Saved");
    }
}

// A database another user is writing to, whose file this user may read but not write: its write under way is
// seen all the same (the file is opened for reading only, which takes no exclusive lock).
TEST(SQLiteBackup, AWriteByAnotherUserToAFileThisOneCannotWriteIsSeen) {
    QTemporaryDir dir, other;
    const auto [file, backup] = baseEtSauvegarde(dir, other, "backup.data");
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                      QFileDevice::WriteOther | QFileDevice::ExeOther));
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ReadOther));
    int pret[2], fin[2];
    ASSERT_EQ(pipe(pret), 0);
    ASSERT_EQ(pipe(fin), 0);
    // The writer, a process of its own: a lock is the process's, and the check runs in another.
    const pid_t ecrivain = fork();
    ASSERT_GE(ecrivain, 0);
    if (ecrivain == 0) {
        close(pret[0]);
        close(fin[1]);
        sqlite3* h = nullptr;
        const bool tient = sqlite3_open_v2(QFile::encodeName(file).constData(), &h, SQLITE_OPEN_READWRITE,
                                           nullptr) == SQLITE_OK &&
                           sqlite3_exec(h, "BEGIN IMMEDIATE; UPDATE films SET TitreVF = 'Written elsewhere'",
                                        nullptr, nullptr, nullptr) == SQLITE_OK;
        const char octet = tient ? 1 : 0;
        (void)!write(pret[1], &octet, 1);
        char rien = 0;
        (void)!read(fin[0], &rien, 1); // until the test lets go
        _exit(0);
    }
    close(pret[1]);
    close(fin[0]);
    char tient = 0;
    ASSERT_EQ(read(pret[0], &tient, 1), 1);
    ASSERT_EQ(tient, 1);
    const pid_t lecteur = fork();
    ASSERT_GE(lecteur, 0);
    if (lecteur == 0) {
        if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(3);
        if (QFileInfo(file).isWritable())
            _exit(4);
        _exit(SQLiteNatif::TenueAilleurs(file) ? 0 : 1);
    }
    int etat = 0;
    ASSERT_EQ(waitpid(lecteur, &etat, 0), lecteur);
    close(fin[1]);
    int etatEcrivain = 0;
    waitpid(ecrivain, &etatEcrivain, 0);
    close(pret[0]);
    ASSERT_TRUE(WIFEXITED(etat));
    if (WEXITSTATUS(etat) == 3 || WEXITSTATUS(etat) == 4)
        GTEST_SKIP() << "no other user who cannot write the file";
    EXPECT_EQ(WEXITSTATUS(etat), 0);
}

// A journal another program keeps once its writes are over (its journal mode PERSIST) is no write under way:
// the restore goes, and the journal goes with the old file.
TEST(SQLiteBackup, RestoreGoesOverAJournalKeptAfterItsWrites) {
    QTemporaryDir dir, other, trash;
    const auto [file, backup] = baseEtSauvegarde(dir, other, "backup.data");
    {
        SideConnection c(file);
        c.exec("PRAGMA journal_mode = PERSIST");
        c.exec("UPDATE films SET TitreVF = 'Written elsewhere'");
    }
    ASSERT_GT(QFileInfo(file + "-journal").size(), 0);
    FakeTrash fake{trash.path(), {}};
    qint64 code = 0;
    QString message;
    EXPECT_TRUE(mrtDatabase::RestoreSQLiteDatabase(backup, file, code, message, std::ref(fake)))
        << message.toStdString();
    EXPECT_EQ(titles(file), "Saved");
    EXPECT_EQ(fake.moved, QStringList({file, file + "-journal"}));
}

// A database reached through a link is restored into the file the link leads to; the link stays a link.
TEST(SQLiteBackup, RestoreThroughALinkWritesTheFileItLeadsTo) {
    QTemporaryDir profile, synced, other, trash;
    const QString real = dbtest::newSQLiteDatabase(synced, "real.data");
    const QString backup = dbtest::newSQLiteDatabase(other, "backup_P_2024010203040501.data");
    {
        SideConnection c(real);
        dbtest::insertFilm(c, "films", "Current");
        SideConnection b(backup);
        dbtest::insertFilm(b, "films", "Saved");
    }
    const QString link = profile.filePath("profile.data");
    ASSERT_TRUE(QFile::link(real, link));
    FakeTrash fake{trash.path(), {}};
    qint64 code = 5;
    QString message;
    ASSERT_TRUE(mrtDatabase::RestoreSQLiteDatabase(backup, link, code, message, std::ref(fake)))
        << message.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), QFileInfo(real).absoluteFilePath());
    EXPECT_EQ(titles(real), "Saved");
    EXPECT_EQ(titles(trash.filePath("real.data")), "Current");
    EXPECT_EQ(QDir(profile.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList{"profile.data"});

    // Through a chain of links to a file that is gone, the file at its end is made; the links stay.
    const QString middle = profile.filePath("middle.data");
    ASSERT_TRUE(QFile::remove(link) && QFile::remove(real));
    ASSERT_TRUE(QFile::link(real, middle) && QFile::link(middle, link));
    ASSERT_TRUE(mrtDatabase::RestoreSQLiteDatabase(backup, link, code, message, std::ref(fake)))
        << message.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QFileInfo(middle).isSymLink());
    EXPECT_EQ(titles(real), "Saved");

    // Links that loop lead to no file: nothing is restored, and the links stay.
    ASSERT_TRUE(QFile::remove(middle) && QFile::link(link, middle));
    EXPECT_FALSE(mrtDatabase::RestoreSQLiteDatabase(backup, link, code, message, std::ref(fake)));
    EXPECT_FALSE(message.isEmpty());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QFileInfo(middle).isSymLink());
}

// A database file that is gone (deleted, lost) is what a backup is kept for: the backup takes its place,
// under its name, and nothing else is left in the folder.
TEST(SQLiteBackup, RestoreIntoAMissingDatabaseFile) {
    QTemporaryDir dir, other;
    const QString file = dbtest::newSQLiteDatabase(dir, "marovinta_db_2024010203040501.data");
    const QString backup = dbtest::newSQLiteDatabase(other, "backup_P_2024010203040501.data");
    {
        SideConnection b(backup);
        dbtest::insertFilm(b, "films", "Saved");
    }
    ASSERT_TRUE(QFile::remove(file));
    int trashCalls = 0;
    qint64 code = 5;
    QString message = "x";
    ASSERT_TRUE(mrtDatabase::RestoreSQLiteDatabase(backup, file, code, message, [&](const QString&) {
        return ++trashCalls, 0;
    })) << message.toStdString();
    EXPECT_EQ(code, 0);
    EXPECT_EQ(message.toStdString(), "");
    EXPECT_EQ(trashCalls, 0);
    EXPECT_EQ(titles(file), "Saved");
    EXPECT_EQ(testsupport::Lire(file), testsupport::Lire(backup));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList{"marovinta_db_2024010203040501.data"});
}

// Every refusal says what failed and why, and leaves the database as it was (or missing as it was):
// nothing else, no hidden copy, is left beside it.
TEST(SQLiteBackup, EveryRefusedRestoreSaysWhy) {
    QTemporaryDir dir, other, trash;
    const QString backup = dbtest::newSQLiteDatabase(other, "backup.data");
    const QString native = QDir::toNativeSeparators(dir.path());
    testsupport::DossierLectureSeule readOnly;
    ASSERT_EQ(::mkfifo(QFile::encodeName(other.filePath("tube")).constData(), 0600), 0);
    struct Case {
        const char* name;
        QString backup;
        QString database;
        std::function<int(const QString&)> trash; // none: one that takes the file
        qint64 code;
        QString message;
    };
    // A Trash that leaves the file in place, and a folder there that can't be deleted either.
    const auto stuck = [](const QString& path) {
        QFile::rename(path, path + ".moved");
        QDir().mkpath(path + "/inside");
        return 1000;
    };
    // A Trash after which the hidden copy is gone too, so that it can't take the database's name.
    const auto copyGone = [&dir](const QString& path) {
        QFile::remove(path);
        for (const QString& hidden : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
            if (hidden.startsWith(u'.'))
                QFile::remove(dir.filePath(hidden));
        return 0;
    };
    const QString profile = dir.filePath("profile.data");
    const std::vector<Case> cases{
        {"no backup given", "", profile, {}, -1, "No backup file was given"},
        {"no database given", backup, "", {}, -1, "No database file was given"},
        {"the folder is not there",
         backup,
         dir.filePath("unplugged/profile.data"),
         {},
         -1,
         "The folder '" + QDir::toNativeSeparators(dir.filePath("unplugged")) + "' was not found"},
        {"the database is a folder",
         backup,
         dir.filePath("folder"),
         {},
         -1,
         "The file '" + QDir::toNativeSeparators(dir.filePath("folder")) + "' is not a usable database"},
        {"the backup is not there",
         other.filePath("missing.data"),
         profile,
         {},
         -1,
         "The backup file '" + QDir::toNativeSeparators(other.filePath("missing.data")) + "' was not found"},
        {"the backup is a folder",
         other.path(),
         profile,
         {},
         -2,
         "The backup '" + QDir::toNativeSeparators(other.path()) + "' is a folder, not a file"},
        {"the backup is a named pipe",
         other.filePath("tube"),
         profile,
         {},
         -2,
         "The backup '" + QDir::toNativeSeparators(other.filePath("tube")) +
             "' is a named pipe (FIFO), not a file"},
        {"the old file can't go", backup, profile, stuck, -3,
         "The database '" + QDir::toNativeSeparators(profile) +
             "' could not be moved to the Trash or deleted: Is a directory"},
        {"the copy can't take the name", backup, profile, copyGone, -3,
         "The copy of the backup could not take the name 'profile.data' in the folder '" + native +
             "': No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(dir.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(dir.filePath("folder")));
        dbtest::newSQLiteDatabase(dir, "profile.data");
        {
            SideConnection p(profile);
            dbtest::insertFilm(p, "films", "Current");
        }
        FakeTrash taking{trash.path(), {}};
        qint64 code = 0;
        QString message;
        EXPECT_FALSE(mrtDatabase::RestoreSQLiteDatabase(c.backup, c.database, code, message,
                                                        c.trash ? c.trash : std::ref(taking)));
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(message.toStdString(), c.message.toStdString());
        EXPECT_FALSE(QFileInfo::exists(dir.filePath("unplugged")));
        for (const QString& name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
            EXPECT_FALSE(name.startsWith(u'.')) << name.toStdString();
        if (!c.trash) {
            EXPECT_EQ(titles(profile), "Current");
        }
    }

    // A folder that can't be written, the database missing in it: nothing can be copied there.
    if (readOnly.Pret()) {
        qint64 code = 0;
        QString message;
        EXPECT_FALSE(mrtDatabase::RestoreSQLiteDatabase(
            backup, QDir(readOnly.Dossier()).filePath("profile.data"), code, message));
        EXPECT_EQ(code, -3);
        EXPECT_EQ(message.toStdString(),
                  QString("The backup 'backup.data' could not be copied into the folder '" +
                          QDir::toNativeSeparators(readOnly.Dossier()) +
                          "': the folder does not allow writing.")
                      .toStdString());
        EXPECT_EQ(QDir(readOnly.Dossier()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
}

// A copy cut by the file-size limit says so in the words the atomic writer uses, in the interface's
// language, on every route that copies an SQLite file: a backup, and a restore (which keeps the database).
TEST(SQLiteBackup, ACopyCutByTheSizeLimitSaysWhyInTheInterfacesLanguage) {
    QTemporaryDir dir, dest, other;
    const QString file = dbtest::newSQLiteDatabase(dir, "profile.data");
    const QString backup = dbtest::newSQLiteDatabase(other, "backup.data");
    {
        SideConnection c(file);
        dbtest::insertFilm(c, "films", "Current");
    }
    insertLongFilms(backup, 200, 300);
    const QByteArray current = testsupport::Lire(file);
    ASSERT_GT(QFileInfo(backup).size(), 64 * 1024);
    const std::pair<const char*, const char*> languages[] = {
        {"en", "the file could not be written whole (disk full or file too large)"},
        {"fr", "le fichier n'a pas pu être écrit en entier (disque plein ou fichier trop gros)"},
    };
    for (const auto& [language, cause] : languages) {
        SCOPED_TRACE(language);
        testsupport::ForcedLanguage forced(QString::fromLatin1(language));
        QString error;
        qint64 code = 0;
        QString message;
        bool backedUp = true, restored = true;
        {
            testsupport::LimiteTailleFichier limit(16 * 1024);
            ASSERT_TRUE(limit.Active());
            backedUp = !mrtDatabase::BackupSQLiteDatabase(backup, dest.path(), "P",
                                                          QDateTime::currentDateTime(), &error)
                            .isEmpty();
            restored = mrtDatabase::RestoreSQLiteDatabase(backup, file, code, message,
                                                          [](const QString&) { return 1000; });
        }
        EXPECT_FALSE(backedUp);
        EXPECT_TRUE(error.endsWith(QString::fromUtf8(cause))) << error.toStdString();
        EXPECT_FALSE(restored);
        EXPECT_EQ(code, -3);
        EXPECT_TRUE(message.endsWith(QString::fromUtf8(cause))) << message.toStdString();
        EXPECT_EQ(testsupport::Lire(file), current);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"profile.data"});
        EXPECT_EQ(QDir(dest.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
}

TEST(SQLiteBackup, InPlaceCopyBesideTheFile) {
    QTemporaryDir dir;
    const QString file = dbtest::newSQLiteDatabase(dir, "collection.data");
    {
        SideConnection c(file);
        dbtest::insertFilm(c, "films", "Here");
    }
    auto notifier = std::make_shared<dbtest::RecordingNotifier>();
    mrtDatabase db(notifier);
    ASSERT_EQ(connectSQLite(db, file), mrtDatabase::NoError);
    ASSERT_TRUE(db.BackupDatabase());
    ASSERT_EQ(notifier->alerts.size(), 1);
    const QRegularExpression form("^The database was backuped in (collection_\\d{14}\\.data)$");
    const auto m = form.match(notifier->alerts[0]);
    ASSERT_TRUE(m.hasMatch()) << notifier->alerts[0].toStdString();
    EXPECT_EQ(titles(dir.filePath(m.captured(1))), "Here");

    // The name of this second is taken: refused with the warning, and the copy stays as it was.
    takeComingNames(dir.path(), "collection_", {".data"});
    EXPECT_FALSE(db.BackupDatabase());
    EXPECT_EQ(notifier->alerts.last(), "WARNING : The backup could not be performed");
    EXPECT_EQ(titles(dir.filePath(m.captured(1))), "Here");
}

TEST(SQLiteStatistics, CountsAndPosterSize) {
    QTemporaryDir dir;
    const QString file = dbtest::newSQLiteDatabase(dir);
    mrtDatabase db;
    ASSERT_EQ(connectSQLite(db, file), mrtDatabase::NoError);
    qint64 films = 9, posters = 9, loans = 9, size = 9;
    db.DBCount(films, posters, loans, size);
    EXPECT_EQ(QList<qint64>({films, posters, loans, size}), QList<qint64>({0, 0, 0, 0}));
    {
        SideConnection c(file);
        dbtest::insertFilm(c, "films", "a");
        dbtest::insertFilm(c, "films", "b");
        c.exec("INSERT INTO affiches (IDFilm, Taille, Affiche) VALUES (1, 123, x'00'), (2, 7, x'00')");
        c.exec("INSERT INTO emprunteurs (IDFilm, Emprunteur) VALUES (1, 'x'), (1, 'y'), (2, 'z')");
    }
    db.DBCount(films, posters, loans, size);
    EXPECT_EQ(QList<qint64>({films, posters, loans, size}), QList<qint64>({2, 2, 3, 130}));

    // Without a usable connection the caller's values stay, and the failure state is untouched.
    mrtDatabase never;
    films = posters = loans = size = 0;
    never.DBCount(films, posters, loans, size);
    EXPECT_EQ(QList<qint64>({films, posters, loans, size}), QList<qint64>({0, 0, 0, 0}));
    EXPECT_EQ(never.errorCode(), 0);
}

// The hidden partial copies that backups and mobile builds killed midway left (with their journals) go
// at the next backup into that folder; nothing else does: not a partial copy whose backup still runs (its
// lock is held), not a name of another form.
TEST(SQLiteBackup, StalePartialCopiesGoAtTheNextBackup) {
    QTemporaryDir dir, dest;
    const QString file = dbtest::newSQLiteDatabase(dir);
    const QStringList stale{
        ".backup_P_2024010203040501.data.k3x9a",       ".backup_P_2024010203040501.data.k3x9a-journal",
        ".backup_Other name_2024010203040502.data.zz", ".backup_P_2024010203040503.data.q1-journal",
        ".backup_P_2024010203040505.data.p1first",     ".marovinta_mobile.data.4fz0c1",
        ".marovinta_mobile.data.4fz0c1-journal",       ".marovinta_db_20240102030405.data.r3"};
    const QStringList kept{"backup_P_2024010203040501.data",
                           ".backup_P_2024010203040501.data",
                           ".backup_P_20240102030405.data.k3",
                           ".backup_P_2024010203040501.data.K3X",
                           ".collection_20240102030405.data.abc",
                           "marovinta_mobile.data",
                           ".marovinta_mobile.data",
                           ".marovinta_mobile2.data.abc",
                           ".backup_P_2024010203040504.data.live",
                           ".backup_P_2024010203040504.data.live-journal",
                           "notes.txt"};
    // What a killed copy leaves: an SQLite file's first page and its journal's header; or, killed before
    // its end, the pages after the first, which the engine writes last.
    const auto partialBytes = [](const QString& name) -> QByteArray {
        if (name.endsWith("-journal"))
            return QByteArray::fromHex("d9d505f920a163d7") + QByteArray(504, '\0');
        if (name.endsWith("first"))
            return QByteArray(4096, '\0') + QByteArray(4096 * 3, '\x0d');
        return QByteArray("SQLite format 3\0", 16) + QByteArray(4080, '\0');
    };
    for (const QString& name : stale + kept) {
        QFile f(QDir(dest.path()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(partialBytes(name));
    }
    // Another program's backup, still running, holds its lock.
    const int live =
        ::open(QFile::encodeName(dest.filePath(".backup_P_2024010203040504.data.live")).constData(),
               O_RDONLY | O_CLOEXEC);
    ASSERT_GE(live, 0);
    ASSERT_EQ(::flock(live, LOCK_EX | LOCK_NB), 0);

    const QString name = mrtDatabase::BackupSQLiteDatabase(file, dest.path(), "P");
    ASSERT_FALSE(name.isEmpty());
    QStringList expected = kept;
    expected << name;
    expected.sort();
    EXPECT_EQ(QDir(dest.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);

    // While a copy is being made in this program, nothing is cleaned: its own hidden file is there.
    for (const QString& n : stale) {
        QFile f(QDir(dest.path()).filePath(n));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    {
        SQLiteNatif::FichierProvisoire running(QDir(dir.path()).filePath("backup_Q_2024010203040501.data"));
        ASSERT_FALSE(running.Chemin().isEmpty());
        EXPECT_EQ(SQLiteNatif::NettoyerCopiesInterrompues(dest.path()), -1);
        EXPECT_TRUE(QFile::exists(QDir(dest.path()).filePath(stale.first())));
    }
    EXPECT_EQ(SQLiteNatif::NettoyerCopiesInterrompues(dest.path()), stale.size());
    EXPECT_EQ(QDir(dest.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
    ::close(live);
}

// A restore cut after the old database went to the Trash, before the verified copy took its name, leaves
// the profile without its file: the next clean-up of the folder gives the copy that name instead of
// deleting it. A copy whose profile's file is there goes as before; one that would meet the old
// database's journal stays, untouched.
TEST(SQLiteBackup, ARestoreCutBeforeItsRenameIsFinishedByTheNextCleanUp) {
    QTemporaryDir dir, other;
    const QString backup = dbtest::newSQLiteDatabase(other, "backup.data");
    insertLongFilms(backup, 50, 20);
    const QString saved = titles(backup);
    const QString profile = dir.filePath("marovinta_db_20240101020304.data");
    const QString hidden = ".marovinta_db_20240101020304.data.abc";
    const struct {
        const char* name;
        bool profileThere;
        bool oldJournalThere;
        QStringList left;
        QString profileTitles;
    } cases[] = {
        {"the profile's file is missing", false, false, {"marovinta_db_20240101020304.data"}, saved},
        {"the profile's file is there", true, false, {"marovinta_db_20240101020304.data"}, "Current"},
        // What the old file left follows it to the Trash; the copy then takes its name.
        {"the old journal is there", false, true, {"marovinta_db_20240101020304.data"}, saved},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(dir.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(dir.path()));
        ASSERT_TRUE(QFile::copy(backup, dir.filePath(hidden)));
        if (c.profileThere) {
            dbtest::newSQLiteDatabase(dir, QFileInfo(profile).fileName());
            SideConnection p(profile);
            dbtest::insertFilm(p, "films", "Current");
        }
        if (c.oldJournalThere) {
            for (const char* annexe : {"-journal", "-wal", "-shm"})
                ASSERT_TRUE(testsupport::EcrireAncien(profile + annexe, QByteArray(512, '\x01')));
        }
        SQLiteNatif::NettoyerCopiesInterrompues(dir.path());
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name).join('|').toStdString(),
                  c.left.join('|').toStdString());
        if (!c.profileTitles.isEmpty()) {
            EXPECT_TRUE(intact(profile));
            EXPECT_EQ(titles(profile), c.profileTitles);
        }
    }
}

// A restore from a file that is not a whole database of the program is refused before the current
// database goes: it stays in place, the Trash is not touched, and the reason is told.
TEST(SQLiteBackup, RestoreRefusesAFileThatIsNotAWholeDatabase) {
    QTemporaryDir dir, other;
    const QString file = dbtest::newSQLiteDatabase(dir, "profile.data");
    const QString good = dbtest::newSQLiteDatabase(other, "good.data");
    {
        SideConnection c(file);
        dbtest::insertFilm(c, "films", "Current");
    }
    insertLongFilms(good, 400, 200);
    QFile source(good);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray whole = source.readAll();
    ASSERT_GT(whole.size(), 40 * 4096);
    // The same file with one page of the films' table overwritten.
    QByteArray damaged = whole;
    for (qsizetype i = 8 * 4096; i < 9 * 4096; ++i)
        damaged[i] = char(0x5A);
    const QString otherSchema = other.filePath("other.data");
    {
        SideConnection o(otherSchema);
        o.exec("CREATE TABLE films (ID INTEGER)");
    }
    // The three tables by name, but films with none of this program's columns beyond its key.
    const QString otherColumns = other.filePath("other columns.data");
    {
        SideConnection o(otherColumns);
        o.exec("CREATE TABLE films (ID INTEGER PRIMARY KEY, Name TEXT)");
        o.exec("CREATE TABLE affiches (ID INTEGER)");
        o.exec("CREATE TABLE emprunteurs (ID INTEGER)");
    }
    struct Case {
        const char* name;
        QByteArray bytes; // empty: the file `path` as it is
        QString path;
        const char* reason;
    };
    const Case cases[] = {
        {"cut short", whole.left(whole.size() / 8), {}, "the file is cut short"},
        {"cut in its header", whole.left(60), {}, "not an SQLite database"},
        {"empty", QByteArray(""), {}, "not an SQLite database"},
        {"no database", QByteArray(8192, 'x'), {}, "not an SQLite database"},
        {"a damaged page", damaged, {}, "the file is damaged: "},
        {"another program's database", {}, otherSchema, "no table affiches"},
        {"another program's films table", {}, otherColumns, "its table films lacks the column(s) "},
    };
    // The file a case restores from.
    const auto backupOf = [&other](const Case& c) {
        if (!c.path.isEmpty())
            return c.path;
        const QString path = other.filePath("backup.data");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        EXPECT_EQ(f.write(c.bytes), c.bytes.size());
        return path;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = backupOf(c);
        int trashCalls = 0;
        auto trash = [&](const QString&) { return ++trashCalls, 1000; };
        qint64 code = 0;
        QString message;
        EXPECT_FALSE(mrtDatabase::RestoreSQLiteDatabase(path, file, code, message, trash));
        EXPECT_EQ(code, mrtDatabase::kRestaurationRefusee);
        EXPECT_TRUE(message.startsWith(QFileInfo(path).fileName() + " is not a whole Marovinta database ("))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QLatin1String(c.reason))) << message.toStdString();
        EXPECT_TRUE(message.endsWith("): the current database is kept.")) << message.toStdString();
        // The engine's report of every page it finds wrong is no reason a user reads: its first line is.
        EXPECT_FALSE(message.contains(u'\n')) << message.toStdString();
        EXPECT_FALSE(message.contains("***")) << message.toStdString();
        EXPECT_EQ(trashCalls, 0);
        EXPECT_EQ(titles(file), "Current");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"profile.data"});
    }
    // In the place of a database file that is gone, the same files are refused for the same reasons, and
    // nothing takes its place.
    const QString aside = other.filePath("profile aside.data");
    ASSERT_TRUE(QFile::rename(file, aside));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("missing database, ") + c.name);
        const QString path = backupOf(c);
        qint64 code = 0;
        QString message;
        EXPECT_FALSE(mrtDatabase::RestoreSQLiteDatabase(path, file, code, message));
        EXPECT_EQ(code, mrtDatabase::kRestaurationRefusee);
        EXPECT_TRUE(message.contains(QLatin1String(c.reason))) << message.toStdString();
        // No database is there to be kept.
        EXPECT_TRUE(message.startsWith(QFileInfo(path).fileName() + " is not a whole Marovinta database ("))
            << message.toStdString();
        EXPECT_TRUE(message.endsWith("): nothing was restored.")) << message.toStdString();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
    ASSERT_TRUE(QFile::rename(aside, file));
    // The whole file is restored.
    qint64 code = 0;
    QString message;
    EXPECT_TRUE(mrtDatabase::RestoreSQLiteDatabase(
        good, file, code, message, [](const QString& p) { return QFile::remove(p) ? 0 : 1; }));
    EXPECT_TRUE(titles(file).startsWith("Saved 0 "));
}

// A program killed while it wrote the old database left its journal: the journal goes with the old file,
// so that the engine never plays the old database's pages into the restored one. The Trash holds the pair.
TEST(SQLiteBackup, RestoreTakesTheOldDatabasesJournalAway) {
    QTemporaryDir dir, other, trash;
    const QString file = dbtest::newSQLiteDatabase(dir, "profile.data");
    const QString backup = dbtest::newSQLiteDatabase(other, "backup.data");
    insertLongFilms(backup, 300, 200);
    const QString saved = titles(backup);
    const struct {
        const char* name;
        bool databaseThere;
    } cases[] = {{"beside the old database", true}, {"where the database was", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QTemporaryDir* d : {&dir, &trash}) {
            QDir(d->path()).removeRecursively();
            ASSERT_TRUE(QDir().mkpath(d->path()));
        }
        dbtest::newSQLiteDatabase(dir, "profile.data");
        insertLongFilms(file, 400, 200);
        const QString current = titles(file);
        dbtest::cutWrite(file, "UPDATE films SET TitreVF = 'Cut ' || ID");
        if (!c.databaseThere) {
            ASSERT_TRUE(QFile::remove(file));
        }
        FakeTrash fake{trash.path(), {}};
        qint64 code = 0;
        QString message;
        ASSERT_TRUE(mrtDatabase::RestoreSQLiteDatabase(backup, file, code, message, std::ref(fake)))
            << message.toStdString();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"profile.data"});
        EXPECT_TRUE(intact(file));
        EXPECT_EQ(titles(file), saved);
        if (c.databaseThere) {
            EXPECT_EQ(fake.moved, QStringList({file, file + "-journal"}));
            EXPECT_EQ(titles(trash.filePath("profile.data")), current);
        }
    }
}

// A database in write-ahead-log mode (an SQLite editor switched it) that the editor, killed, left with its
// last changes still in the log: the log and its index go with the old file, so that the engine never plays
// the old database's changes over the restored pages, and the look at the backup's copy leaves nothing
// behind.
TEST(SQLiteBackup, RestoreTakesTheOldDatabasesWriteAheadLogAway) {
    QTemporaryDir dir, other, trash;
    const QString file = dbtest::newSQLiteDatabase(dir, "profile.data");
    const QString backup = dbtest::newSQLiteDatabase(other, "backup.data");
    insertLongFilms(backup, 300, 200);
    {
        SideConnection b(backup);
        EXPECT_EQ(b.scalar("PRAGMA journal_mode = WAL").toString(), "wal");
    }
    // The backup's last change is still in its own log, which a program holding it open has not written back.
    sqlite3* ouverte = nullptr;
    ASSERT_EQ(
        sqlite3_open_v2(QFile::encodeName(backup).constData(), &ouverte, SQLITE_OPEN_READWRITE, nullptr),
        SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(ouverte,
                           "PRAGMA wal_autocheckpoint = 0; UPDATE films SET TitreVF = 'Logged ' || ID",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    ASSERT_GT(QFileInfo(backup + "-wal").size(), 0);
    const QString saved = titles(backup);
    ASSERT_TRUE(saved.startsWith("Logged "));
    insertLongFilms(file, 400, 200);
    const pid_t editeur = fork();
    ASSERT_GE(editeur, 0);
    if (editeur == 0) {
        sqlite3* h = nullptr;
        const bool ecrit =
            sqlite3_open_v2(QFile::encodeName(file).constData(), &h, SQLITE_OPEN_READWRITE, nullptr) ==
                SQLITE_OK &&
            sqlite3_exec(h,
                         "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0; "
                         "DELETE FROM films WHERE ID % 2 = 0; UPDATE films SET TitreVF = 'Edited ' || ID",
                         nullptr, nullptr, nullptr) == SQLITE_OK;
        _exit(ecrit ? 0 : 1); // killed: the log stays
    }
    int etat = 0;
    ASSERT_EQ(waitpid(editeur, &etat, 0), editeur);
    ASSERT_TRUE(WIFEXITED(etat) && WEXITSTATUS(etat) == 0);
    ASSERT_GT(QFileInfo(file + "-wal").size(), 0);

    FakeTrash fake{trash.path(), {}};
    qint64 code = 0;
    QString message;
    ASSERT_TRUE(mrtDatabase::RestoreSQLiteDatabase(backup, file, code, message, std::ref(fake)))
        << message.toStdString();
    EXPECT_EQ(fake.moved, QStringList({file, file + "-wal", file + "-shm"}));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"profile.data"});
    EXPECT_TRUE(intact(file));
    EXPECT_EQ(titles(file), saved);
    sqlite3_close(ouverte);
}

// A backup taken from a database whose write was cut midway, its journal beside it, is restored as it was
// last committed, and stays as it was.
TEST(SQLiteBackup, RestoreTakesTheBackupAsLastCommitted) {
    QTemporaryDir dir, other;
    const QString file = dbtest::newSQLiteDatabase(dir, "profile.data");
    const QString backup = dbtest::newSQLiteDatabase(other, "backup.data");
    insertLongFilms(backup, 400, 200);
    const QString committed = titles(backup);
    // The same length in place: the cut file alone looks whole.
    dbtest::cutWrite(backup, "UPDATE films SET FilmVu = 'OUI'");
    const QByteArray cut = testsupport::Lire(backup);
    const QByteArray journal = testsupport::Lire(backup + "-journal");
    qint64 code = 0;
    QString message;
    ASSERT_TRUE(mrtDatabase::RestoreSQLiteDatabase(backup, file, code, message, [](const QString& p) {
        return QFile::remove(p) ? 0 : 1;
    })) << message.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"profile.data"});
    EXPECT_TRUE(intact(file));
    EXPECT_EQ(titles(file), committed);
    SideConnection restored(file);
    EXPECT_EQ(restored.rows("SELECT DISTINCT FilmVu FROM films"), QStringList{"NON"});
    EXPECT_EQ(testsupport::Lire(backup), cut);
    EXPECT_EQ(testsupport::Lire(backup + "-journal"), journal);
}

namespace {

// The system's own file layer made the default, but the first journal the engine opens finds the
// folder of its file gone: the folder of a copy removed while the copy is made.
class DossierEnleveAuJournal {
public:
    explicit DossierEnleveAuJournal(const QString& dossier) {
        dossier_ = dossier;
        base_ = sqlite3_vfs_find(nullptr);
        vfs_ = *base_;
        vfs_.zName = "dossier_enleve_au_journal";
        vfs_.pNext = nullptr;
        vfs_.xOpen = &Ouvrir;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~DossierEnleveAuJournal() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(base_, 1);
    }
    DossierEnleveAuJournal(const DossierEnleveAuJournal&) = delete;
    DossierEnleveAuJournal& operator=(const DossierEnleveAuJournal&) = delete;

private:
    static int Ouvrir(sqlite3_vfs*, sqlite3_filename nom, sqlite3_file* fichier, int drapeaux, int* sortie) {
        if ((drapeaux & SQLITE_OPEN_MAIN_JOURNAL) && !dossier_.isEmpty()) {
            QDir(dossier_).removeRecursively();
            dossier_.clear();
        }
        return base_->xOpen(base_, nom, fichier, drapeaux, sortie);
    }
    static inline sqlite3_vfs* base_ = nullptr;
    static inline QString dossier_;
    sqlite3_vfs vfs_{};
};

} // namespace

// A folder removed while a database is copied into it is named as such, in the interface's language,
// not in the engine's and the system's English words; nothing of the copy is left.
TEST(SQLiteBackup, AFolderRemovedDuringTheCopySaysSoInTheInterfacesLanguage) {
    QTemporaryDir dir, parent;
    const QString file = dbtest::newSQLiteDatabase(dir, "profile.data");
    {
        SideConnection c(file);
        dbtest::insertFilm(c, "films", "Current");
    }
    const std::pair<const char*, const char*> languages[] = {
        {"en", "the folder no longer exists."},
        {"fr", "le dossier n'existe plus."},
    };
    for (const auto& [language, cause] : languages) {
        SCOPED_TRACE(language);
        testsupport::ForcedLanguage forced(QString::fromLatin1(language));
        const QString folder = QDir(parent.path()).filePath(QStringLiteral("backups"));
        ASSERT_TRUE(QDir().mkpath(folder));
        QString error;
        bool copied = true;
        {
            DossierEnleveAuJournal removed(folder);
            copied = SQLiteNatif::CopierFichier(file, QDir(folder).filePath("copy.data"), &error);
        }
        EXPECT_FALSE(copied);
        EXPECT_EQ(error.toStdString(), std::string(cause));
        EXPECT_FALSE(QFileInfo::exists(folder));
        EXPECT_EQ(titles(file), "Current");
    }
}
