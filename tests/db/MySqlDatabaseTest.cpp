/*
 * Runs mrtDatabase against a real MySQL server: creating tables, connecting, checking and
 * repairing, upgrading an old schema, reading, writing and copying, along with the errors each may
 * give. The fixture picks a fresh database name and drops that database afterwards. Tables are
 * made first, then the object connects, as connecting is what checks and upgrades them. Results
 * are mostly read back through a SideConnection, a session of its own, so that the object under
 * test is not the one to confirm its own writes. What the object tells the user is caught by a
 * RecordingNotifier.
 */
#include "DbTestUtil.h"
#include "support/TestSupport.h"
#include "support/ZoneLocale.h"

#include "core/Commun.h"
#include "core/CommunDivers.h"
#include "core/CommunImages.h"
#include "db/ErreurEcriture.h"
#include "db/SchemaSQL.h"
#include "db/lsDBErreurs.h"
#include "db/mrtDatabase.h"

#include <QDateTime>
#include <QImage>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

using dbtest::RecordingNotifier;
using dbtest::SideConnection;

// Gives the tests the connection of the object, to write and read through it.
class OpenDatabase : public mrtDatabase {
public:
    using mrtDatabase::Db;
    using mrtDatabase::mrtDatabase;
};

// One database on the test server for one test, dropped at the end.
class MySqlDatabaseTest : public ::testing::Test {
protected:
    // Without a server a run under CI fails, while a local run is merely skipped, so a missing
    // server can't go unnoticed in CI. Both macros leave SetUp at once, and GoogleTest then
    // doesn't run the test body.
    void SetUp() override {
        server = testsupport::mysqlServer();
        if (!server) {
            if (qEnvironmentVariableIsSet("CI"))
                FAIL() << "no MySQL test server";
            GTEST_SKIP() << "no MySQL test server (run ./test.sh)";
        }
        // Only a name is chosen here. The database itself appears when create() or the test makes
        // it, which lets a test connect to one that does not exist.
        base = dbtest::uniqueMySqlName("mrt_test");
    }
    void TearDown() override {
        // GoogleTest calls TearDown even after a skip or a fatal failure in SetUp, and the server
        // optional is then empty.
        if (!server)
            return;
        // The database name is left empty because base may never have been created by the test.
        SideConnection admin(server->host, server->port, server->user, server->password, QString());
        // IF EXISTS covers names that were never created. A backtick inside a name is doubled, as
        // a single one would end the quoted identifier.
        for (const QString& b : dropped << base)
            admin.exec("DROP DATABASE IF EXISTS `" + QString(b).replace("`", "``") + "`");
    }

    // An ASSERT that fails in here returns from this helper alone: the test is marked as failed,
    // but its body goes on after the call.
    void create(const QString& prefix, const QString& name = QString()) {
        qint64 code = 0;
        QString message;
        mrtDatabase::CreateMySQLDatabase(server->host, server->port, server->user, server->password,
                                         name.isEmpty() ? base : name, prefix, code, message);
        ASSERT_EQ(code, 0) << message.toStdString();
        ASSERT_TRUE(message.isEmpty());
    }
    // Uses base and the server's own account, so the prefix is what varies. A test that needs
    // another account calls ConnectDatabase itself.
    mrtDatabase::ErrorCodes connect(mrtDatabase& db, const QString& prefix) {
        return db.ConnectDatabase("MySQL", QString(), server->host, server->port, base, server->user,
                                  server->password, prefix);
    }
    // Opens a new session at every call. Written as side()->exec(...), it lasts for that one
    // statement; keep the pointer when a transaction must stay open. Being another session, it
    // sees what the tested object has committed and not what is still pending.
    std::unique_ptr<SideConnection> side() {
        return std::make_unique<SideConnection>(server->host, server->port, server->user, server->password,
                                                base);
    }

    std::optional<testsupport::MySqlServer> server;
    QString base;
    // Further databases a test makes. Add the name before creating the database, so that a failure
    // halfway still gets it dropped.
    QStringList dropped;
};

} // namespace

TEST_F(MySqlDatabaseTest, CreatesPrefixedTablesOnceAndInUnicode) {
    create("a_");
    create("a_"); // a second run changes nothing and succeeds
    auto c = side();
    // LIKE yields 1 or 0 in MySQL, so the last field is 1 when the table's collation belongs to
    // utf8mb4.
    EXPECT_EQ(
        c->rows("SELECT TABLE_NAME, ENGINE, TABLE_COLLATION LIKE 'utf8mb4%' FROM information_schema.TABLES "
                "WHERE TABLE_SCHEMA = DATABASE() ORDER BY TABLE_NAME"),
        (QStringList{"a_affiches|InnoDB|1", "a_emprunteurs|InnoDB|1", "a_films|InnoDB|1"}));

    // The columns, in order, with the declarations of the schema.
    for (const SchemaSQL::Table& t : SchemaSQL::Tables()) {
        SCOPED_TRACE(t.nom.toStdString());
        QStringList expected;
        for (const SchemaSQL::Colonne& col : t.colonnes)
            expected << col.nom;
        EXPECT_EQ(
            c->rows("SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                    "AND TABLE_NAME = ? ORDER BY ORDINAL_POSITION",
                    {QString("a_" + t.nom)}),
            expected);
        // STATISTICS has one row for each column of each index. Two rows therefore prove that the
        // table has its primary key and one single-column index named after its column, and
        // nothing left over from the second run. The query gives no order, so both lists are
        // sorted before they are compared.
        QStringList keys = c->rows("SELECT INDEX_NAME, COLUMN_NAME FROM information_schema.STATISTICS WHERE "
                                   "TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ?",
                                   {QString("a_" + t.nom)});
        keys.sort();
        QStringList expectedKeys{"PRIMARY|ID", t.cleMySQL + "|" + t.cleMySQL};
        expectedKeys.sort();
        EXPECT_EQ(keys, expectedKeys);
    }
    // The rows come in the order of the column names, EntreeDate, FilmVu, Synopsis, and not in
    // that of the IN list. The quotes around the defaults and the word NULL are how MariaDB writes
    // COLUMN_DEFAULT.
    EXPECT_EQ(c->rows("SELECT COLUMN_TYPE, IS_NULLABLE, COLUMN_DEFAULT FROM information_schema.COLUMNS WHERE "
                      "TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'a_films' AND COLUMN_NAME IN ('FilmVu', "
                      "'EntreeDate', "
                      "'Synopsis') ORDER BY COLUMN_NAME"),
              (QStringList{"date|NO|'0000-00-00'", "varchar(5)|NO|''", "text|YES|NULL"}));
    EXPECT_EQ(
        c->scalar("SELECT COLUMN_TYPE FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND "
                  "TABLE_NAME = 'a_affiches' AND COLUMN_NAME = 'Type'")
            .toString(),
        "varchar(11)");

    // A film inserted without FilmVu holds the empty text on MySQL.
    c->exec("INSERT INTO a_films (TitreVF) VALUES ('x')");
    EXPECT_EQ(c->scalar("SELECT FilmVu FROM a_films").toString(), "");
}

