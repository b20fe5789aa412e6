#pragma once

#include "db/SqlOutils.h"
#include "db/mrtDBBorrower.h"
#include "db/mrtDBLoanRows.h"
#include "db/mrtDBRecord.h"
#include "db/mrtDBSearchCondition.h"
#include "db/mrtFilmListData.h"

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

class mrtDBLoanListRow;
class mrtDBNotifier;
class QSqlError;
class QSqlQuery;
struct sqlite3_stmt;

// One connection to a profile's database: an SQLite file, or the prefixed tables of a MySQL database.
// Failures are reported through errorCode()/errorMessage(), never by exception or dialog (except the
// schema upgrade and the in-place backup, which talk through the notifier).
// A connection belongs to the thread that connects it (see the threading rules of the project).
class mrtDatabase {
public:
    enum ErrorCodes : qint64 { NoError = 0, ConnectionError = 1, VersionError = 2, IntegrityError = 3 };
    // Why the last ConnectDatabase failed, so that the user is told the right cause (the engine's own
    // text stays in errorMessage()).
    enum class ConnectionFault {
        None,
        FileMissing,        // no SQLite file at that path
        FileEmpty,          // an SQLite file of zero bytes
        FileUnusable,       // not an SQLite database
        FileUnreadable,     // a file that can't be opened for reading (its permissions), or no file
        FileLocked,         // an SQLite file another program holds locked, so that it can't be read now
        TablesMissing,      // no films table (of that prefix), or one that is another program's
        AccessDenied,       // the MySQL server refused the user or the password
        DatabaseMissing,    // no MySQL database of that name
        ServerUnreachable,  // nothing answers at that host and port
        ServerNotAnswering, // the server took the connection but did not answer in time, or dropped it
        Other,
    };
    // The fault of a MySQL connection's error code.
    static ConnectionFault MySQLFaultOf(qint64 code);

    // Moves a file or folder to the Trash: 0 moved (or nothing to move), 1000 no usable Trash,
    // 1001 the item is still in place.
    using TrashFunction = std::function<int(const QString& path)>;

    // `notifier` shows the alerts of UpdateDBSchema and BackupDatabase (give one only to an object used
    // on the interface thread); without one they go to the system log.
    explicit mrtDatabase(std::shared_ptr<mrtDBNotifier> notifier = nullptr);
    virtual ~mrtDatabase();
    mrtDatabase(const mrtDatabase&) = delete;
    mrtDatabase& operator=(const mrtDatabase&) = delete;

    // --- Connection ------------------------------------------------------------------------------
    // type "LocalSQL" opens the SQLite file `fileName` (never creating it); any other type opens the
    // MySQL database on host:port with the table `prefix`. Then checks the schema version (an old
    // schema is upgraded in place first), the flags' integrity, and reads lastID (also when the
    // integrity check asks for a repair). A missing SQLite file leaves the earlier database out of use.
    virtual ErrorCodes ConnectDatabase(const QString& type, const QString& fileName, const QString& host,
                                       qint64 port, const QString& databaseName, const QString& user,
                                       const QString& password, const QString& prefix);
    virtual void CloseDatabase();
    // The connection's temporary folder; an empty path means the system's temporary folder.
    virtual void SetTempFolder(const QString& folder = QString());
    QString TempFolder() const { return tmpFolder; }

    qint64 errorCode() const { return dbErrorCode; }
    QString errorMessage() const { return dbErrorMessage; }
    // The failure state, and putting it back: work that runs between two turns of the event loop (a count)
    // leaves the failure of another operation, not yet told, as it found it.
    struct EtatErreur {
        qint64 code = 0;
        QString message;
        bool filmAbsent = false;
        bool incertaine = false;
    };
    EtatErreur Erreur() const { return {dbErrorCode, dbErrorMessage, filmAbsent, ecritureIncertaine}; }
    void RetablirErreur(const EtatErreur& e) {
        dbErrorCode = e.code;
        dbErrorMessage = e.message;
        filmAbsent = e.filmAbsent;
        ecritureIncertaine = e.incertaine;
    }
    // Whether the last failure is that no film has the ID asked for (deleted meanwhile, by another program
    // or window), with no SQL error: errorCode -1 and errorMessage lsDBErreurs::kFilmAbsent with that ID.
    // A caller that shows the film by its title says so with that title.
    bool FilmAbsent() const { return filmAbsent; }
    // Whether the last failure is a write whose outcome is not known: the link to the MySQL server was lost
    // while it was being committed, so that it may have been stored (lsDBErreurs::kEcritureIncertaine).
    bool EcritureIncertaine() const { return ecritureIncertaine; }
    ConnectionFault connectionFault() const { return dbFault; }
    // False once a failure closed the connection or found its link lost (a server gone, an SQLite file
    // that has gone): the next call would first try to open it again, within the connect delay.
    bool LienOuvert() const { return db.isValid() && db.isOpen() && !linkLost; }
    // Whether the last failure is the database's, not one film's: its link lost, or its SQLite file no
    // longer a database. Every film after it would fail the same way, each after a new connection tried.
    bool BasePerdue() const;
    // Whether the last failure is the database refusing any statement like it, not one film: a read-only
    // file, share, table or server, a full disk or table, an account that may not run it, an I/O error, a
    // file that cannot be opened, a database locked (BaseVerrouillee). Every film after it would fail the
    // same way.
    bool BaseRefuse() const;
    // Whether the last failure is a full disk or table: a smaller write may still fit.
    bool BasePleine() const;
    // Whether the last failure is a lock another program holds: an SQLite file busy or locked after the
    // driver's wait, a MySQL lock wait run out.
    bool BaseVerrouillee() const;
    // Whether an error code of this database is such a lock.
    bool EstVerrou(qint64 code) const;

