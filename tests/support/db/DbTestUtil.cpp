/*
 * Gives database tests connections of their own beside the code under test, and ways to put files,
 * accounts and servers into awkward states. SideConnection carries the SQL: the MySQL helpers work
 * through one opened as administrator, and insertFilm through the one it is handed. The file
 * helpers change bytes on disk directly, and cutWrite drives the SQLite library itself. Errors are
 * reported as GoogleTest failures, not return values; an ASSERT leaves only the helper it stands
 * in, so the calling test goes on unless it checks.
 */
#include "DbTestUtil.h"

#include "core/CommunImages.h"
#include "db/mrtDatabase.h"
#include "support/FichierLimite.h"

#include <QBuffer>
#include <QRandomGenerator>

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <chrono>
#include <cmath>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <thread>

namespace dbtest {

namespace {
// Qt keeps connections by name, and adding one under a name in use replaces the older, so each
// side connection gets a new one: side_1, side_2 and so on.
QString newName() {
    static int n = 0;
    return QStringLiteral("side_%1").arg(++n);
}
} // namespace

// A failed opening is recorded as a test failure and in ok_, but the object still exists.
SideConnection::SideConnection(const QString& sqliteFile)
    : db_(QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), newName())) {
    db_.setDatabaseName(sqliteFile);
    ok_ = db_.open();
    EXPECT_TRUE(ok_) << db_.lastError().text().toStdString();
}

SideConnection::SideConnection(const QString& host, int port, const QString& user, const QString& password,
                               const QString& base)
    : db_(QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), newName())) {
    db_.setHostName(host);
    db_.setPort(port);
    db_.setUserName(user);
    db_.setPassword(password);
    db_.setDatabaseName(base);
    ok_ = db_.open();
    EXPECT_TRUE(ok_) << db_.lastError().text().toStdString();
    if (ok_) {
        // The settings hold for this session only. An empty sql_mode turns strict mode off, so
        // MySQL adjusts an ill-fitting value with a warning where it would otherwise refuse the
        // statement.
        QSqlQuery q(db_);
        q.exec(QStringLiteral("SET NAMES utf8mb4"));
        q.exec(QStringLiteral("SET SESSION sql_mode = ''"));
    }
}

SideConnection::~SideConnection() {
    // The name is read while the handle still has it. The handle must then be emptied before
    // removeDatabase, which warns about a connection still in use if any copy of it remains.
    const QString name = db_.connectionName();
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

// Values are bound in order to the question marks of the statement.
void SideConnection::exec(const QString& sql, const QVariantList& values) {
    QSqlQuery q(db_);
    ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString() << " in " << sql.toStdString();
    for (const QVariant& v : values)
        q.addBindValue(v);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString() << " in " << sql.toStdString();
}

// Expects at least one row: none counts as a failure, just like an SQL error, and gives an invalid
// QVariant. An SQL NULL in the first column is a valid answer and comes back as a null value.
QVariant SideConnection::scalar(const QString& sql, const QVariantList& values) {
    QSqlQuery q(db_);
    q.prepare(sql);
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec() || !q.next()) {
        ADD_FAILURE() << q.lastError().text().toStdString() << " in " << sql.toStdString();
        return {};
    }
    return q.value(0);
}

// Each row becomes one string, so a test can compare a whole result at once: the columns 3, NULL
// and abc give "3|NULL|abc". No rows is an ordinary empty list, not a failure.
QStringList SideConnection::rows(const QString& sql, const QVariantList& values) {
    QSqlQuery q(db_);
    q.prepare(sql);
    for (const QVariant& v : values)
        q.addBindValue(v);
    QStringList out;
    if (!q.exec()) {
        ADD_FAILURE() << q.lastError().text().toStdString() << " in " << sql.toStdString();
        return out;
    }
    while (q.next()) {
        QStringList cols;
        for (int i = 0; i < q.record().count(); ++i)
            cols << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
        out << cols.join(u'|');
    }
    return out;
}