TEST_F(MySqlDatabaseTest, EmptyPrefixAndOddNamesAreQuoted) {
    create(QString());
    auto c = side();
    EXPECT_EQ(c->rows("SHOW TABLES"), (QStringList{"affiches", "emprunteurs", "films"}));

    // The space and the backtick would break any statement that puts the name in without quoting
    // it and doubling the backtick.
    const QString odd = dbtest::uniqueMySqlName("mrt odd`name");
    dropped << odd;
    create("p_", odd);
    // The name is bound as a value and compared with TABLE_SCHEMA, so this check does not depend
    // on the quoting it is meant to verify.
    SideConnection admin(server->host, server->port, server->user, server->password, QString());
    EXPECT_EQ(
        admin.scalar("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = ?", {odd}).toInt(),
        3);
}

TEST_F(MySqlDatabaseTest, HostilePrefixIsRefused) {
    // The tables are there before the refused calls, so a DROP that got through would show as a
    // gap in the list at the end.
    create(QString());
    // Put between backticks as it stands, this text would close the table name and begin a
    // statement of its own.
    const QString hostile = "x`; DROP TABLE films; -- ";
    qint64 code = 0;
    QString message;
    mrtDatabase::CreateMySQLDatabase(server->host, server->port, server->user, server->password, base,
                                     hostile, code, message);
    EXPECT_NE(code, 0);
    EXPECT_EQ(message, "The table prefix '" + hostile + "' is not allowed: use only letters, digits and '_'");

    mrtDatabase db;
    EXPECT_EQ(connect(db, hostile), mrtDatabase::ConnectionError);
    // Server error numbers are positive, so -1 shows that the prefix was turned down by the object
    // and not by the server.
    EXPECT_EQ(db.errorCode(), -1);
    EXPECT_TRUE(db.errorMessage().contains("is not allowed"));
    auto c = side();
    EXPECT_EQ(c->rows("SHOW TABLES"), (QStringList{"affiches", "emprunteurs", "films"}));
}

TEST_F(MySqlDatabaseTest, ConnectsChecksAndRepairs) {
    create("m_");
    mrtDatabase db;
    EXPECT_EQ(connect(db, "m_"), mrtDatabase::NoError);
    // With no film stored, lastID is -1. Otherwise it is one above the last film's ID: film 41
    // gives 42 below, and the next insert, which takes 42, gives 43.
    EXPECT_EQ(db.lastID, -1);
    EXPECT_EQ(db.errorCode(), 0);
    {
        auto c = side();
        c->exec("INSERT INTO m_films (ID, TitreVF, PretEnCours, FilmVu, Sortie) VALUES (41, 'a', 'NON', "
                "'OUI', 'NON')");
    }
    EXPECT_EQ(connect(db, "m_"), mrtDatabase::NoError);
    EXPECT_EQ(db.lastID, 42);

    {
        auto c = side();
        // Sortie gets a word that is neither OUI nor NON, and FilmVu, left out, holds the empty
        // text. The repair below turns them into OUI and NON.
        c->exec("INSERT INTO m_films (TitreVF, Sortie, MediaType, MediaChemin) VALUES ('b', 'Sorti', 'URL', "
                "'a:b')");
    }
    // An integrity error does not end the connection: the code stays 0 and UpdateDBIntegrity can
    // run on the same object straight away.
    EXPECT_EQ(connect(db, "m_"), mrtDatabase::IntegrityError);
    EXPECT_EQ(db.errorCode(), 0);
    EXPECT_EQ(db.lastID, 43); // read whatever the check found
    EXPECT_EQ(db.UpdateDBIntegrity().size(), 5);
    EXPECT_EQ(db.errorCode(), 0) << db.errorMessage().toStdString();
    // Film a was valid from the start and must come out of the repair as it went in.
    EXPECT_EQ(side()->rows("SELECT TitreVF, PretEnCours, FilmVu, Sortie FROM m_films ORDER BY ID"),
              (QStringList{"a|NON|OUI|NON", "b|NON|NON|OUI"}));
    EXPECT_EQ(connect(db, "m_"), mrtDatabase::NoError);
    EXPECT_EQ(db.lastID, 43);

    // Another prefix of the same database has no tables: the version check can't read films.
    EXPECT_EQ(connect(db, "none_"), mrtDatabase::VersionError);
    // The code tells this case from an upgrade the server refused, which also returns VersionError
    // but leaves the code at 0.
    EXPECT_NE(db.errorCode(), 0);
}

// The flags are checked and repaired letter for letter, though the server's collation compares texts
// without regard to case: "oui" is no valid flag and becomes "OUI".
TEST_F(MySqlDatabaseTest, FlagsInAnotherCaseAreRepairedExactly) {
    create("c_");
    {
        auto c = side();
        // Film a has two flags in the wrong case and film b one. Their other flags are valid and
        // must stay as they are.
        c->exec(
            "INSERT INTO c_films (TitreVF, PretEnCours, FilmVu, Sortie) VALUES ('a', 'oui', 'Non', 'NON')");
        c->exec(
            "INSERT INTO c_films (TitreVF, PretEnCours, FilmVu, Sortie) VALUES ('b', 'NON', 'OUI', 'Oui')");
    }
    mrtDatabase db;
    EXPECT_EQ(connect(db, "c_"), mrtDatabase::IntegrityError);
    EXPECT_EQ(db.errorCode(), 0) << db.errorMessage().toStdString();
    db.UpdateDBIntegrity();
    EXPECT_EQ(db.errorCode(), 0) << db.errorMessage().toStdString();
    // The rows are compared here as QStrings, case included, so the server's collation can't hide
    // a flag left in the wrong case.
    EXPECT_EQ(side()->rows("SELECT TitreVF, PretEnCours, FilmVu, Sortie FROM c_films ORDER BY ID"),
              (QStringList{"a|OUI|NON|NON", "b|NON|OUI|OUI"}));
    EXPECT_EQ(connect(db, "c_"), mrtDatabase::NoError);
}