    // A worker's connection beside the main one: its ConnectDatabase skips the version and integrity
    // checks of a database that passed them earlier in the session, and it reads an SQLite file through a
    // memory map, so that a fresh connection reads the pages the system holds instead of copying each one
    // into its empty page cache.
    void SetWorkerConnection(bool worker) { sessionCheck = worker; }

    // The delays of the MySQL connections that the next ConnectDatabase opens.
    void SetMySQLTimeouts(const SqlOutils::DelaisMySQL& timeouts) { mysqlTimeouts = timeouts; }
    const SqlOutils::DelaisMySQL& MySQLTimeouts() const { return mysqlTimeouts; }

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
    // The films the repair would change: a flag not exactly OUI or NON, or an old colon link. nullopt
    // (failure state set) on failure.
    std::optional<qint64> CountDBIntegrityFaults();
    // Adds the columns of the newer schema that `films` lacks, and tells the user the outcome.
    virtual void UpdateDBSchema();
    // A dated copy beside the database: the SQLite file, or the films table on MySQL.
    virtual bool BackupDatabase();
    // The first failure of a series of reads that leave the failure state as it was.
    struct Failure {
        qint64 code = 0;
        QString message;
    };
    // Counts films, posters, loans and the posters' total size; each value is written only when
    // its query succeeds. Once a count finds the database lost (BasePerdue), the others are not tried.
    // `failure`, when given, receives the first count's failure (code 0 when none failed).
    virtual void DBCount(qint64& films, qint64& posters, qint64& loans, qint64& postersSize,
                         Failure* failure = nullptr);
    // Data and index sizes of the three MySQL tables, written only when known.
    virtual void MySQLDBStats(qint64& filmsData, qint64& filmsIndex, qint64& postersData,
                              qint64& postersIndex, qint64& loansData, qint64& loansIndex);

    // --- Shared operations (no connection object needed) ----------------------------------------
    // Tries a MySQL connection; code 0 and an empty message on success.
    static void CheckMySQLDatabase(const QString& host, qint64 port, const QString& user,
                                   const QString& password, const QString& databaseName, qint64& code,
                                   QString& message,
                                   const SqlOutils::DelaisMySQL& timeouts = SqlOutils::DelaisMySQL());
    // Makes `file` an SQLite database of the current schema. A file that exists with content is
    // refused, never emptied. A file the engine could not write (a full disk) gives its cause alone,
    // for a caller that names the file as it is known to the user.
    static void CreateSQLiteDatabase(const QString& file, qint64& code, QString& message);
    // `message`, the cause of a failed creation of the database `file`, with the file and its folder when
    // it does not name the file already.
    static QString EchecCreationNomme(const QString& file, const QString& message);
    // A new uniquely named database "marovinta_db_<stamp><counter>.data" in `databaseFolder` (the
    // internal databases folder of the preferences); its native path, or "" on failure, whose message
    // names the file.
    static QString CreateInternalSQLiteDatabase(const QString& databaseFolder, qint64& code,
                                                QString& message);
    // Creates the MySQL database when missing and the three prefixed tables when missing.
    static void CreateMySQLDatabase(const QString& host, qint64 port, const QString& user,
                                    const QString& password, const QString& base, const QString& prefix,
                                    qint64& code, QString& message);
    // Copies the SQLite database into `destinationFolder` as "backup_<profile>_<stamp><counter>.data",
    // never over an existing file; the stamp is `moment`'s; characters of the profile name that a file
    // name can't hold become "_", and a name too long for a file name is cut. The copy's file name, or ""
    // when no backup was made; `erreur` then says what failed and why.
    static QString BackupSQLiteDatabase(const QString& databasePath, const QString& destinationFolder,
                                        const QString& profile,
                                        const QDateTime& moment = QDateTime::currentDateTime(),
                                        QString* erreur = nullptr);
    // Puts a copy of `backupPath` in place of `databasePath` (the old file, if any, goes to the Trash, by
    // Commun::MoveToTrash unless `trash` is given, and its journal with it), once the copy, made beside it
    // under a hidden name as the backup was last committed, is found to be a whole database of the
    // program (SQLiteNatif::BaseEntiere); otherwise the database stays as it was.
    // A missing database file is restored; a missing folder is not made.
    // code/message: 0 and "" once restored; else the code below and what failed and why:
    // kRestaurationIntrouvable for a file or folder that is not there, kRestaurationRefusee for a
    // backup that is not a whole database (or no file at all), kRestaurationEchouee for a copy or a renaming
    // that failed.
    static constexpr qint64 kRestaurationIntrouvable = -1;
    static constexpr qint64 kRestaurationRefusee = -2;
    static constexpr qint64 kRestaurationEchouee = -3;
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
    // A films column as a SELECT reads it: on MySQL the prices, single-precision numbers whose text the
    // server gives with six digits (12345.67 as "12345.7"), as double ones, which keep their cents.
    QString ColonneLue(const QString& name) const;
    // A value so read: on MySQL a price, the exact double of a single-precision number, becomes the
    // shortest decimal that is that number (9.99, not 9.989999771118164). Any other value stays as it is.
    QVariant PrixLu(const QVariant& value) const;

