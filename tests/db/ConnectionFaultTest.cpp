// Each way a connection fails is named, and keeps the engine's own text.
#include "DbTestUtil.h"
#include "TcpRelay.h"
#include "VerrouSQLite.h"
#include "support/TestSupport.h"

#include "db/mrtDatabase.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <atomic>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Fault = mrtDatabase::ConnectionFault;

// The assertion leaves only this helper, so a failed open marks the test failed while the calling
// lambda goes on. The bytes are on disk once `f` is destroyed on return, before the caller hands
// out the path.
void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A server that takes connections and sends each the header of a long packet, then a byte every 200 ms:
// each read of a client gets its byte within the read delay, and the greeting never ends.
class ServeurGoutteAGoutte {
public:
    // Binding to port 0, left by the zeroed address, lets the system pick a free port, which
    // `getsockname` then reads back. `port_` stays 0 if any of the three calls fails.
    ServeurGoutteAGoutte() {
        ecoute_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in adresse{};
        adresse.sin_family = AF_INET;
        adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t taille = sizeof adresse;
        if (::bind(ecoute_, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) == 0 &&
            ::listen(ecoute_, 8) == 0 &&
            ::getsockname(ecoute_, reinterpret_cast<sockaddr*>(&adresse), &taille) == 0)
            port_ = ntohs(adresse.sin_port);
        // Started last: the thread reads `ecoute_` without a lock, so the socket must be set up
        // before it runs.
        fil_ = std::thread([this] { tourner(); });
    }
    // The order matters: the flag ends the loop, the join waits for the thread, and only then is
    // the listening socket closed, so the thread never polls a closed descriptor. The join can
    // take about 200 ms, the time of one `poll`.
    ~ServeurGoutteAGoutte() {
        arret_ = true;
        fil_.join();
        ::close(ecoute_);
    }
    // The thread holds this object's address and the destructor closes the socket, so the object
    // must stay in one place with a single owner.
    ServeurGoutteAGoutte(const ServeurGoutteAGoutte&) = delete;
    ServeurGoutteAGoutte& operator=(const ServeurGoutteAGoutte&) = delete;
    int port() const { return port_; }

private:
    // The body of the thread. The list of clients is local to it, so `arret_` is the only thing
    // that changes on both sides while it runs.
    void tourner() {
        std::vector<int> clients;
        while (!arret_) {
            pollfd p{ecoute_, POLLIN, 0};
            // The 200 ms wait sets both the pace of the bytes and the longest delay before a stop
            // is noticed. A new connection ends the wait early, so the other clients then get
            // their byte sooner.
            if (::poll(&p, 1, 200) == 1) {
                const int c = ::accept4(ecoute_, nullptr, nullptr, SOCK_CLOEXEC);
                // The length in the header is three bytes, lowest first: e8 03 00 is 0x3e8, or
                // 1,000. At one byte every 200 ms the packet would take some 200 seconds, far past
                // the 3 seconds the test allows for the whole connection.
                if (c >= 0) {
                    ::send(c, "\xe8\x03\x00\x00", 4, MSG_NOSIGNAL); // 1,000 bytes to come
                    clients.push_back(c);
                }
            }
            // A client that has left stays in the list: MSG_NOSIGNAL turns the write to it into an
            // ignored error instead of a SIGPIPE that would end the test program. MSG_DONTWAIT
            // keeps one client with a full buffer from holding up the others.
            for (const int c : clients)
                ::send(c, "\x0a", 1, MSG_NOSIGNAL | MSG_DONTWAIT);
        }
        for (const int c : clients)
            ::close(c);
    }

    int ecoute_ = -1;
    int port_ = 0;
    // Atomic because the destructor sets it from the test's thread while `tourner` reads it from
    // its own.
    std::atomic<bool> arret_{false};
    std::thread fil_;
};