TEST_F(MySqlDatabaseTest, MissingDatabaseFailsAtTheTrialConnection) {
    mrtDatabase db;
    // create() is not called in this test, so no database bears the name in base.
    EXPECT_EQ(connect(db, QString()), mrtDatabase::ConnectionError);
    EXPECT_EQ(db.errorCode(), 1049); // unknown database
    EXPECT_TRUE(db.errorMessage().contains(base)) << db.errorMessage().toStdString();
    EXPECT_EQ(db.lastID, -1);

    qint64 code = 0;
    QString message;
    mrtDatabase::CheckMySQLDatabase(server->host, server->port, server->user, "wrong password", QString(),
                                    code, message);
    // 1045 is MySQL's "access denied". The message must say something, but not repeat the password
    // that was tried.
    EXPECT_EQ(code, 1045);
    EXPECT_FALSE(message.isEmpty());
    EXPECT_FALSE(message.contains("wrong password"));
}

TEST_F(MySqlDatabaseTest, UnicodeTitleSurvivesWriteAndRead) {
    create(QString());
    OpenDatabase db;
    ASSERT_EQ(connect(db, QString()), mrtDatabase::NoError);
    const QString title = QString::fromUtf8("Œuvre – 東京物語");
    // The query runs on the object's own connection, as it is that connection's character set
    // which is under test.
    QSqlQuery w(db.Db());
    w.prepare("INSERT INTO " + db.TableSQL("films") +
              " (TitreVF, PretEnCours, FilmVu, Sortie) VALUES (?, ?, ?, ?)");
    for (const QVariant& v : QVariantList{title, "NON", "NON", "NON"})
        w.addBindValue(v);
    ASSERT_TRUE(w.exec());
    QSqlQuery r(db.Db());
    // HEX shows the bytes the server holds. Text encoded twice on its way in could be decoded
    // twice on its way out and look right, while its bytes would differ from the title's UTF-8.
    ASSERT_TRUE(r.exec("SELECT TitreVF, HEX(TitreVF) FROM " + db.TableSQL("films")));
    ASSERT_TRUE(r.next());
    EXPECT_EQ(r.value(0).toString(), title);
    EXPECT_EQ(r.value(1).toString(), QString::fromLatin1(title.toUtf8().toHex().toUpper()));

    // A second connection reads the same text.
    mrtDatabase other;
    ASSERT_EQ(connect(other, QString()), mrtDatabase::NoError);
    EXPECT_EQ(side()->scalar("SELECT TitreVF FROM films").toString(), title);
}

// The price columns hold a single-precision number: read, a price keeps its cents, which the server's
// six-digit text of such a number loses (12345.67 read as 12345.7, and written back so), and is the amount
// typed, not the exact value of the single-precision number (9.989999771118164, which a published site
// would show), through every reading of the films.
TEST_F(MySqlDatabaseTest, PricesOfManyDigitsKeepTheirCentsWhenRead) {
    create(QString());
    OpenDatabase db;
    ASSERT_EQ(connect(db, QString()), mrtDatabase::NoError);
    QSqlQuery w(db.Db());
    w.prepare("INSERT INTO " + db.TableSQL("films") +
              " (TitreVF, PretEnCours, FilmVu, Sortie, EntreePrix, SortiePrix) VALUES (?, ?, ?, ?, ?, ?)");
    // Neither price has an exact single-precision form: 12345.67, for one, is held as
    // 12345.669921875.
    for (const QVariant& v : QVariantList{"A", "NON", "NON", "OUI", 12345.67, 9.99})
        w.addBindValue(v);
    ASSERT_TRUE(w.exec()) << w.lastError().text().toStdString();
    const qint64 id = w.lastInsertId().toLongLong();
    const std::shared_ptr<mrtDBRecord> film = db.ReadID(QString::number(id), false);
    ASSERT_EQ(db.errorCode(), 0) << db.errorMessage().toStdString();
    // EXPECT_EQ compares doubles exactly, so a value merely widened from single precision fails
    // here, however close it is.
    EXPECT_EQ(film->GetValue(QStringLiteral("EntreePrix")).toDouble(), 12345.67);
    EXPECT_EQ(film->GetValue(QStringLiteral("SortiePrix")).toDouble(), 9.99);
    // The film list's rows, a film's texts and the chunk reads of exports and publishing too.
    mrtFilmListData liste;
    ASSERT_TRUE(db.ReadListRows({id}, {"TitreVF", "EntreePrix", "SortiePrix"}, mrtDisplaySettings(), liste));
    ASSERT_EQ(liste.rows.size(), 1u);
    // Value takes the position in the list of columns asked for: 0 is TitreVF, so the prices are 1
    // and 2.
    EXPECT_EQ(liste.rows[0].Value(1).toString(), "12345.67");
    EXPECT_EQ(liste.rows[0].Value(2).toString(), "9.99");
    EXPECT_EQ(db.ReadFilmTexts(id, {"EntreePrix", "SortiePrix"}), (QStringList{"12345.67", "9.99"}));
    QList<double> lus;
    // The callback adds two prices for a film it is given, so a list of exactly two values also
    // shows that it ran once.
    ASSERT_TRUE(db.ReadFilmsChunk({id}, false, [&](qint64, const mrtDBRecord* f, const QByteArray&) {
        lus << f->GetValue("EntreePrix").toDouble() << f->GetValue("SortiePrix").toDouble();
    }));
    EXPECT_EQ(lus, (QList<double>{12345.67, 9.99}));
}