    // The film record owned by this object (refilled by the record reads).
    std::shared_ptr<mrtDBRecord> Record() const { return dbRecord; }

protected:
    // Makes sure the connection is open (opening it anew after a lost link); on failure the driver's
    // error is in the failure state.
    bool ReconnectDB();
    QSqlDatabase& Db() { return db; }
    // Runs the prepared `q`; a SELECT outside a transaction whose link is found lost runs once more on the
    // link opened again. False, with the failure state set, when it failed.
    bool Run(QSqlQuery& q);
    void ClearError();
    void SetError(const QSqlError& error);
    void SetError(qint64 code, const QString& message);
    // The failure of a write whose outcome is not known, with the driver's message.
    void SetErreurIncertaine(qint64 code, const QString& message);
    // No film has the ID `id` (see FilmAbsent).
    void SetFilmAbsent(qint64 id);
    // Runs a prepared counting query; nullopt (and the failure state set) when it fails.
    std::optional<qint64> Compter(QSqlQuery& q);
    // Reconnects and counts the rows of dbPrefix + table; nullopt (failure state set) on failure.
    std::optional<qint64> CompterTable(const QString& table);
    void Alerter(const QString& message) const;
    void AfficherErreur(qint64 code, const QString& title, const QString& detail) const;

private:
    // --- The link to the server (mrtDatabaseLink.cpp) -------------------------------------------
    // Whether a failure means that the link to the MySQL server is gone.
    bool LinkLost(const QSqlError& error) const;
    // Runs `steps` (statements that set the failure state) as one transaction, committed when they
    // all succeeded and rolled back otherwise. A link found lost before the commit is opened again
    // and the steps run once more when nothing of the first run can remain: the link was gone from
    // the start, or the tables roll back. A link lost at the commit or amid writes that stay is
    // reported, never run twice. False on failure (errorCode set).
    bool RunTransaction(const std::function<void()>& steps);
    // Whether the three tables roll back a transaction that was cut (MySQL: all InnoDB).
    bool ReadTablesRollBack();
    ConnectionFault FaultOf(qint64 code) const;
    // The fault of a films table that could not be read.
    ConnectionFault FilmsTableFault();

    // VersionError with no failure for the older schema; a films table that is not this program's is a
    // failure, with `etrangere` set.
    ErrorCodes CheckDBVersion(bool& etrangere);
    // An ID that several rows of films share (a table another tool made, without its key): each write of
    // one film would change them all. Empty when IDs are unique; nullopt (failure state set) on failure.
    std::optional<QString> IDEnDouble();
    // true: acceptable; false: needs repair; nullopt: a query failed (failure state set).
    std::optional<bool> CheckDBIntegrity();
    // The database's name for the session's record of passed checks.
    QString CheckKey() const;
    // Remembers for the session whether the database passed the integrity check.
    void RememberCheck(bool passed) const;
    bool CheckPassed() const;
    bool sessionCheck = false;
    bool GetLastID();
    bool OuvrirSQLite(const QString& fileName);
    // The settings of an SQLite connection just opened.
    void PreparerSQLite();
    void RemplacerConnexion(const QString& driver);