QString newSQLiteDatabase(const QTemporaryDir& dir, const QString& name) {
    const QString path = dir.filePath(name);
    qint64 code = 0;
    QString message;
    mrtDatabase::CreateSQLiteDatabase(path, code, message);
    EXPECT_EQ(code, 0) << message.toStdString();
    return path;
}

// Id128 writes the UUID as bare hexadecimal digits, so the first 12 make a name that needs no
// escaping, and runs sharing one server do not collide.
QString uniqueMySqlName(const QString& stem) {
    return stem + u'_' + QUuid::createUuid().toString(QUuid::Id128).left(12);
}

qint64 insertFilm(SideConnection& c, const QString& table, const QString& title, const QVariant& pretEnCours,
                  const QVariant& filmVu, const QVariant& sortie) {
    const bool mysql = c.db().driverName() == QStringLiteral("QMYSQL");
    // MySQL reads double quotes as a string unless ANSI_QUOTES is set, so its table names take
    // backticks.
    const QString t = mysql ? u'`' + table + u'`' : u'"' + table + u'"';
    c.exec(QStringLiteral("INSERT INTO ") + t +
               QStringLiteral(" (TitreVF, PretEnCours, FilmVu, Sortie, DateHeureMAJ) VALUES (?, ?, ?, ?, ?)"),
           {title, pretEnCours, filmVu, sortie, QStringLiteral("2024-01-02 03:04:05")});
    // The highest ID is the new row's as long as IDs grow and no other connection inserts in
    // between.
    return c.scalar(QStringLiteral("SELECT MAX(ID) FROM ") + t).toLongLong();
}

void lockAccountAndKillSessions(SideConnection& admin, const QString& account) {
    // Locking comes before killing: a client that reconnects by itself would otherwise open a new
    // session behind the loop.
    admin.exec(QStringLiteral("ALTER USER '%1'@'%' ACCOUNT LOCK").arg(account));
    const QString sessions = QStringLiteral("SELECT ID FROM information_schema.PROCESSLIST WHERE USER = ?");
    for (const QString& id : admin.rows(sessions, {account})) {
        QSqlQuery kill(admin.db());
        kill.exec(QStringLiteral("KILL ") + id); // a session that was ending is gone already
    }
    // KILL only marks a session, which ends a little later. The wait lasts up to 500 times 10 ms,
    // about 5 seconds, and the check below then reports any session left.
    for (int i = 0; i < 500 && !admin.rows(sessions, {account}).isEmpty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(admin.rows(sessions, {account}), QStringList()) << "the account's sessions are not gone";
}

// Needs a test server, as mysqlServer() is dereferenced at once. The administrator's connection
// selects no database; the new account gets rights on the named one only.
OwnAccount::OwnAccount(const QString& stem, const QString& database)
    : server_(*testsupport::mysqlServer()),
      admin_(server_.host, server_.port, server_.user, server_.password, QString()),
      name_(uniqueMySqlName(stem)) {
    admin_.exec(QStringLiteral("CREATE USER '%1'@'%' IDENTIFIED BY 'pw'").arg(name_));
    admin_.exec(QStringLiteral("GRANT ALL ON `%1`.* TO '%2'@'%'").arg(database, name_));
}

OwnAccount::~OwnAccount() {
    admin_.exec(QStringLiteral("DROP USER '%1'@'%'").arg(name_));
}

// ReadWrite does not truncate, so the file keeps its size while every byte, the SQLite header
// included, becomes an x.
void overwriteWithNoDatabase(const QString& file) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite)) << file.toStdString();
    const QByteArray bytes(f.size(), 'x');
    ASSERT_EQ(f.write(bytes), bytes.size()) << file.toStdString();
}