// A text column holds 65,535 bytes: a longer text (here of two-byte letters, which the server would cut
// inside a letter and call an invalid character) is refused before anything is written, its column named,
// by the add, the update and the multi-film write alike; one of 65,535 bytes is stored.
TEST_F(MySqlDatabaseTest, ATextLongerThanItsColumnIsRefusedByName) {
    create(QString());
    OpenDatabase db;
    ASSERT_EQ(connect(db, QString()), mrtDatabase::NoError);
    // 40,000 letters é take two bytes each in UTF-8, hence 80,000 bytes. The count of letters is
    // below 65,535, so a check that counted characters would let the text pass.
    const QString trop = QString(40000, QChar(0xE9));
    const QString refus = QStringLiteral("The text of 'Synopsis' takes 80000 bytes, more than the 65535 a "
                                         "MySQL text column holds: shorten it");
    mrtDBRecord film;
    film.SetValue(QStringLiteral("TitreVF"), QStringLiteral("Long"));
    film.SetValue(QStringLiteral("Synopsis"), trop);
    EXPECT_EQ(db.AddRecord(film), -1);
    EXPECT_EQ(db.errorMessage(), refus);
    EXPECT_EQ(side()->scalar("SELECT COUNT(*) FROM films").toInt(), 0);

    // One byte a letter, so the text fills the column to its last byte: the limit itself is still
    // accepted.
    film.SetValue(QStringLiteral("Synopsis"), QString(65535, u'a'));
    const qint64 id = db.AddRecord(film);
    ASSERT_GT(id, 0) << db.errorMessage().toStdString();
    EXPECT_EQ(side()->scalar("SELECT LENGTH(Synopsis) FROM films").toInt(), 65535);

    const std::shared_ptr<mrtDBRecord> lu = db.ReadID(QString::number(id), false);
    ASSERT_TRUE(lu);
    mrtDBRecord ecrit = *lu;
    // The title changes along with the text that is too long, so an update that wrote part of the
    // film would show: the title must still be "Long" at the end.
    ecrit.SetValue(QStringLiteral("TitreVF"), QStringLiteral("Autre"));
    ecrit.SetValue(QStringLiteral("Synopsis"), trop);
    db.UpdateRecord(ecrit);
    EXPECT_EQ(db.errorMessage(), refus);
    // The refusal is reported in two ways here, by the result Failed and by the same message that
    // names the column.
    EXPECT_EQ(db.WriteFilmColumns(id, {"Synopsis"}, {trop}, false), mrtDatabase::FilmWrite::Failed);
    EXPECT_EQ(db.errorMessage(), refus);
    EXPECT_EQ(side()->scalar("SELECT TitreVF FROM films").toString(), "Long");
    EXPECT_EQ(side()->scalar("SELECT LENGTH(Synopsis) FROM films").toInt(), 65535);
}

// A film another session holds locked (its transaction left open): a write of it waits less long than a
// read of the link, so the server's "lock wait timeout" comes before the link is given up, and the failure
// says the database is locked rather than that the link was lost.
TEST_F(MySqlDatabaseTest, AFilmAnotherSessionHoldsLockedIsToldLockedNotLost) {
    create(QString());
    OpenDatabase db;
    // Short limits, set before connecting, keep the blocked write brief: by its own default InnoDB
    // would let it wait 50 seconds for the row.
    db.SetMySQLTimeouts({5, 3, 3, 20});
    ASSERT_EQ(connect(db, QString()), mrtDatabase::NoError);
    mrtDBRecord film;
    film.SetValue(QStringLiteral("TitreVF"), QStringLiteral("Held"));
    const qint64 id = db.AddRecord(film);
    ASSERT_EQ(db.errorCode(), 0) << db.errorMessage().toStdString();
    // The session is kept in a variable because the row lock lasts as long as its transaction. A
    // temporary side() would close the session, and so release the lock, at the end of the
    // statement.
    const auto autre = side();
    autre->exec("START TRANSACTION");
    autre->exec("UPDATE films SET Audio = 'HELD' WHERE ID = ?", {id});
    // A plain SELECT takes no row lock in InnoDB and returns the last committed version, so the
    // film can be read while the other session holds it.
    const std::shared_ptr<mrtDBRecord> lu = db.ReadID(QString::number(id), false);
    ASSERT_TRUE(lu);
    mrtDBRecord ecrit = *lu;
    ecrit.SetValue(QStringLiteral("Reference"), QStringLiteral("MYLOCK"));
    db.UpdateRecord(ecrit);
    // 1205 is InnoDB's lock wait timeout. The link still works after it, which is why the object
    // must report a locked database and not a lost one.
    EXPECT_EQ(db.errorCode(), 1205) << db.errorMessage().toStdString();
    EXPECT_TRUE(db.BaseVerrouillee());
    EXPECT_FALSE(db.BasePerdue());
    // The save's error says what was not written, and why.
    const ErreurEcriture e = ErreurEcritureBase(db);
    EXPECT_EQ(e.code, 1205);
    EXPECT_TRUE(e.detail.startsWith(
        QStringLiteral("The rows could not be written: another session of the MySQL server '")))
        << e.detail.toStdString();
    autre->exec("ROLLBACK");
    // A null QString equals an empty one, so this holds whether Reference is NULL or an empty
    // text.
    EXPECT_EQ(side()->scalar("SELECT Reference FROM films WHERE ID = ?", {id}).toString(), QString());
}

// A table made in another character set than utf8mb4 refuses letters it lacks: the save's error says why
// and what can be done, and nothing is written.
TEST_F(MySqlDatabaseTest, ATableInLatin1RefusingLettersSaysWhy) {
    create(QString());
    // CONVERT TO also changes the columns that exist already. Changing the table's default
    // character set would affect only columns added later.
    side()->exec("ALTER TABLE films CONVERT TO CHARACTER SET latin1");
    OpenDatabase db;
    ASSERT_EQ(connect(db, QString()), mrtDatabase::NoError);
    mrtDBRecord film;
    // É and é exist in latin1, so this title is stored. The two Japanese characters added further
    // down do not.
    film.SetValue(QStringLiteral("TitreVF"), QStringLiteral("Été"));
    const qint64 id = db.AddRecord(film);
    ASSERT_EQ(db.errorCode(), 0) << db.errorMessage().toStdString();
    const std::shared_ptr<mrtDBRecord> lu = db.ReadID(QString::number(id), false);
    ASSERT_TRUE(lu);
    EXPECT_EQ(lu->GetValue(QStringLiteral("TitreVF")).toString(), QStringLiteral("Été"));
    mrtDBRecord ecrit = *lu;
    ecrit.SetValue(QStringLiteral("TitreVF"), QStringLiteral("Été 日本"));
    db.UpdateRecord(ecrit);
    // 1366 is MySQL's "incorrect string value". It is an error in strict mode; without it the
    // server would store question marks and give a mere warning.
    EXPECT_EQ(db.errorCode(), 1366) << db.errorMessage().toStdString();
    const ErreurEcriture e = ErreurEcritureBase(db);
    EXPECT_TRUE(e.detail.startsWith(QStringLiteral("The rows could not be written: a table of the database "
                                                   "'%1' cannot hold some of their characters, as its "
                                                   "character set is older than utf8mb4. The server's "
                                                   "administrator can convert the tables to utf8mb4.")
                                        .arg(base)))
        << e.detail.toStdString();
    // The update is refused as a whole, so the title stays as it was added and is not cut to the
    // letters latin1 has.
    EXPECT_EQ(side()->scalar("SELECT TitreVF FROM films WHERE ID = ?", {id}).toString(),
              QStringLiteral("Été"));
}