    QSqlDatabase db;
    mrtDBBorrowerList dbBorrowerList;
    qint64 dbErrorCode = 0;
    QString dbErrorMessage;
    bool filmAbsent = false;
    bool ecritureIncertaine = false;
    QList<qint64> dbID;
    QString dbPrefix;
    std::shared_ptr<mrtDBRecord> dbRecord;
    bool lastReadFilled = false;
    bool fillEntryDate = true;
    QString dbType;
    QString tmpFolder;
    std::shared_ptr<mrtDBNotifier> notifier;
    ConnectionFault dbFault = ConnectionFault::None;
    SqlOutils::DelaisMySQL mysqlTimeouts;
    // The largest statement the MySQL session takes (max_allowed_packet); 0 when not known.
    qint64 packetLimit = 0;
    // The link failed at some statement: the next use opens it again.
    bool linkLost = false;
    bool inTransaction = false;
    // The link was lost inside the running transaction, or at its commit.
    bool transactionLost = false;
    // The failure that lost it: what a statement refused afterwards tells.
    qint64 lostLinkCode = 0;
    QString lostLinkMessage;
    bool commitLost = false;
    bool tablesRollBack = true;

    // The record storage and the search operations of the collection add their members here.

public:
    // --- Films: reading, adding, updating, deleting (mrtDatabaseFilms.cpp) ----------------------
    // Reads film `id` (decimal text) into the object's own record with its open loan and, when
    // asked, its poster; returns that record. errorCode -1 for an ID that is not a whole number or
    // that no film has (FilmAbsent); on any failure errorCode is set and the record may still hold the
    // previous film. A poster row that no image reader takes gives its Taille and its bytes as stored
    // (mrtDBRecord::AfficheIllisible): no picture and IDAffiche -1.
    virtual std::shared_ptr<mrtDBRecord> ReadID(const QString& id, bool withPoster);
    // Whether the last ReadID filled the record from its film's row (a failure after the row, in its
    // open loan or poster, leaves the record that film's; one before it leaves an earlier film).
    bool LastReadFilledRecord() const { return lastReadFilled; }
    // Stores a new film with its poster and current loan in one transaction, then the given loans
    // (in a second one). Returns the new ID and writes ID, IDAffiche and IDEmprunt back into the
    // record; -1 on failure (errorCode set, the record's IDs unchanged; on tables without transactions
    // the rows written before the failure are deleted, and when that fails too the film's ID is returned
    // with errorCode set, as when its loans fail). A record without a picture
    // that holds a poster no image reader takes stores that one's bytes, type and Taille as they are.
    virtual qint64 AddRecord(mrtDBRecord& record, const mrtDBBorrowerList* loans = nullptr);
    // Whether AddRecord dates a film without an 'In' date on the day (the default), or keeps it undated,
    // as a film moved from another database is.
    void SetFillEntryDate(bool fill) { fillEntryDate = fill; }
    // Texts of plain text fields (Slot(), not dates, flags nor names) given as Latin-1 bytes its caller
    // keeps, stored in place of what the record's fields hold: a film written by the thousand is bound
    // from them without a copy.
    struct Latin1Text {
        int slot;
        QLatin1String text;
    };
    using Latin1Texts = QVarLengthArray<Latin1Text, mrtDBRecord::kNombreChamps>;
    qint64 AddRecord(mrtDBRecord& record, const mrtDBBorrowerList* loans, const Latin1Texts& texts);
    // Writes a film read by ReadID back, with its poster row (kept, added, rewritten when the picture
    // changed, or deleted) and its current loan row, in one transaction. A picture removed (a record
    // without one whose IDAffiche is set, or told RetirerAffiche) deletes the film's poster rows; a
    // picture for a record without IDAffiche rewrites the film's first poster row when it has one. A record
    // whose film is not stored is refused (FilmAbsent) and nothing is written.
    virtual void UpdateRecord(mrtDBRecord& record);
    // Deletes a film with all its loans and posters in one transaction.
    virtual void DeleteID(const QString& id);

    // --- Batches of writes (mrtDatabaseBatch.cpp) -----------------------------------------------
    // Opens one transaction for many writes. Until EndBatch, each write that would run in its own
    // transaction (UpdateRecord, DeleteID, AddRecord) runs as a savepoint of it instead: a write
    // that fails is undone alone and reported as usual. False (errorCode set) when it can't open; a link
    // found lost as it opens is opened again once, and LienOuvert is false when that failed.
    virtual bool BeginBatch();
    // Commits the writes of the batch that succeeded. False (errorCode set) when none of them is
    // kept: the commit failed, the link was lost or the engine undid the whole transaction; on tables that
    // undo nothing (TablesRollBack false) the writes made before stay all the same.
    virtual bool EndBatch();
    // Whether the collection's tables undo a transaction that was cut (SQLite; MySQL when all three are
    // InnoDB), as read at the connection.
    bool TablesRollBack() const { return tablesRollBack; }
    // On SQLite, until EndBatch: a write of several statements runs without a savepoint of its own
    // (which copies every page the write touches), and one that fails breaks the batch, so that EndBatch
    // undoes all of it. For a caller that then writes the batch's films again one by one.
    void LotSansPoints();