// The file must hold a value made of filler long enough to fill at least one whole overflow page.
void breakOverflowPage(const QString& file, char filler) {
    QFile base(file);
    ASSERT_TRUE(base.open(QIODevice::ReadWrite)) << file.toStdString();
    QByteArray bytes = base.readAll();
    // The SQLite header stores the page size in bytes 16 and 17, high byte first: 0x10 and 0x00
    // give 4096.
    const int page = (uchar(bytes.at(16)) << 8) | uchar(bytes.at(17));
    ASSERT_GE(page, 512);
    // Each overflow page begins with the number of the next one.
    const QByteArray rest(page - 4, filler);
    // Pages start at multiples of the page size, so the search moves by whole pages. With 4096 it
    // looks for 4092 fillers after the 4-byte page number.
    qsizetype start = 0;
    while (start < bytes.size() && bytes.mid(start + 4, page - 4) != rest)
        start += page;
    ASSERT_LT(start, bytes.size()) << "no overflow page of that value";
    // The next page becomes number 0x7fffffff, far past the end of the file, so a read following
    // the chain fails. Four bytes replace four, and the file keeps its length.
    bytes.replace(start, 4, QByteArray("\x7f\xff\xff\xff", 4));
    ASSERT_TRUE(base.seek(0));
    ASSERT_EQ(base.write(bytes), bytes.size());
}

QImage bigJpegPicture(qint64 bytes) {
    // Noise at full quality: the file grows with the pixels, at about two bytes each.
    const int side = int(std::sqrt(double(bytes) / 2.0)) + 16;
    QImage noise(side, side, QImage::Format_RGB32);
    QRandomGenerator random(17);
    for (int y = 0; y < side; ++y) {
        auto* line = reinterpret_cast<quint32*>(noise.scanLine(y));
        for (int x = 0; x < side; ++x)
            line[x] = 0xff000000u | (random.generate() & 0xffffffu);
    }
    QByteArray file;
    QBuffer buffer(&file);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(noise.save(&buffer, "JPG", 100));
    EXPECT_GT(file.size(), bytes);
    // JPEG loses detail, so the picture is decoded from the file and not taken from the noise: its
    // pixels then match the bytes handed over with it.
    const QImage picture = QImage::fromData(file, "JPG");
    Commun::RetenirFichierJPEG(picture, file);
    return picture;
}

// MySQL copies the global limit into a session when it connects, so open has to make its
// connections itself; those already open keep their old limit. The change touches the whole server
// until the old value is put back.
void withPacketLimit(const testsupport::MySqlServer& server, qint64 bytes,
                     const std::function<void()>& open) {
    SideConnection admin(server.host, server.port, server.user, server.password, QString());
    const QVariant before = admin.scalar("SELECT @@GLOBAL.max_allowed_packet");
    admin.exec("SET GLOBAL max_allowed_packet = ?", {bytes});
    open();
    admin.exec("SET GLOBAL max_allowed_packet = ?", {before});
}

// Leaves the file as a program killed in mid-transaction would: partly changed pages beside the
// rollback journal that can undo them. The statement must change more pages than the small cache
// holds, and the database must not use a write-ahead log.
void cutWrite(const QString& file, const char* sql) {
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(file).constData(), &h, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    // A small page cache writes the changed pages into the file before the commit.
    ASSERT_EQ(sqlite3_exec(h, "PRAGMA cache_size = 10; BEGIN", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    // Both files are copied while the transaction is still open, because the rollback restores the
    // first and does away with the second.
    const QByteArray cut = testsupport::Lire(file);
    const QByteArray journal = testsupport::Lire(file + "-journal");
    sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(h);
    ASSERT_FALSE(journal.isEmpty());
    // After the rollback the file holds its old content again; if the copy equals it, no changed
    // page had reached the disk and the cut would prove nothing.
    ASSERT_NE(cut, testsupport::Lire(file));
    // Written only after SQLite has closed the file, so that the next opening is the one that
    // finds the journal and rolls back.
    ASSERT_TRUE(testsupport::EcrireAncien(file, cut));
    ASSERT_TRUE(testsupport::EcrireAncien(file + "-journal", journal));
}

} // namespace dbtest