// A collection whose films table another tool made again without its key, then filled by `remplir`.
QString sansCle(const QTemporaryDir& d, const char* remplir) {
    const QString path = dbtest::newSQLiteDatabase(d);
    dbtest::SideConnection c(path);
    // CREATE TABLE ... AS SELECT takes the columns and rows but no primary key or other
    // constraint. After the renaming, `ID` is a plain column that accepts duplicates and is no
    // longer numbered by itself, so `remplir` has to give each ID.
    c.exec("CREATE TABLE copie AS SELECT * FROM films");
    c.exec("DROP TABLE films");
    c.exec("ALTER TABLE copie RENAME TO films");
    c.exec(QString::fromLatin1(remplir));
    return path;
}

} // namespace

TEST(ConnectionFault, SQLiteCases) {
    struct Case {
        const char* name;
        // Builds its file in the empty folder it is given, which is new for each case and removed
        // after it.
        std::function<QString(const QTemporaryDir&)> make; // the path to open
        mrtDatabase::ErrorCodes result;
        Fault fault;
        const char* engineText;   // part of errorMessage()
        // Rows that stop at `engineText` get false; only the last one sets it.
        bool permissions = false; // root reads the file all the same
    };
    const Case cases[] = {
        {"sound database", [](const QTemporaryDir& d) { return dbtest::newSQLiteDatabase(d); },
         mrtDatabase::NoError, Fault::None, ""},
        {"missing file", [](const QTemporaryDir& d) { return d.filePath("none.data"); },
         mrtDatabase::ConnectionError, Fault::FileMissing, "not found"},
        {"zero-byte file",
         [](const QTemporaryDir& d) {
             // SQLite takes a zero-byte file for an empty database, so the opening succeeds and
             // the first lookup of a table fails. That is why a version error is expected here and
             // not a connection error.
             write(d.filePath("empty.data"), {});
             return d.filePath("empty.data");
         },
         mrtDatabase::VersionError, Fault::FileEmpty, "no such table"},
        {"database without the films table",
         [](const QTemporaryDir& d) {
             // The result and the engine's text are the same as for the zero-byte file; only the
             // fault tells the two apart.
             dbtest::SideConnection c(d.filePath("other.data"));
             c.exec("CREATE TABLE notes (x)");
             return d.filePath("other.data");
         },
         mrtDatabase::VersionError, Fault::TablesMissing, "no such table"},
        // Told at the opening, not at every loan or poster.
        {"database without the loans table",
         [](const QTemporaryDir& d) {
             const QString path = dbtest::newSQLiteDatabase(d);
             dbtest::SideConnection(path).exec("DROP TABLE emprunteurs");
             return path;
         },
         mrtDatabase::VersionError, Fault::TablesMissing, "no such table: emprunteurs"},
        {"database without the posters table",
         [](const QTemporaryDir& d) {
             const QString path = dbtest::newSQLiteDatabase(d);
             dbtest::SideConnection(path).exec("DROP TABLE affiches");
             return path;
         },
         mrtDatabase::VersionError, Fault::TablesMissing, "no such table: affiches"},
        // A films table another tool made again without its key: a write to one film would change all those
        // under its ID.
        {"films without their key, an ID twice",
         [](const QTemporaryDir& d) {
             return sansCle(d, "INSERT INTO films (ID, TitreVF) VALUES (1, 'A'), (1, 'B'), (2, 'C')");
         },
         mrtDatabase::VersionError, Fault::TablesMissing,
         "several movies of its table 'films' share the ID 1"},
        {"films without their key, each ID once",
         [](const QTemporaryDir& d) {
             // The missing key alone is no fault: with the IDs 1 and 2 each used once, the
             // database must open normally.
             return sansCle(
                 d, "INSERT INTO films (ID, TitreVF, FilmVu, Sortie, PretEnCours) VALUES (1, 'A', 'NON', "
                    "'NON', 'NON'), (2, 'B', 'NON', 'NON', 'NON')");
         },
         mrtDatabase::NoError, Fault::None, ""},
        // Damage past the pages the opening reads is met by the first reading of the films.
        {"a page of films overwritten",
         [](const QTemporaryDir& d) {
             const QString path = dbtest::newSQLiteDatabase(d);
             {
                 // The inner block ends this connection before the file is overwritten directly
                 // below.
                 dbtest::SideConnection c(path);
                 // 300 synopses of 400 characters make at least 120,000 bytes, some 29 pages of
                 // 4,096, so the middle of the file falls among the films.
                 for (int i = 0; i < 300; ++i)
                     c.exec(
                         "INSERT INTO films (TitreVF, Synopsis, FilmVu, Sortie, PretEnCours) VALUES (?, ?, "
                         "'NON', 'NON', 'NON')",
                         {QStringLiteral("Film %1").arg(i), QString(400, u's')});
             }
             QFile f(path);
             EXPECT_TRUE(f.open(QIODevice::ReadWrite));
             const qint64 page = 4096;
             // The integer divisions give the start of the middle page: a file of 41 pages gives
             // 20, so offset 81,920. The first page, with the file's header, stays intact, so the
             // damage shows only when the films are read.
             EXPECT_TRUE(f.seek((f.size() / page / 2) * page));
             EXPECT_EQ(f.write(QByteArray(page, '\xA5')), page);
             return path;
         },
         mrtDatabase::ConnectionError, Fault::FileUnusable, "malformed"},
        {"text file",
         [](const QTemporaryDir& d) {
             // 4,800 bytes of text, longer than SQLite's header, so it is the wrong first bytes
             // that get the file refused and not its size.
             write(d.filePath("notes.data"), QByteArray("Not a database.\n").repeated(300));
             return d.filePath("notes.data");
         },
         mrtDatabase::ConnectionError, Fault::FileUnusable, "not a database"},
        // Not told as damaged: the system's reason why it can't be read.
        {"folder", [](const QTemporaryDir& d) { return d.path(); }, mrtDatabase::ConnectionError,
         Fault::FileUnreadable, "is a folder, not a file"},
        // The engine opens no path past about 500 bytes: a sound file deep in folders is not told damaged.
        {"sound database at a path of 600 bytes",
         [](const QTemporaryDir& d) {
             QString dossier = d.path();
             // Each turn adds 101 bytes. From a folder of 20 bytes, five turns give 525 and the
             // sixth 626; the file name then adds 11. Each folder name stays short enough for the
             // file system, so only the whole path is too long for the engine.
             while (QFile::encodeName(dossier).size() < 560)
                 dossier += u'/' + QString(100, u'd');
             EXPECT_TRUE(QDir().mkpath(dossier));
             const QString path = dossier + QStringLiteral("/films.data");
             // Made at a short path and then copied by Qt, as the engine could not create it at
             // the long one.
             EXPECT_TRUE(QFile::copy(dbtest::newSQLiteDatabase(d), path));
             return path;
         },
         mrtDatabase::ConnectionError, Fault::FileUnreadable, "bytes long, more than the"},
        {"file of another owner",
         [](const QTemporaryDir& d) {
             const QString path = dbtest::newSQLiteDatabase(d);
             // Taking away every permission gets the system's refusal without needing a second
             // user account.
             QFile::setPermissions(path, {});
             return path;
         },
         mrtDatabase::ConnectionError, Fault::FileUnreadable, "could not be opened: Permission denied", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.permissions && ::geteuid() == 0)
            continue; // root ignores permissions
        // Declared before `db`, so the folder is deleted only after the database object is gone.
        QTemporaryDir dir;
        const QString path = c.make(dir);
        mrtDatabase db;
        // Only the engine's name and the path count for SQLite; the rest are the host, port,
        // database, user, password and prefix that `MySQLCases` fills in.
        EXPECT_EQ(db.ConnectDatabase("LocalSQL", path, {}, 0, {}, {}, {}, {}), c.result);
        EXPECT_EQ(db.connectionFault(), c.fault);
        // A fault must come with a non-zero code even for a shared ID, where the expected text is
        // not an SQLite error.
        EXPECT_EQ(db.errorCode() != 0, c.fault != Fault::None);
        EXPECT_TRUE(db.errorMessage().contains(QLatin1String(c.engineText)))
            << db.errorMessage().toStdString();
    }
}