    // --- Chosen columns of films, for jobs over many films (mrtDatabaseColonnes.cpp) -------------
    // Inside a batch their statements are prepared once for the whole batch.
    // Written; Kept: left as it was (a film taken out, see `unlessOut`); Missing: no film has that ID
    // (FilmAbsent); Failed: the write failed (errorCode set), nothing of it is kept.
    enum class FilmWrite { Written, Kept, Missing, Failed };
    // Writes `values` into `columns` of film `id` with a new update stamp, in the forms UpdateRecord
    // stores, without reading the whole film. Films columns are written by one statement; the loan
    // columns "Emprunteur" and "DateEmprunt" go to a new loan row before the film row (a cut never
    // leaves a film flagged lent without its loan row), the whole as one write, and a film lent already
    // is kept as it is. `unlessOut`: a film already taken out is kept as it is.
    virtual FilmWrite WriteFilmColumns(qint64 id, const QStringList& columns, const QVariantList& values,
                                       bool unlessOut = false);
    // The stored texts of films `columns` of film `id`; nullopt when the read failed or no film has
    // that ID (FilmAbsent).
    virtual std::optional<QStringList> ReadFilmTexts(qint64 id, const QStringList& columns);
    // Deletes the films of `ids` as DeleteID does, inside a batch each table by one statement for
    // many films at once. When such a statement fails, its films are deleted again one by one, so that
    // only the failing ones are undone. A database locked by another program (BaseVerrouillee) stops
    // there: that film and those after it fail with the lock, untried. One message per film, in their
    // order: empty once deleted. The error left is the last failure's, none when every film was deleted.
    virtual QStringList DeleteIDs(const QList<qint64>& ids);

    // --- Loans and borrowers (mrtDatabaseLoans.cpp) ---------------------------------------------
    // Every loan of a film, oldest first, keyed by loan ID; the object's own dictionary, refilled.
    virtual const mrtDBBorrowerList& ReadAllBorrowID(const QString& id);
    // The distinct non-empty borrower names of `table` (prefix + "emprunteurs"), in the engine's
    // order; empty on failure (errorCode set).
    virtual QStringList GetBorrowerList(const QString& table);
    // Gives every loan whose borrower is `oldName` (letter case aside) the name `newName`; returns how many
    // loans had that name (0 on failure, errorCode set).
    virtual qint64 RenameBorrower(const QString& oldName, const QString& newName);
    // The distinct non-empty values of `column` of `table` (prefix + "films" or "emprunteurs"),
    // sorted by the engine, for combo boxes and pop-up menus; nullopt on failure (errorCode set).
    virtual std::optional<QStringList> ValueList(const QString& column, const QString& table);

    // --- Loan lists (mrtDatabaseLoanLists.cpp) --------------------------------------------------
    // The films that `search` selects, each with its open loan, in one statement (no order asked).
    // False on failure (errorCode set, rows empty).
    virtual bool ReadCurrentLoans(const mrtDBSearch& search, QList<mrtDBCurrentLoan>& rows);
    // Every loan of the films that `search` selects with the film's title, by film then loan, in one
    // statement. Each row goes to `take`, which stops the reading by returning false. False on failure
    // (errorCode set).
    virtual bool ReadLoanHistory(const mrtDBSearch& search,
                                 const std::function<bool(const mrtDBLoanHistoryRow&)>& take);

