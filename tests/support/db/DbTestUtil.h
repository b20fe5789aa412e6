#pragma once

#include "db/mrtDBNotifier.h"

#include <QSqlDatabase>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>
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

// An SQLite file overwritten in place with bytes that are no database, as a disk that failed leaves it.
void overwriteWithNoDatabase(const QString& file);

// Points the first overflow page of a long value of `filler` bytes in the SQLite file past the file's end:
// the row that holds it can no longer be read, the others can.
void breakOverflowPage(const QString& file, char filler);

} // namespace dbtest
