#include "DbTestUtil.h"
#include "support/DisquePlein.h"
#include "support/TestSupport.h"

#include "db/CreateurBasesProfils.h"
#include "db/mrtDatabase.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString sqliteSchema(const QString& file) {
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {file, QStringLiteral(".schema")});
    EXPECT_TRUE(p.waitForFinished(30000));
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString golden(const QString& name) {
    QFile f(QStringLiteral(MRT_TEST_DATA "/db/") + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return QString::fromUtf8(f.readAll());
}

} // namespace

TEST(SQLiteCreation, SchemaIsExactlyTheCurrentOne) {
    QTemporaryDir dir;
    const QString file = dbtest::newSQLiteDatabase(dir);
    EXPECT_EQ(sqliteSchema(file), golden(QStringLiteral("schema_sqlite.txt")));
}

TEST(SQLiteCreation, DefaultsOfANewRow) {
    QTemporaryDir dir;
    dbtest::SideConnection c(dbtest::newSQLiteDatabase(dir));
    c.exec(QStringLiteral("INSERT INTO films (TitreVF) VALUES (?)"), {QStringLiteral("x")});
    EXPECT_EQ(c.rows(QStringLiteral(
                  "SELECT FilmVu, Sortie, PretEnCours, DateHeureMAJ, EntreeDate, Note FROM films")),
              QStringList{"NON|||0000-00-00 00:00:00|0000-00-00|0"});
    c.exec(QStringLiteral("INSERT INTO affiches (IDFilm) VALUES (1)"));
    EXPECT_EQ(c.rows(QStringLiteral("SELECT Type, Taille, Affiche FROM affiches")),
              QStringList{"JPG|0|NULL"});
}

TEST(SQLiteCreation, AnExistingDatabaseIsNeverEmptied) {
    QTemporaryDir dir;
    const QString file = dbtest::newSQLiteDatabase(dir);
    {
        dbtest::SideConnection c(file);
        dbtest::insertFilm(c, "films", "Kept");
    }
    qint64 code = 0;
    QString message;
    mrtDatabase::CreateSQLiteDatabase(file, code, message);
    EXPECT_NE(code, 0);
    EXPECT_TRUE(message.contains("collection.data")) << message.toStdString();
    dbtest::SideConnection c(file);
    EXPECT_EQ(c.scalar("SELECT TitreVF FROM films").toString(), "Kept");
}

// A link to nowhere is a taken name, never a free one: a database is not made where it points, neither at a
// name the caller gives nor at the next numbered name of the profiles' folder.
TEST(SQLiteCreation, ALinkToNowhereIsNoFreeName) {
    QTemporaryDir dir, ailleurs;
    const QString dehors = ailleurs.filePath(QStringLiteral("dehors.data"));
    const QString lien = dir.filePath(QStringLiteral("lien.data"));
    ASSERT_TRUE(QFile::link(dehors, lien));
    qint64 code = 0;
    QString message;
    mrtDatabase::CreateSQLiteDatabase(lien, code, message);
    EXPECT_NE(code, 0);
    EXPECT_TRUE(message.contains(QStringLiteral("lien.data"))) << message.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dehors));

    // Every numbered name of the coming seconds at counter 01 a link to nowhere: the new database takes 02.
    const QDateTime now = QDateTime::currentDateTime();
    for (int s = 0; s < 5; ++s)
        ASSERT_TRUE(QFile::link(
            dehors, dir.filePath(QStringLiteral("marovinta_db_%1%2.data")
                                     .arg(now.addSecs(s).toString(QStringLiteral("yyyyMMddhhmmss")))
                                     .arg(1, 2, 10, QLatin1Char('0')))));
    const QString cree = mrtDatabase::CreateInternalSQLiteDatabase(dir.path(), code, message);
    ASSERT_EQ(code, 0) << message.toStdString();
    EXPECT_TRUE(cree.endsWith(QStringLiteral("02.data"))) << cree.toStdString();
    EXPECT_FALSE(QFileInfo(cree).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(dehors));
}