    // --- Searches (mrtDatabaseSearch.cpp) -------------------------------------------------------
    // Reads the films that `search` selects (every film without a search), narrowed by a quick
    // search on one films column, into `list` (one row per film, its values stored, displayed
    // through mrtDBDisplay) and keeps their IDs. False on failure (errorCode set, list empty).
    virtual bool SelectAndFillList(mrtFilmListData& list, const QStringList& columns,
                                   const mrtDBSearch* search, const QString& quickText,
                                   const QString& quickColumn, const mrtDisplaySettings& settings);
    // Reads the list rows of the films `ids` (in any order; IDs no film has give no row) with the
    // columns of a filling, without touching the kept IDs. False on failure (errorCode set, list empty).
    virtual bool ReadListRows(const QList<qint64>& ids, const QStringList& columns,
                              const mrtDisplaySettings& settings, mrtFilmListData& list);
    // Keeps the IDs of the films that `search` selects (every film without one). False on failure.
    virtual bool SelectID(const mrtDBSearch* search);
    // The IDs kept by the last SelectID or SelectAndFillList, and their number.
    const QList<qint64>& IDList() const { return dbID; }
    virtual qint64 Count() const { return dbID.size(); }
    // The number of films `search` selects, counted by the engine; -1 on failure (errorCode set).
    virtual qint64 CountSelection(const mrtDBSearch* search);
    // Of the films `ids`, those a filling with `search` and this quick search would list (every film
    // there is without a search) go to `listed`. False on failure (errorCode set, `listed` empty).
    bool ListedAmong(const QList<qint64>& ids, const mrtDBSearch* search, const QString& quickText,
                     const QString& quickColumn, QSet<qint64>& listed);
    // Whether every criterion of `search` becomes SQL: a search refused here fails whenever it is run.
    bool PeutLancer(const mrtDBSearch& search) const;
    // The ID and the stored "DateHeureMAJ" of each film `search` selects (every film without one), in
    // one read. False on failure (errorCode set, `films` empty).
    bool SelectIDStamps(const mrtDBSearch* search, QList<std::pair<qint64, QString>>& films);
    // The name of the underlying QSqlDatabase connection (tests and tools that inspect the rows).
    QString ConnectionName() const { return db.connectionName(); }

    // --- Reading many films at once, for exports (mrtDatabaseLots.cpp) -------------------------
    // The films of `ids` read as ReadID reads them (without their open loan and their poster), in one
    // statement per table; each film given to `take` in the order of `ids`, null for an ID that no film
    // has, with the file of its first poster row as it is stored when asked (undecoded: empty without
    // one). `loans`, when given, receives the loans of those films by film ID, each film's oldest first.
    // False when a read failed (errorCode set; nothing given to `take`).
    virtual bool ReadFilmsChunk(
        const QList<qint64>& ids, bool withPosters,
        const std::function<void(qint64 id, const mrtDBRecord* film, const QByteArray& poster)>& take,
        QHash<qint64, mrtDBBorrowerList>* loans = nullptr);
    // A film of ReadFilmTextsChunk, valid during the call that gives it; columns by their index in
    // FilmRow::Columns().
    class FilmTexts {
    public:
        virtual qint64 ID() const = 0;
        // The UTF-8 text of the value ReadFilmsChunk gives (whole numbers in decimal).
        virtual QByteArrayView Text(qsizetype column) const = 0;
        // The number of a price column.
        virtual double Price(qsizetype column) const = 0;

    protected:
        ~FilmTexts() = default;
    };
    // The same films in a lighter form, for the writers of an export: each film found given to `take`
    // (in the order read) with its poster's file as ReadFilmsChunk gives it. False when a read failed
    // (errorCode set): what `take` was given then is to be dropped.
    virtual bool
    ReadFilmTextsChunk(const QList<qint64>& ids, bool withPosters,
                       const std::function<void(const FilmTexts& film, const QByteArray& poster)>& take,
                       QHash<qint64, mrtDBBorrowerList>* loans = nullptr);

private:
    // --- Record storage and searches: helpers ---------------------------------------------------
    static std::optional<qint64> FilmID(const QString& id);
    static bool CheckCurrentBorrow(const mrtDBBorrowerList* loans);
    void AddBorrowers(const mrtDBBorrowerList& loans, qint64 filmID);
    void ReadCurrentBorrowID(qint64 filmID);
    void ReadCoverID(qint64 filmID);
    void RememberPoster(qint64 posterID, const QImage& picture);
    bool PosterUnchanged(qint64 posterID, const QImage& picture) const;
    // `pourEcrire`: on SQLite, the file's write lock taken at once, waited for while another holds it.
    bool OpenTransaction(bool pourEcrire = false);
    void CloseTransaction();
    // The error of a commit that failed: the driver's carries no code of the engine, so on SQLite the
    // engine's own code and message, which say why a file could not be written.
    void SetCommitError();
    // A statement not sent because its transaction is gone: sets why, unless a failure is set already.
    void TellTransactionGone();
    std::optional<QSqlQuery> Exec(const QString& sql, const QVariantList& values);
    // The loans whose film ID meets `condition` (" = ?", " IN (...)") with `values`, by film then loan
    // ID. False, with the error set, on failure.
    bool ReadLoansWhere(const QString& condition, const QVariantList& values,
                        QHash<qint64, mrtDBBorrowerList>& byFilm);
    // The file of the first poster of each film whose ID meets `condition` with `values`, as it is
    // stored, to `take` (film, file). False, with the error set, on failure.
    bool ReadFirstPostersWhere(const QString& condition, const QVariantList& values,
                               const std::function<void(qint64, const QByteArray&)>& take);
    std::optional<qint64> Insert(const QString& table, const QStringList& columns,
                                 const QVariantList& values);
    // The INSERT of `columns` into `table`, run with `values`.
    static QString InsertText(const QString& table, const QStringList& columns, const mrtDatabase& base);
    std::optional<qint64> InsertRow(const QString& sql, const QVariantList& values);
    // The values of a film row, each read where it is held: a field of the record, a value shared by
    // every row, or one of the row's own. Valid while the record is unchanged.
    class FilmRowValues {
    public:
        qsizetype size() const { return held.size(); }
        // The value of column `i`; nullptr for a text of Latin-1 bytes (Latin1).
        const QVariant* Variant(qsizetype i) const {
            return held[i] ? held[i] : place[i] >= 0 ? &own[place[i]] : nullptr;
        }
        QLatin1String Latin1(qsizetype i) const { return latin1[-1 - place[i]]; }
        // The value of column `i` as a variant, a Latin-1 text made a string (never a null one).
        QVariant Value(qsizetype i) const {
            if (const QVariant* v = Variant(i))
                return *v;
            const QString text = Latin1(i);
            return text.isNull() ? QStringLiteral("") : text;
        }
        // Column `i` reads `value`, which outlives the row.
        void Hold(qsizetype i, const QVariant& value) { held[i] = &value; }
        // Column `i` holds `value` itself.
        void Own(qsizetype i, QVariant value);
        // Column `i` reads the Latin-1 bytes of `text`, which outlive the row.
        void HoldLatin1(qsizetype i, QLatin1String text);
        void Resize(qsizetype columns);