// A sound file another program holds locked (an exclusive transaction: not even read) is told as locked,
// with its folder, and not as a damaged file.
TEST(ConnectionFault, ASQLiteFileHeldLockedIsToldLockedNotDamaged) {
    QTemporaryDir dir;
    const QString path = dbtest::newSQLiteDatabase(dir);
    // Lives to the end of the test, so the lock is still held during the opening and while the
    // message is checked.
    const dbtest::VerrouSQLite verrou(path, true);
    // Without the lock the opening would succeed and the checks below would fail for the wrong
    // reason, so the test stops here.
    ASSERT_TRUE(verrou.Pris());
    mrtDatabase db;
    EXPECT_EQ(db.ConnectDatabase("LocalSQL", path, {}, 0, {}, {}, {}, {}), mrtDatabase::ConnectionError);
    EXPECT_EQ(db.connectionFault(), mrtDatabase::ConnectionFault::FileLocked);
    EXPECT_TRUE(db.BaseVerrouillee());
    EXPECT_TRUE(db.errorMessage().contains(QStringLiteral("is locked by another program")))
        << db.errorMessage().toStdString();
    EXPECT_TRUE(db.errorMessage().contains(QDir::toNativeSeparators(dir.path())))
        << db.errorMessage().toStdString();
}

TEST(ConnectionFault, MySQLCases) {
    MRT_REQUIRE_MYSQL(server);
    // One database holds three sets of tables told apart by prefix: `p_` is sound, `d_` has a
    // shared ID and `a_` lacks a table.
    const QString base = dbtest::uniqueMySqlName("mrt_fault");
    qint64 code = 0;
    QString message;
    mrtDatabase::CreateMySQLDatabase(server.host, server.port, server.user, server.password, base, "p_", code,
                                     message);
    ASSERT_EQ(code, 0) << message.toStdString();
    // The same tables under another prefix, films without their key and an ID twice.
    mrtDatabase::CreateMySQLDatabase(server.host, server.port, server.user, server.password, base, "d_", code,
                                     message);
    ASSERT_EQ(code, 0) << message.toStdString();
    {
        dbtest::SideConnection admin(server.host, server.port, server.user, server.password, base);
        // MODIFY restates the column without AUTO_INCREMENT, which MySQL allows only on an indexed
        // column, so the key can be dropped in the same statement. The insertion of ID 7 twice
        // depends on it.
        admin.exec("ALTER TABLE `d_films` MODIFY `ID` int NOT NULL, DROP PRIMARY KEY");
        admin.exec("INSERT INTO `d_films` (`ID`, `TitreVF`) VALUES (7, 'A'), (7, 'B')");
    }
    // And once more without the posters' table.
    mrtDatabase::CreateMySQLDatabase(server.host, server.port, server.user, server.password, base, "a_", code,
                                     message);
    ASSERT_EQ(code, 0) << message.toStdString();
    dbtest::SideConnection(server.host, server.port, server.user, server.password, base)
        .exec("DROP TABLE `a_affiches`");
    TcpRelay silent(server.host, server.port); // takes connections and never answers, as a frozen server
    silent.Freeze(true);
    // The temporary relay lives until the end of this statement, so its port is read first and has
    // no listener afterwards.
    const int closedPort = std::make_unique<TcpRelay>(server.host, server.port)->port(); // closed again
    const ServeurGoutteAGoutte goutte;

    struct Case {
        const char* name;
        QString host;
        int port;
        QString password;
        QString base;
        QString prefix;
        mrtDatabase::ErrorCodes result;
        Fault fault;
        // Any one of these is accepted: a refused connection, for one, may be reported as 2002 or
        // 2003.
        std::vector<qint64> codes;
        const char* engineText;
    };
    // Each row after the first departs from it in one respect: the password, the address, the
    // database or the prefix. The last two rows expect the same code, 2013, so their texts tell a
    // silent server from one that is merely too slow.
    const Case cases[] = {
        {"sound database",
         server.host,
         server.port,
         server.password,
         base,
         "p_",
         mrtDatabase::NoError,
         Fault::None,
         {0},
         ""},
        {"wrong password",
         server.host,
         server.port,
         "wrong password",
         base,
         "p_",
         mrtDatabase::ConnectionError,
         Fault::AccessDenied,
         {1045},
         "Access denied"},
        {"closed port",
         "127.0.0.1",
         closedPort,
         server.password,
         base,
         "p_",
         mrtDatabase::ConnectionError,
         Fault::ServerUnreachable,
         {2002, 2003},
         "Can't connect"},
        {"unknown database",
         server.host,
         server.port,
         server.password,
         base + "_none",
         "p_",
         mrtDatabase::ConnectionError,
         Fault::DatabaseMissing,
         {1049},
         "Unknown database"},
        {"prefix without tables",
         server.host,
         server.port,
         server.password,
         base,
         "none_",
         mrtDatabase::VersionError,
         Fault::TablesMissing,
         {1146},
         "doesn't exist"},
        {"films without their key, an ID twice",
         server.host,
         server.port,
         server.password,
         base,
         "d_",
         mrtDatabase::VersionError,
         Fault::TablesMissing,
         {-1},
         "several movies of its table 'd_films' share the ID 7"},
        {"prefix without the posters table",
         server.host,
         server.port,
         server.password,
         base,
         "a_",
         mrtDatabase::VersionError,
         Fault::TablesMissing,
         {1146},
         "a_affiches' doesn't exist"},
        {"server that never answers",
         "127.0.0.1",
         silent.port(),
         server.password,
         base,
         "p_",
         mrtDatabase::ConnectionError,
         Fault::ServerNotAnswering,
         {2013},
         "Lost connection"},
        {"server that sends a byte at a time",
         "127.0.0.1",
         goutte.port(),
         server.password,
         base,
         "p_",
         mrtDatabase::ConnectionError,
         Fault::ServerNotAnswering,
         {2013},
         "did not complete the connection within 3 seconds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mrtDatabase db;
        // Set before connecting, to keep the cases short. The byte every 200 ms arrives well
        // within a 1-second delay, so only the overall limit, the 3 named in the last row's
        // expected text, can end that case.
        db.SetMySQLTimeouts({1, 1, 1, 3});
        QElapsedTimer duree;
        duree.start();
        EXPECT_EQ(db.ConnectDatabase("MySQL", {}, c.host, c.port, c.base, server.user, c.password, c.prefix),
                  c.result);
        EXPECT_LT(duree.elapsed(), 15000); // a generous bound: an error in time, not a hang
        EXPECT_EQ(db.connectionFault(), c.fault);
        EXPECT_NE(std::find(c.codes.begin(), c.codes.end(), db.errorCode()), c.codes.end()) << db.errorCode();
        EXPECT_TRUE(db.errorMessage().contains(QLatin1String(c.engineText)))
            << db.errorMessage().toStdString();
        // This is the very password the second row sends: a message must never repeat it.
        EXPECT_FALSE(db.errorMessage().contains("wrong password"));
    }
    // Connects without naming a database, since it is about to drop the one the cases used. The
    // loop checks with EXPECT only, so a failed case still reaches this clean-up, which removes
    // all three sets of tables at once.
    dbtest::SideConnection admin(server.host, server.port, server.user, server.password, QString());
    admin.exec("DROP DATABASE IF EXISTS `" + base + "`");
}