TEST(SQLiteCreation, FailuresAreReported) {
    QTemporaryDir dir;
    qint64 code = 0;
    QString message;
    mrtDatabase::CreateSQLiteDatabase(QString(), code, message);
    EXPECT_NE(code, 0);
    EXPECT_FALSE(message.isEmpty());

    mrtDatabase::CreateSQLiteDatabase(dir.filePath("missing/db.data"), code, message);
    EXPECT_NE(code, 0);
    EXPECT_FALSE(QFile::exists(dir.filePath("missing")));

    // An empty file (what SQLite itself leaves) becomes a database.
    QFile empty(dir.filePath("empty.data"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    mrtDatabase::CreateSQLiteDatabase(empty.fileName(), code, message);
    EXPECT_EQ(code, 0) << message.toStdString();
    EXPECT_TRUE(message.isEmpty());

    // A folder that can't be written: the file and its folder are named, with why, for a file named by
    // the caller as for an internal one.
    testsupport::DossierLectureSeule lectureSeule;
    ASSERT_TRUE(lectureSeule.Pret());
    const QString dossier = QDir::toNativeSeparators(lectureSeule.Dossier());
    mrtDatabase::CreateSQLiteDatabase(QDir(lectureSeule.Dossier()).filePath("db.data"), code, message);
    EXPECT_NE(code, 0);
    EXPECT_TRUE(message.startsWith("The database 'db.data' in the folder '" + dossier +
                                   "' could not be written: the folder does not allow writing."))
        << message.toStdString();
    EXPECT_TRUE(mrtDatabase::CreateInternalSQLiteDatabase(lectureSeule.Dossier(), code, message).isEmpty());
    EXPECT_NE(code, 0);
    EXPECT_TRUE(QRegularExpression("^The database 'marovinta_db_\\d+\\.data' in the folder '" +
                                   QRegularExpression::escape(dossier) +
                                   "' could not be written: the folder does not allow writing\\.")
                    .match(message)
                    .hasMatch())
        << message.toStdString();
    EXPECT_TRUE(QDir(lectureSeule.Dossier()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

// A database that a full disk leaves unmade leaves no file behind, an internal one as one named by the
// caller; a name that was taken (a link to nowhere) is left as it was.
TEST(SQLiteCreation, AFailedCreationLeavesNoFile) {
    MRT_REQUIRE_DISQUE_PLEIN(disque);
    const QDir dossier(disque.Dossier());
    ASSERT_TRUE(QFile::link(dossier.filePath("gone/db.data"), dossier.filePath("lien.data")));
    disque.Remplir();
    const QStringList avant =
        dossier.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    qint64 code = 0;
    QString message;
    EXPECT_TRUE(mrtDatabase::CreateInternalSQLiteDatabase(disque.Dossier(), code, message).isEmpty());
    EXPECT_NE(code, 0);
    // The file, its folder and the cause.
    EXPECT_TRUE(QRegularExpression("^The database 'marovinta_db_\\d+\\.data' in the folder '" +
                                   QRegularExpression::escape(QDir::toNativeSeparators(disque.Dossier())) +
                                   "' could not be written: the disk is full\\.$")
                    .match(message)
                    .hasMatch())
        << message.toStdString();
    for (const QString& nom : {QStringLiteral("db.data"), QStringLiteral("lien.data")}) {
        mrtDatabase::CreateSQLiteDatabase(dossier.filePath(nom), code, message);
        EXPECT_NE(code, 0) << nom.toStdString();
    }
    // A new profile's database, in a folder the user chose.
    const ProfileDatabaseFactory::Result profil =
        CreateurBasesProfils().CreateSQLiteDatabase(dossier.filePath("db.data"));
    EXPECT_EQ(profil.message, "The database 'db.data' in the folder '" +
                                  QDir::toNativeSeparators(disque.Dossier()) +
                                  "' could not be written: the disk is full.");
    EXPECT_EQ(dossier.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
              avant);
}

TEST(SQLiteCreation, InternalNamesCountFromOneWithTwoDigits) {
    QTemporaryDir dir;
    testsupport::LogCapture log;
    qint64 code = 0;
    QString message;
    const QString first = mrtDatabase::CreateInternalSQLiteDatabase(dir.path(), code, message);
    ASSERT_EQ(code, 0) << message.toStdString();
    const QRegularExpression form(QStringLiteral("^marovinta_db_(\\d{14})(\\d{2,})\\.data$"));
    const auto m = form.match(QFileInfo(first).fileName());
    ASSERT_TRUE(m.hasMatch()) << first.toStdString();
    EXPECT_EQ(QDir::toNativeSeparators(first), first);
    EXPECT_EQ(log.lines().value(0),
              QStringLiteral("CreateInternalSQLiteDatabase - CheminUnique =  ") + first);

    // Fill every name of the coming seconds up to 99, so that the next creation needs counter 100.
    const QDateTime now = QDateTime::currentDateTime();
    for (int s = 0; s < 5; ++s) {
        const QString stamp = now.addSecs(s).toString(QStringLiteral("yyyyMMddhhmmss"));
        for (int n = 1; n <= 99; ++n) {
            QFile f(dir.filePath(
                QStringLiteral("marovinta_db_%1%2.data").arg(stamp).arg(n, 2, 10, QLatin1Char('0'))));
            if (!f.exists()) {
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            }
        }
    }
    const QString next = mrtDatabase::CreateInternalSQLiteDatabase(dir.path(), code, message);
    ASSERT_EQ(code, 0) << message.toStdString();
    EXPECT_TRUE(next.endsWith("100.data")) << next.toStdString();
    EXPECT_EQ(sqliteSchema(next), golden(QStringLiteral("schema_sqlite.txt")));
}

TEST(SQLiteCreation, FailedInternalCreationLogsTwoLinesAndGivesNothing) {
    QTemporaryDir dir;
    // A folder that takes no file: the name is chosen, then SQLite can't make the file.
    testsupport::DossierLectureSeule lectureSeule;
    ASSERT_TRUE(lectureSeule.Pret());
    testsupport::LogCapture log;
    qint64 code = 0;
    QString message;
    EXPECT_TRUE(mrtDatabase::CreateInternalSQLiteDatabase(lectureSeule.Dossier(), code, message).isEmpty());
    EXPECT_NE(code, 0);
    EXPECT_FALSE(message.isEmpty());
    ASSERT_EQ(log.lines().size(), 2);
    const QString head = QStringLiteral("CreateInternalSQLiteDatabase - CheminUnique =  ");
    ASSERT_TRUE(log.lines()[0].startsWith(head));
    EXPECT_EQ(log.lines()[1],
              QString("Erreur lors de la création du fichier " + log.lines()[0].mid(head.size())));

    // No folder at all: refused before any file is chosen.
    EXPECT_TRUE(mrtDatabase::CreateInternalSQLiteDatabase(dir.filePath("nowhere"), code, message).isEmpty());
    EXPECT_NE(code, 0);
}