    private:
        QVarLengthArray<const QVariant*, mrtDBRecord::kNombreChamps> held;
        // Where a value not held elsewhere is: own[place] from 0, latin1[-1 - place] below.
        QVarLengthArray<qint8, mrtDBRecord::kNombreChamps> place;
        QVarLengthArray<QVariant, 4> own;
        QVarLengthArray<QLatin1String, mrtDBRecord::kNombreChamps> latin1;
    };
    // A list of values read as a row's are.
    struct ListValues {
        const QVariantList& list;
        qsizetype size() const { return list.size(); }
        const QVariant* Variant(qsizetype i) const { return &list[i]; }
        QLatin1String Latin1(qsizetype) const { return {}; }
        const QVariant& Value(qsizetype i) const { return list[i]; }
    };
    std::optional<qint64> InsertRow(const QString& sql, const FilmRowValues& values);
    qint64 AddFilm(mrtDBRecord& record, const mrtDBBorrowerList* loans, const Latin1Texts* texts);
    // Deletes the rows of a film whose adding failed on tables that do not roll back; the adding's
    // error stays the one told. False when they could not all be deleted.
    bool UndoAddedFilm(qint64 filmID);
    template <class Values> std::optional<qint64> InsertRowWith(const QString& sql, const Values& values);
    // AddRecord's statements, made once for the connection's dialect and prefix.
    struct AddTexts {
        QString type, prefix;
        QString film, poster, loan;
    };
    const AddTexts& AddStatements();
    AddTexts addTexts;
    QVariantList FilmValues(const mrtDBRecord& record, const QString& stamp) const;
    // The same values, read where they are held.
    // `texts` given for some of the record's text fields are read in their place (in a batch on SQLite,
    // else as strings).
    void FillFilmRow(const mrtDBRecord& record, const QString& stamp, FilmRowValues& row,
                     const Latin1Texts* texts = nullptr) const;
    // A text to write into `column`: never null, and the zero date for an empty MySQL date.
    QString TextValue(const QString& column, const QString& value) const;
    // A value read from a result as the stored text ("AAAA-MM-JJ" dates, "AAAA-MM-JJ HH:MM:SS" times).
    static QString StoredText(const QVariant& value);
    std::optional<QString> ProfileTable(const QString& table, QStringList allowed) const;
    mrtDBSearchCondition Condition() const;
    std::optional<mrtDBCondition> SearchCondition(const mrtDBSearchCondition& names,
                                                  const mrtDBSearch& search);
    // The condition of a filling: `search` narrowed by the quick search; none without a search. Nothing when
    // the search is refused (told).
    std::optional<mrtDBCondition> FillingCondition(const mrtDBSearchCondition& names,
                                                   const mrtDBSearch* search, const QString& quickText,
                                                   const QString& quickColumn);
    // Empties `list` for a new filling with these columns and settings; false when not connected.
    bool CommencerListe(mrtFilmListData& list, const QStringList& columns,
                        const mrtDisplaySettings& settings);
    // The select list of a filling with these list columns, and where each column's value lies in it.
    QString ListSelect(const mrtDBSearchCondition& names, const QStringList& columns, QList<int>& source,
                       bool& needsLoan) const;
    bool FetchListRows(const QString& sql, const QVariantList& values, const QList<int>& source,
                       const mrtDisplaySettings& settings, mrtFilmListData& list);
    std::optional<QString> SelectionSQL(const QString& what, const mrtDBSearch* search, QVariantList& values);
    // Runs a read of the loans window's lists, the statement built from the search's condition: on an
    // SQLite profile on the engine's handle itself, else through the driver. Each row goes to `row`,
    // which stops the reading by returning false.
    bool ReadLoanRows(
        const mrtDBSearch& search,
        const std::function<QString(const mrtDBSearchCondition& names, const mrtDBCondition& c)>& statement,
        const std::function<bool(const mrtDBLoanListRow&)>& row);