// Whatever mode the server gives its sessions (MySQL 8's zero-date checks, an older or hosted server
// without strict mode), a zero date is written and a value too long for its column is refused, never cut.
// Puts the server's global sql_mode back however the case ends.
struct ModeDuServeur {
    // Held by reference and used again by the destructor, so the connection must outlive this
    // object.
    SideConnection& admin;
    QString avant;
    // The old mode is read while the members are initialised, before the body sets the new one.
    // Read any later, avant would hold the new mode and nothing would be put back.
    ModeDuServeur(SideConnection& a, const QString& mode)
        : admin(a), avant(a.scalar("SELECT @@GLOBAL.sql_mode").toString()) {
        // A global mode applies to sessions opened from now on, while those already open keep
        // their own. Make this object before the connections that are to run under the mode.
        admin.exec("SET GLOBAL sql_mode = ?", {mode});
    }
    // Also runs when a failed ASSERT leaves the scope early, so one failing case does not pass its
    // mode on to the next tests.
    ~ModeDuServeur() { admin.exec("SET GLOBAL sql_mode = ?", {avant}); }
};

// Tables are created, then written, under each server mode: a combined mode such as TRADITIONAL brings
// its zero-date parts back with its name unless the name goes too.
TEST_F(MySqlDatabaseTest, ZeroDatesAllowedAndLongValuesRefusedWhateverTheServerMode) {
    SideConnection admin(server->host, server->port, server->user, server->password, QString());
    const QString before = admin.scalar("SELECT @@GLOBAL.sql_mode").toString();
    // The cases in turn: zero dates refused, no strict mode, no mode at all, a combined mode, and
    // strict mode with MariaDB's option that turns an empty text into NULL.
    const QString modes[] = {before + ",NO_ZERO_DATE,NO_ZERO_IN_DATE", "NO_ENGINE_SUBSTITUTION", "",
                             "TRADITIONAL", "STRICT_TRANS_TABLES,EMPTY_STRING_IS_NULL"};
    for (int i = 0; i < int(std::size(modes)); ++i) {
        const QString& mode = modes[i];
        SCOPED_TRACE(mode.toStdString());
        // Prefixes m0_ to m4_ give each mode tables of its own. With a shared prefix, the later
        // modes would find the tables made and their creation would go untested.
        const QString prefix = QStringLiteral("m%1_").arg(i);
        // Must come before create() and connect(), whose sessions take the global mode as they
        // open. It ends with the pass, which restores the former mode before the next one is set.
        ModeDuServeur sousLeMode(admin, mode);
        create(prefix);
        OpenDatabase db;
        ASSERT_EQ(connect(db, prefix), mrtDatabase::NoError);
        QSqlQuery q(db.Db());
        // Reads the mode of the object's own session, the one its writes run under. The text
        // NO_ZERO covers both zero-date options, and STRICT_ covers both strict ones.
        ASSERT_TRUE(q.exec("SELECT @@SESSION.sql_mode"));
        ASSERT_TRUE(q.next());
        EXPECT_FALSE(q.value(0).toString().contains("NO_ZERO")) << q.value(0).toString().toStdString();
        EXPECT_FALSE(q.value(0).toString().contains("EMPTY_STRING_IS_NULL"));
        EXPECT_TRUE(q.value(0).toString().contains("STRICT_")) << q.value(0).toString().toStdString();
        EXPECT_TRUE(q.exec("INSERT INTO " + prefix +
                           "films (TitreVF, EntreeDate, PretEnCours, FilmVu, Sortie) "
                           "VALUES ('z', '0000-00-00', 'NON', 'NON', 'NON')"))
            << q.lastError().text().toStdString();
        const QString table = prefix + "films";
        const qint64 avant = side()->scalar("SELECT COUNT(*) FROM " + table).toLongLong();
        q.prepare("INSERT INTO " + table +
                  " (TitreVF, PretEnCours, FilmVu, Sortie) VALUES (?, 'NON', 'NON', 'NON')");
        // Without strict mode the server would cut the 300 letters to the column's length and
        // report success, and the count of rows would rise by one.
        q.addBindValue(QString(300, u'x'));
        EXPECT_FALSE(q.exec());
        EXPECT_EQ(side()->scalar("SELECT COUNT(*) FROM " + table).toLongLong(), avant);
    }
}

TEST_F(MySqlDatabaseTest, OldSchemaIsUpgradedWhenConnecting) {
    {
        SideConnection admin(server->host, server->port, server->user, server->password, QString());
        admin.exec("CREATE DATABASE `" + base + "`");
    }
    SideConnection admin(server->host, server->port, server->user, server->password, QString());
    // The first pass uses the server's current mode and prefix o_, the second uses TRADITIONAL and
    // t_. Separate prefixes let both sets of tables share one database.
    for (const QString& mode :
         {admin.scalar("SELECT @@GLOBAL.sql_mode").toString(), QString("TRADITIONAL")}) {
        SCOPED_TRACE(mode.toStdString());
        const QString prefix = mode == "TRADITIONAL" ? "t_" : "o_";
        {
            auto c = side();
            QStringList decls;
            // The first 32 columns make a films table without Reference and the four columns after
            // it, which leaves five for the upgrade to add.
            for (const auto& col : SchemaSQL::Tables().first().colonnes.mid(0, 32))
                decls << "`" + col.nom + "` " + col.mysql;
            c->exec("CREATE TABLE " + prefix + "films (" + decls.join(',') +
                    ", PRIMARY KEY (ID)) ENGINE=MyISAM");
            // The tables after films are made in their present form, so films is the only one that
            // needs an upgrade.
            for (const SchemaSQL::Table& table : SchemaSQL::Tables().mid(1))
                c->exec(SchemaSQL::CreationMySQL(table, prefix));
            c->exec("INSERT INTO " + prefix +
                    "films (TitreVF, PretEnCours, FilmVu, Sortie) VALUES ('Old', 'NON', 'NON', 'NON')");
        }
        // The mode changes after the old tables are made and before the object connects, so it is
        // the upgrade that runs under it.
        ModeDuServeur sousLeMode(admin, mode);
        auto notifier = std::make_shared<RecordingNotifier>();
        mrtDatabase db(notifier);
        EXPECT_EQ(connect(db, prefix), mrtDatabase::NoError);
        EXPECT_EQ(notifier->alerts, QStringList{"Database updated"});
        // The one film stored has ID 1, so lastID is 2.
        EXPECT_EQ(db.lastID, 2);
        auto c = side();
        // Four bars separate five empty fields: the five columns added exist and are empty for the
        // old film.
        EXPECT_EQ(
            c->rows("SELECT Reference, BAChemin, BAType, MediaChemin, MediaType FROM " + prefix + "films"),
            QStringList{"||||"});
        EXPECT_EQ(
            c->scalar("SELECT ENGINE FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND "
                      "TABLE_NAME = '" +
                      prefix + "films'")
                .toString(),
            "MyISAM"); // existing tables are used as they are
    }
}

