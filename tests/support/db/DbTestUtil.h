#pragma once

#include "db/mrtDBNotifier.h"
#include "support/TestSupport.h"

#include <QImage>
#include <QSqlDatabase>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>
#include <functional>
#include <memory>

namespace dbtest {

// Records what the database layer would show to the user.
class RecordingNotifier : public mrtDBNotifier {
public:
    void Alert(const QString& message) override { alerts << message; }
    void Error(qint64 code, const QString& title, const QString& detail) override {
        errors << QString::number(code) + u'|' + title + u'|' + detail;
    }
    QStringList alerts;
    QStringList errors;
};

// A side connection for setting up and inspecting a database outside the code under test.
class SideConnection {
public:
    explicit SideConnection(const QString& sqliteFile);
    SideConnection(const QString& host, int port, const QString& user, const QString& password,
                   const QString& base);
    ~SideConnection();
    SideConnection(const SideConnection&) = delete;
    SideConnection& operator=(const SideConnection&) = delete;

    bool ok() const { return ok_; }
    // Runs one statement with bound values; fails the current test on error.
    void exec(const QString& sql, const QVariantList& values = {});
    // The first column of the first row.
    QVariant scalar(const QString& sql, const QVariantList& values = {});
    // Every row, its columns joined by "|".
    QStringList rows(const QString& sql, const QVariantList& values = {});
    QSqlDatabase& db() { return db_; }

private:
    QSqlDatabase db_;
    bool ok_ = false;
};

// A new SQLite database of the current schema in `dir`; its path.
QString newSQLiteDatabase(const QTemporaryDir& dir, const QString& name = QStringLiteral("collection.data"));

// A database name used by one test only on the shared server.
QString uniqueMySqlName(const QString& stem);

// Inserts a film with the given flags; returns its ID.
qint64 insertFilm(SideConnection& c, const QString& table, const QString& title,
                  const QVariant& pretEnCours = "NON", const QVariant& filmVu = "NON",
                  const QVariant& sortie = "NON");

// A server that turns the account away: the account is locked and its sessions killed from `admin`;
// returns once they are gone (a failure of the current test otherwise).
void lockAccountAndKillSessions(SideConnection& admin, const QString& account);

// A MySQL account of a test's own, with every right on `database` of the test server, so that the
// sessions of the code under test are known; dropped with the object. lock() turns it away as
// lockAccountAndKillSessions does.
class OwnAccount {
public:
    OwnAccount(const QString& stem, const QString& database);
    ~OwnAccount();
    OwnAccount(const OwnAccount&) = delete;
    OwnAccount& operator=(const OwnAccount&) = delete;

    const QString& name() const { return name_; }
    static QString password() { return QStringLiteral("pw"); }
    void lock() { lockAccountAndKillSessions(admin_, name_); }

private:
    testsupport::MySqlServer server_;
    SideConnection admin_;
    QString name_;
};

// A picture decoded from a JPEG file of more than `bytes` bytes, which keeps that file as a poster read
// from a file does: storing it writes that file.
QImage bigJpegPicture(qint64 bytes);

// Runs `open` (which opens MySQL sessions) while the server gives new sessions a max_allowed_packet of
// `bytes`; the server's value is put back before it returns.
void withPacketLimit(const testsupport::MySqlServer& server, qint64 bytes, const std::function<void()>& open);

// An SQLite file overwritten in place with bytes that are no database, as a disk that failed leaves it.
void overwriteWithNoDatabase(const QString& file);

// Points the first overflow page of a long value of `filler` bytes in the SQLite file past the file's end:
// the row that holds it can no longer be read, the others can.
void breakOverflowPage(const QString& file, char filler);

// Leaves the SQLite file `file` as a program killed during the write `sql` leaves it: the changed pages
// spilled into the file, and beside it the journal by which the engine undoes them at the next open.
void cutWrite(const QString& file, const char* sql);

} // namespace dbtest
