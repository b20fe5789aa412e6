#pragma once

#include "db/mrtDBBorrower.h"
#include "db/mrtDBRecord.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class mrtDBNotifier;
class QSqlError;
class QSqlQuery;

// One connection to a profile's database: an SQLite file, or the prefixed tables of a MySQL database.
// Failures are reported through errorCode()/errorMessage(), never by exception or dialog (except the
// schema upgrade and the in-place backup, which talk through the notifier).
// A connection belongs to the thread that connects it (see the threading rules of the project).
class mrtDatabase {
public:
    enum ErrorCodes : qint64 { NoError = 0, ConnectionError = 1, VersionError = 2, IntegrityError = 3 };

    // Moves a file or folder to the Trash: 0 moved (or nothing to move), 1000 no usable Trash,
    // 1001 the item is still in place.
    using TrashFunction = std::function<int(const QString& path)>;

    // `notifier` shows the alerts of UpdateDBSchema and BackupDatabase; none writes them to the system log.
    explicit mrtDatabase(std::shared_ptr<mrtDBNotifier> notifier = nullptr);
    virtual ~mrtDatabase();
    mrtDatabase(const mrtDatabase&) = delete;
    mrtDatabase& operator=(const mrtDatabase&) = delete;

    // --- Connection ------------------------------------------------------------------------------
    // type "LocalSQL" opens the SQLite file `fileName` (never creating it); any other type opens the
    // MySQL database on host:port with the table `prefix`. Then checks the schema version (an old
    // schema is upgraded in place first), the flags' integrity, and reads lastID.
    virtual ErrorCodes ConnectDatabase(const QString& type, const QString& fileName, const QString& host,
                                       qint64 port, const QString& databaseName, const QString& user,
                                       const QString& password, const QString& prefix);
    virtual void CloseDatabase();
    // The connection's temporary folder; an empty path means the system's temporary folder.
    virtual void SetTempFolder(const QString& folder = QString());
    QString TempFolder() const { return tmpFolder; }

    qint64 errorCode() const { return dbErrorCode; }
    QString errorMessage() const { return dbErrorMessage; }

    // One more than the highest film ID at the last successful connection; -1 for an empty table
    // or a connection that stopped; 0 on a new object.
    qint64 lastID = 0;
    // Films selected in the main list (stored and read by the windows only).
    QList<qint64> selectedID;

    // --- Maintenance -----------------------------------------------------------------------------
    // Number of rows of the films table; 0 when it can't be counted.
    virtual qint64 CountAll();
    // Repairs the three flag columns in one transaction; one report line per statement.
    virtual QStringList UpdateDBIntegrity();
    // Adds the columns of the newer schema that `films` lacks, and tells the user the outcome.
    virtual void UpdateDBSchema();
    // A dated copy beside the database: the SQLite file, or the films table on MySQL.
    virtual bool BackupDatabase();
    // Counts films, posters, loans and the posters' total size; each value is written only when
    // its query succeeds.
    virtual void DBCount(qint64& films, qint64& posters, qint64& loans, qint64& postersSize);
    // Data and index sizes of the three MySQL tables, written only when known.
    virtual void MySQLDBStats(qint64& filmsData, qint64& filmsIndex, qint64& postersData,
                              qint64& postersIndex, qint64& loansData, qint64& loansIndex);

    // --- Shared operations (no connection object needed) ----------------------------------------
    // Tries a MySQL connection; code 0 and an empty message on success.
    static void CheckMySQLDatabase(const QString& host, qint64 port, const QString& user,
                                   const QString& password, const QString& databaseName, qint64& code,
                                   QString& message);
    // Makes `file` an SQLite database of the current schema. A file that exists with content is
    // refused, never emptied.
    static void CreateSQLiteDatabase(const QString& file, qint64& code, QString& message);
    // A new uniquely named database "marovinta_db_<stamp><counter>.data" in `databaseFolder` (the
    // internal databases folder of the preferences); its native path, or "" on failure.
    static QString CreateInternalSQLiteDatabase(const QString& databaseFolder, qint64& code,
                                                QString& message);
    // Creates the MySQL database when missing and the three prefixed tables when missing.
    static void CreateMySQLDatabase(const QString& host, qint64 port, const QString& user,
                                    const QString& password, const QString& base, const QString& prefix,
                                    qint64& code, QString& message);
    // Copies the SQLite database into `destinationFolder` as "backup_<profile>_<stamp><counter>.data",
    // never over an existing file. The copy's file name, or "" when no backup was made.
    static QString BackupSQLiteDatabase(const QString& databasePath, const QString& destinationFolder,
                                        const QString& profile);
    // Puts a copy of `backupPath` in place of `databasePath` (the old file goes to the Trash).
    // code/message: 0 and "" or -1 and "File not found" when the database file is missing.
    static bool RestoreSQLiteDatabase(const QString& backupPath, const QString& databasePath, qint64& code,
                                      QString& message, const TrashFunction& trash = {});

    // --- Names for the record and search operations ---------------------------------------------
    // "LocalSQL" for SQLite, anything else for MySQL.
    QString DatabaseType() const { return dbType; }
    bool IsSQLite() const;
    // dbPrefix + name, as one quoted identifier of the connection's dialect.
    QString TableSQL(const QString& name) const;
    // A column name as a quoted identifier of the connection's dialect.
    QString ColonneSQL(const QString& name) const;

    // The record and loan dictionary owned by this object (refilled by the record reads).
    std::shared_ptr<mrtDBRecord> Record() const { return dbRecord; }

protected:
    // Makes sure the connection is open; on failure the driver's error is in the failure state.
    bool ReconnectDB();
    QSqlDatabase& Db() { return db; }
    void ClearError();
    void SetError(const QSqlError& error);
    void SetError(qint64 code, const QString& message);
    // Runs a prepared counting query; nullopt (and the failure state set) when it fails.
    std::optional<qint64> Compter(QSqlQuery& q);
    // Reconnects and counts the rows of dbPrefix + table; nullopt (failure state set) on failure.
    std::optional<qint64> CompterTable(const QString& table);
    void Alerter(const QString& message) const;
    void AfficherErreur(qint64 code, const QString& title, const QString& detail) const;

private:
    ErrorCodes CheckDBVersion();
    // true: acceptable; false: needs repair; nullopt: a query failed (failure state set).
    std::optional<bool> CheckDBIntegrity();
    bool GetLastID();
    bool OuvrirSQLite(const QString& fileName);
    void RemplacerConnexion(const QString& driver);

    QSqlDatabase db;
    mrtDBBorrowerList dbBorrowerList;
    qint64 dbErrorCode = 0;
    QString dbErrorMessage;
    QList<qint64> dbID;
    QString dbPrefix;
    std::shared_ptr<mrtDBRecord> dbRecord;
    QString dbType;
    QString tmpFolder;
    std::shared_ptr<mrtDBNotifier> notifier;

    // The record storage and the search operations of the collection add their members here.
};