// Another application's table films in a shared database, under an empty prefix: Create tables makes
// nothing beside it and says why; connecting refuses it as it stands, with no column added and nothing told
// of an update.
TEST_F(MySqlDatabaseTest, AnotherApplicationsFilmsTableIsRefusedUnchanged) {
    // The second table shares ID, Reference and PretEnCours with the collection's films, so
    // recognising a few column names must not be enough to accept a table.
    const char* const tables[] = {
        "CREATE TABLE films (id int PRIMARY KEY, title text)",
        "CREATE TABLE films (ID int, Reference text, PretEnCours text)",
    };
    for (const char* table : tables) {
        SCOPED_TRACE(table);
        {
            SideConnection admin(server->host, server->port, server->user, server->password, QString());
            // The database is made afresh on each pass, so that the second table is not judged
            // beside remains of the first.
            admin.exec("DROP DATABASE IF EXISTS `" + base + "`");
            admin.exec("CREATE DATABASE `" + base + "`");
        }
        side()->exec(table);
        // Lists the columns of the whole database and not just those of films, so a table created
        // beside it would show up as well as a column added or changed.
        const auto columns = [this] {
            return side()->rows("SELECT TABLE_NAME, COLUMN_NAME, COLUMN_TYPE FROM information_schema.COLUMNS "
                                "WHERE TABLE_SCHEMA = DATABASE() ORDER BY TABLE_NAME, ORDINAL_POSITION");
        };
        const QStringList before = columns();

        qint64 code = 0;
        QString message;
        mrtDatabase::CreateMySQLDatabase(server->host, server->port, server->user, server->password, base,
                                         QString(), code, message);
        EXPECT_NE(code, 0);
        EXPECT_TRUE(message.startsWith(
            "'" + base + "' is not a Marovinta collection: its table 'films' lacks the column(s) "))
            << message.toStdString();
        EXPECT_EQ(columns().join('\n').toStdString(), before.join('\n').toStdString());

        auto notifier = std::make_shared<RecordingNotifier>();
        mrtDatabase db(notifier);
        EXPECT_EQ(connect(db, QString()), mrtDatabase::VersionError);
        EXPECT_NE(db.errorCode(), 0);
        // The fault is TablesMissing although a table named films exists, as that table is not one
        // of the collection's.
        EXPECT_EQ(db.connectionFault(), mrtDatabase::ConnectionFault::TablesMissing);
        EXPECT_TRUE(db.errorMessage().startsWith("'" + base +
                                                 "' is not a Marovinta collection: its table "
                                                 "'films' lacks the column(s) "))
            << db.errorMessage().toStdString();
        // The refusal reaches the caller through the result and errorMessage alone, with nothing
        // sent to the notifier.
        EXPECT_TRUE(notifier->alerts.isEmpty()) << notifier->alerts.join('\n').toStdString();
        EXPECT_TRUE(notifier->errors.isEmpty()) << notifier->errors.join('\n').toStdString();
        EXPECT_EQ(columns().join('\n').toStdString(), before.join('\n').toStdString());
    }
}

TEST_F(MySqlDatabaseTest, StatisticsOfTheProfileTablesOnly) {
    create("p_");
    {
        auto c = side();
        // A table whose name a LIKE pattern "p_films" would also match.
        c->exec("CREATE TABLE pxfilms (ID int) ENGINE=InnoDB");
        dbtest::insertFilm(*c, "p_films", "a");
        // The sizes given are not the real lengths of the posters, one letter each. The total of
        // 520 expected below is 500 + 20, so it is the sum of Taille and not a measure of the
        // pictures.
        c->exec("INSERT INTO p_affiches (IDFilm, Taille, Affiche) VALUES (1, 500, 'x'), (1, 20, 'y')");
        c->exec("INSERT INTO p_emprunteurs (IDFilm, Emprunteur) VALUES (1, 'x')");
    }
    mrtDatabase db;
    ASSERT_EQ(connect(db, "p_"), mrtDatabase::NoError);
    qint64 films = 0, posters = 0, loans = 0, size = 0;
    db.DBCount(films, posters, loans, size);
    EXPECT_EQ(QList<qint64>({films, posters, loans, size}), QList<qint64>({1, 2, 1, 520}));

    // Starting at -1 shows up any of the six values that the call leaves unset.
    qint64 v[6] = {-1, -1, -1, -1, -1, -1};
    db.MySQLDBStats(v[0], v[1], v[2], v[3], v[4], v[5]);
    for (qint64 x : v)
        EXPECT_GE(x, 0);
    EXPECT_GT(v[0], 0);

    side()->exec("DROP TABLE p_emprunteurs");
    // -7 marks values the call does not touch. With p_emprunteurs gone, the last two keep it and
    // no error is reported, so a caller must give its variables a start value.
    qint64 w[6] = {-7, -7, -7, -7, -7, -7};
    db.MySQLDBStats(w[0], w[1], w[2], w[3], w[4], w[5]);
    EXPECT_GE(w[0], 0);
    EXPECT_EQ(w[4], -7);
    EXPECT_EQ(w[5], -7);
    EXPECT_EQ(db.errorCode(), 0);
}

TEST_F(MySqlDatabaseTest, InPlaceCopyOfTheFilmsTable) {
    create(QString());
    {
        auto c = side();
        dbtest::insertFilm(*c, "films", "a");
        dbtest::insertFilm(*c, "films", "b");
    }
    auto notifier = std::make_shared<RecordingNotifier>();
    mrtDatabase db(notifier);
    ASSERT_EQ(connect(db, QString()), mrtDatabase::NoError);
    EXPECT_TRUE(db.BackupDatabase());
    ASSERT_EQ(notifier->alerts.size(), 1);
    // The copy's name ends with the date and time in 14 digits, which the test can't know
    // beforehand, so it is taken from the message.
    const auto m =
        QRegularExpression("^Table 'films' has been saved as '(films_\\d{14})'$").match(notifier->alerts[0]);
    ASSERT_TRUE(m.hasMatch()) << notifier->alerts[0].toStdString();
    auto c = side();
    EXPECT_EQ(c->rows("SELECT TitreVF FROM `" + m.captured(1) + "` ORDER BY ID"), (QStringList{"a", "b"}));
    // The copy's ID must still number new rows by itself. CREATE TABLE ... SELECT would not carry
    // that attribute over.
    EXPECT_EQ(c->scalar("SELECT EXTRA FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND "
                        "TABLE_NAME = ? AND COLUMN_NAME = 'ID'",
                        {m.captured(1)})
                  .toString(),
              "auto_increment");

    // The copy's name is taken by another table: the create step keeps it, the three others fail on it,
    // one line each, and the result stays true.
    c->exec("DROP TABLE `" + m.captured(1) + "`");
    const QDateTime now = QDateTime::currentDateTime();
    // The name depends on the second in which the copy starts, so the names of this second and the
    // next four are all taken. The tables have a single column x, on which the steps after the
    // create step fail.
    for (int s = 0; s < 5; ++s)
        c->exec("CREATE TABLE IF NOT EXISTS `films_" + now.addSecs(s).toString("yyyyMMddhhmmss") +
                "` (x int)");
    notifier->alerts.clear();
    EXPECT_TRUE(db.BackupDatabase());
    // All the failures arrive in one alert, a line each. Empty parts are skipped when splitting,
    // so a line break at the end does not count as a line.
    ASSERT_EQ(notifier->alerts.size(), 1);
    const QStringList lines = notifier->alerts[0].split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.size(), 3) << notifier->alerts[0].toStdString();
    for (const QString& line : lines)
        EXPECT_TRUE(QRegularExpression("^Error \\d+ while updating : .+").match(line).hasMatch())
            << line.toStdString();
}