    // Picture cache keys of the posters last read or written, by poster ID: a poster whose picture
    // did not change is not encoded and written again.
    QHash<qint64, qint64> storedPosters;

    // A write of a batch, as a savepoint of its transaction.
    bool RunSavepoint(const std::function<void()>& steps);
    // A write of one statement: alone in a batch (the engine undoes it alone when it fails), else
    // as RunTransaction.
    bool RunOneStatement(const std::function<void()>& step);
    // The statement `sql`, prepared once and kept until ForgetStatements (EndBatch forgets them).
    struct Prepared {
        QSqlQuery query;
        bool ready = false;
        // A write of an SQLite batch runs on the engine's handle: its values are bound as they stand,
        // without the driver's copies.
        sqlite3_stmt* native = nullptr;
        // The texts of the values bound last, in UTF-8 as the engine stores them (bound in place).
        QByteArray utf8;
        ~Prepared();
    };
    Prepared& Statement(const QString& sql);
    // The same for a statement that reads nothing back but its new row's ID.
    Prepared& WriteStatement(const QString& sql);
    void ForgetStatements();
    // Binds `values` and runs a kept statement (failure state set when it fails).
    bool RunPrepared(Prepared& p, const QVariantList& values);
    bool RunPrepared(Prepared& p, const FilmRowValues& values);
    bool RunPrepared(Prepared& p, const ListValues& values);
    template <class Values> bool RunPreparedWith(Prepared& p, const Values& values);
    // The ID of the row the statement last added.
    qint64 PreparedInsertId(Prepared& p) const;
    // A single statement of a batch failed: whether the engine dropped the whole transaction with it.
    bool BatchTransactionGone() const;
    // The batch's transaction is gone with the failure set now, which its later writes tell.
    void BreakBatch();
    // Whether a poster of `bytes` is more than the MySQL session takes in one statement: the server would
    // drop the session. The failure is then set (the film's own, not the database's) and nothing is sent.
    bool PosterTooLarge(qint64 bytes);
    // On MySQL a text column (the synopsis, the actors...) holds 65,535 bytes: false, with an error naming
    // the column, when the film's text `texte(i)` of column i (of FilmRow::Columns) would not fit. The
    // server would cut it, inside a character, and report an invalid character instead.
    bool TextesTiennent(const std::function<QString(qsizetype)>& texte);
    // A films column's value in the form UpdateRecord stores it.
    QVariant FilmValue(const QString& column, const QVariant& value, const QString& stamp) const;
    std::unordered_map<QString, std::unique_ptr<Prepared>> statements;
    std::unordered_map<QString, std::unique_ptr<Prepared>> nativeStatements;
    // The write statements found last, by their texts.
    struct RecentWrite {
        QString sql;
        Prepared* prepared = nullptr;
    };
    std::array<RecentWrite, 4> recentWrites;
    std::size_t nextRecentWrite = 0;
    // WriteFilmColumns' statements for a list of columns, built once and forgotten with the statements.
    struct ColumnsWrite {
        bool valid = false;
        QString sets;     // "DateHeureMAJ = ?, <films column> = ?..."
        QString filmSQL;  // the film's UPDATE, with the take-out's test when asked
        QList<bool> loan; // per column: a loan column
    };
    std::unordered_map<QString, ColumnsWrite> columnsWrites;
    bool inBatch = false;
    // The batch's transaction is gone (lost link, a write the engine undid entirely).
    bool batchBroken = false;
    // The failure that broke it.
    qint64 batchBrokenCode = 0;
    QString batchBrokenMessage;
    bool batchSansPoints = false;
    qint64 batchSavepoints = 0;
};