TEST_F(MySqlDatabaseTest, UpgradeAddsOnlyWhatIsMissingAndReportsEachFailure) {
    {
        SideConnection admin(server->host, server->port, server->user, server->password, QString());
        admin.exec("CREATE DATABASE `" + base + "`");
    }
    {
        auto c = side();
        QStringList decls;
        // 33 of the 37 columns: BAChemin, BAType, MediaChemin and MediaType are the four left to
        // add.
        for (const auto& col : SchemaSQL::Tables().first().colonnes.mid(0, 33)) // up to Reference
            decls << "`" + col.nom + "` " + col.mysql;
        c->exec("CREATE TABLE films (" + decls.join(',') + ", PRIMARY KEY (ID))");
        // A second table with the same gap, so that the account with few rights and the one with
        // full rights each have one to upgrade.
        c->exec("CREATE TABLE q_films (" + decls.join(',') + ", PRIMARY KEY (ID))");
        for (const QString prefix : {"", "q_"})
            for (const SchemaSQL::Table& table : SchemaSQL::Tables().mid(1))
                c->exec(SchemaSQL::CreationMySQL(table, prefix));
    }
    // An account that may read and write but not change tables: every column fails, one line each.
    const QString account = dbtest::uniqueMySqlName("mrt_user");
    SideConnection admin(server->host, server->port, server->user, server->password, QString());
    admin.exec("CREATE USER '" + account + "'@'%' IDENTIFIED BY 'pw'");
    // ALTER is not among the rights granted, so this account can connect and read films, but
    // adding a column is refused.
    admin.exec("GRANT SELECT, INSERT, UPDATE, DELETE ON `" + base + "`.* TO '" + account + "'@'%'");
    {
        auto notifier = std::make_shared<RecordingNotifier>();
        mrtDatabase limited(notifier);
        EXPECT_EQ(limited.ConnectDatabase("MySQL", QString(), server->host, server->port, base, account, "pw",
                                          "q_"),
                  mrtDatabase::VersionError);
        // The code stays 0 here; the server's errors are told through the notifier instead.
        EXPECT_EQ(limited.errorCode(), 0);
        ASSERT_EQ(notifier->alerts.size(), 1);
        const QStringList lines = notifier->alerts[0].split('\n', Qt::SkipEmptyParts);
        // Four lines for four columns: a refused column does not stop the attempts at the next
        // ones. 1142 is MySQL's "command denied" on a table.
        EXPECT_EQ(lines.size(), 4) << notifier->alerts[0].toStdString();
        for (const QString& line : lines)
            EXPECT_TRUE(line.startsWith("Error 1142 while updating : ")) << line.toStdString();
    }
    // Accounts belong to the server and not to a database, so dropping base in TearDown would
    // leave this one behind.
    admin.exec("DROP USER '" + account + "'@'%'");

    // With the rights, the four missing columns are added to the table of the empty prefix.
    auto notifier = std::make_shared<RecordingNotifier>();
    mrtDatabase db(notifier);
    EXPECT_EQ(connect(db, QString()), mrtDatabase::NoError);
    EXPECT_EQ(notifier->alerts, QStringList{"Database updated"});
    // 33 columns and the four added make 37, the whole films table.
    EXPECT_EQ(
        side()
            ->scalar("SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND "
                     "TABLE_NAME = 'films'")
            .toInt(),
        37);
}

// The driver reads a DATETIME as local time: one in the hour a clock skips is no valid local time.
TEST_F(MySqlDatabaseTest, StampInTheSkippedHourReadsAsStored) {
    create(QString());
    OpenDatabase db;
    ASSERT_EQ(connect(db, QString()), mrtDatabase::NoError);
    // On this date the clocks of Paris go from 02:00 straight to 03:00, so 02:30 does not exist
    // there.
    const QString stamp = QStringLiteral("2024-03-31 02:30:00");
    const qint64 id = dbtest::insertFilm(*side(), "films", "Nuit");
    // The stamp is written as text by another session, so no QDateTime conversion can alter it on
    // its way in.
    side()->exec("UPDATE films SET DateHeureMAJ = ? WHERE ID = ?", {stamp, id});
    side()->exec("INSERT INTO emprunteurs (DateHeureMAJ, Emprunteur, DateEmprunt, DateRetour, IDFilm) "
                 "VALUES (?, 'Anne', '2024-03-31', '0000-00-00', ?)",
                 {stamp, id});

    testsupport::ZoneLocale zone("Europe/Paris");
    // Qt must see the skipped hour in this process. If the zone had not taken effect, 02:30 would
    // be an ordinary time and the reads below would prove nothing.
    ASSERT_FALSE(QDateTime(QDate(2024, 3, 31), QTime(2, 30)).isValid()) << "no daylight saving time here";

    const auto film = db.ReadID(QString::number(id), false);
    ASSERT_TRUE(film) << db.errorMessage().toStdString();
    EXPECT_EQ(film->GetValue("DateHeureMAJ").toString(), stamp);

    QList<std::pair<qint64, QString>> stamps;
    ASSERT_TRUE(db.SelectIDStamps(nullptr, stamps)) << db.errorMessage().toStdString();
    // The stamp must be the same text through every reading tried here: the film, the list of
    // stamps, the loans and the chunk read.
    EXPECT_EQ(stamps, (QList<std::pair<qint64, QString>>{{id, stamp}}));

    const mrtDBBorrowerList& loans = db.ReadAllBorrowID(QString::number(id));
    ASSERT_EQ(loans.size(), 1);
    EXPECT_EQ(loans.first()->DateHeureMAJ, stamp);
    EXPECT_EQ(loans.first()->DateEmprunt, "2024-03-31");
    // 0000-00-00 is no valid QDate either, so it too has to come through as text.
    EXPECT_EQ(loans.first()->DateRetour, "0000-00-00");

    QString chunkStamp;
    ASSERT_TRUE(db.ReadFilmsChunk({id}, false, [&](qint64, const mrtDBRecord* f, const QByteArray&) {
        // If no film came, chunkStamp would stay empty and the comparison below would fail.
        if (f)
            chunkStamp = f->GetValue("DateHeureMAJ").toString();
    }));
    EXPECT_EQ(chunkStamp, stamp);
}

// A poster larger than the server takes in one statement (its max_allowed_packet) is refused before it is
// sent, with its size and the server's limit: the film fails alone, the session stays open, and the other
// films of a batch are kept.
TEST_F(MySqlDatabaseTest, APosterLargerThanTheServerTakesFailsItsFilmOnly) {
    create(QString());
    constexpr qint64 kLimite = 1024 * 1024;
    OpenDatabase db;
    // The connection is opened inside the call because a session takes max_allowed_packet from the
    // global value as it opens and can't change it afterwards.
    dbtest::withPacketLimit(*server, kLimite,
                            [&] { ASSERT_EQ(connect(db, QString()), mrtDatabase::NoError); });
    {
        QSqlQuery q(db.Db());
        ASSERT_TRUE(q.exec("SELECT @@SESSION.max_allowed_packet") && q.next());
        // Checks the premise: with a larger limit the poster would simply be stored.
        ASSERT_EQ(q.value(0).toLongLong(), kLimite);
    }
    // Asks for a picture of 1,310,720 bytes, a quarter above the limit of 1,048,576.
    const QImage grande = dbtest::bigJpegPicture(kLimite + kLimite / 4);
    // Built from the picture's real JPEG size, as an encoder does not hit a requested size to the
    // byte.
    const QString refus = Commun::LibelleDynamique(
        lsDBErreurs::kAfficheTropGrande(), Commun::ConvertiTailleOctets(Commun::FichierJPEG(grande).size()),
        Commun::ConvertiTailleOctets(kLimite));
    QImage petite(8, 6, QImage::Format_RGB32);
    petite.fill(Qt::red);

    // The three ways a poster is written: with a new film, for a stored film that has none, and in
    // place of one already stored.
    enum class Ecriture { Ajout, AfficheNouvelle, AfficheRemplacee };
    const struct {
        const char* nom;
        Ecriture ecriture;
        // When true, the refused write stands between two good ones inside a batch, which must
        // keep both.
        bool lot;
    } cas[] = {
        {"add", Ecriture::Ajout, false},
        {"add in a batch", Ecriture::Ajout, true},
        {"update, first poster", Ecriture::AfficheNouvelle, false},
        {"update, first poster, in a batch", Ecriture::AfficheNouvelle, true},
        {"update, poster replaced", Ecriture::AfficheRemplacee, false},
        {"update, poster replaced, in a batch", Ecriture::AfficheRemplacee, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // Every case starts with empty tables but on the same connection, so a session damaged by
        // one refusal would also fail the cases after it.
        side()->exec("DELETE FROM affiches");
        side()->exec("DELETE FROM films");
        // Stays -1 when the case adds a film. The poster query at the end then matches no row, as
        // expected.
        qint64 modifie = -1;
        if (c.ecriture != Ecriture::Ajout) {
            mrtDBRecord r;
            r.SetValue("TitreVF", "Stored");
            if (c.ecriture == Ecriture::AfficheRemplacee)
                r.SetValue("Affiche", petite);
            modifie = db.AddRecord(r);
            ASSERT_GT(modifie, 0) << db.errorMessage().toStdString();
        }
        // Adds a film with a small poster. Called after the refusal, it shows that the session and
        // the batch still accept writes.
        const auto ajouter = [&](const QString& titre) {
            mrtDBRecord r;
            r.SetValue("TitreVF", titre);
            r.SetValue("Affiche", petite);
            EXPECT_GT(db.AddRecord(r), 0) << db.errorMessage().toStdString();
        };
        if (c.lot) {
            ASSERT_TRUE(db.BeginBatch()) << db.errorMessage().toStdString();
            ajouter("Before");
        }
        if (c.ecriture == Ecriture::Ajout) {
            mrtDBRecord r;
            r.SetValue("TitreVF", "Big");
            r.SetValue("Affiche", grande);
            // A refused add must leave the caller's record with the ID it had, not with that of a
            // film that was never stored.
            const QVariant avant = r.GetValue("ID");
            EXPECT_EQ(db.AddRecord(r), -1);
            EXPECT_EQ(r.GetValue("ID"), avant);
        } else {
            mrtDBRecord r = *db.ReadID(QString::number(modifie), true);
            // The title changes with the poster, so a film saved without its poster would show as
            // "Changed" in the final list.
            r.SetValue("TitreVF", "Changed");
            r.SetValue("Affiche", grande);
            db.UpdateRecord(r);
        }
        EXPECT_EQ(db.errorMessage(), refus);
        // 1153 is MySQL's number for a packet above max_allowed_packet. A server that does receive
        // such a packet closes the link, hence the checks that the session is neither lost nor
        // closed.
        EXPECT_EQ(db.errorCode(), 1153);
        EXPECT_FALSE(db.BasePerdue());
        EXPECT_FALSE(db.BaseRefuse());
        EXPECT_TRUE(db.LienOuvert());
        if (c.lot) {
            ajouter("After");
            EXPECT_TRUE(db.EndBatch()) << db.errorMessage().toStdString();
        }

        // "Big" and "Changed" are never expected. An update in a batch, for example, must end with
        // After, Before and Stored.
        QStringList films = c.ecriture == Ecriture::Ajout ? QStringList() : QStringList{"Stored"};
        if (c.lot)
            films << "Before"
                  << "After";
        films.sort();
        EXPECT_EQ(side()->rows("SELECT TitreVF FROM films ORDER BY TitreVF"), films);
        // Taille holds the JPEG's size in bytes. A poster that was to be replaced must still be
        // the small one, and in the other cases the film has no poster row at all.
        const QStringList afficheAvant =
            c.ecriture == Ecriture::AfficheRemplacee
                ? QStringList{QString::number(Commun::FichierJPEG(petite).size())}
                : QStringList();
        EXPECT_EQ(side()->rows("SELECT Taille FROM affiches WHERE IDFilm = ?", {modifie}), afficheAvant);
    }
}
