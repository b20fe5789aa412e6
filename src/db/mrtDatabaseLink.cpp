// The link to the database server: opening it again after it was lost, running statements and
// transactions over it, and naming why a connection failed.
// A MySQL handle stays "open" after the server went away (a restart, a killed session, a cut
// network): a lost link is noticed from the failure of a statement, then the connection is opened
// again. Only what can't be applied twice is run again: a read, or a transaction that the server
// rolled back.
#include "db/SqlOutils.h"
#include "db/lsDBErreurs.h"
#include "db/lsmrtDB.h"
#include "db/mrtDatabase.h"

#include "core/Commun.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <utility>

namespace {

bool IsRead(const QString& sql) {
    return sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive);
}

} // namespace

bool mrtDatabase::LinkLost(const QSqlError& error) const {
    return !IsSQLite() && SqlOutils::LienPerdu(error);
}

void mrtDatabase::TellTransactionGone() {
    if (dbErrorCode != 0)
        return;
    if (transactionLost && lostLinkCode != 0)
        SetError(lostLinkCode, lostLinkMessage);
    else if (batchBroken && batchBrokenCode != 0)
        SetError(batchBrokenCode, batchBrokenMessage);
    else
        SetError(-1, lsmrtDB::kUnknownParameter());
}

bool mrtDatabase::Run(QSqlQuery& q) {
    // Once the link is gone, the rest of the transaction is not sent: its first failure is the one told,
    // and a statement of a later call is refused with it.
    if (inTransaction && transactionLost) {
        TellTransactionGone();
        return false;
    }
    // A statement that could not be prepared is not run: the driver would write the values into its text.
    if (!q.lastError().isValid() && q.exec())
        return true;
    QSqlError error = q.lastError();
    if (!inTransaction && LinkLost(error) && IsRead(q.lastQuery())) {
        const QString sql = q.lastQuery();
        const QVariantList values = q.boundValues();
        const bool forwardOnly = q.isForwardOnly();
        q = QSqlQuery(); // the statement goes before its link is replaced
        linkLost = true;
        if (!ReconnectDB())
            return false;
        QSqlQuery again(db);
        again.setForwardOnly(forwardOnly);
        if (again.prepare(sql)) {
            for (const QVariant& v : values)
                again.addBindValue(v);
            if (again.exec()) {
                q = std::move(again);
                return true;
            }
        }
        error = again.lastError();
        q = std::move(again);
    }
    SetError(error);
    return false;
}

bool mrtDatabase::OpenTransaction(bool pourEcrire) {
    if (!IsSQLite() || !pourEcrire) {
        if (db.transaction()) {
            inTransaction = true;
            return true;
        }
        SetError(db.lastError());
        return false;
    }
    // Taken by the first write after a read, the engine refuses the lock at once while another copy holds
    // it, so as not to have both wait on each other: a single write (a film saved) waits for the other's.
    QSqlQuery debut(db);
    if (debut.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        inTransaction = true;
        return true;
    }
    SetError(debut.lastError());
    return false;
}

void mrtDatabase::CloseTransaction() {
    inTransaction = false;
    if (dbErrorCode == 0) {
        if (db.commit())
            return;
        SetCommitError();
        commitLost = linkLost;
    }
    if (!db.rollback() && dbErrorCode == 0)
        SetError(db.lastError());
}

bool mrtDatabase::RunTransaction(const std::function<void()>& steps) {
    if (inBatch)
        return RunSavepoint(steps);
    for (int attempt = 1;; ++attempt) {
        transactionLost = false;
        commitLost = false;
        if (!ReconnectDB())
            return false;
        bool lostAtStart = false;
        if (OpenTransaction(true)) {
            steps();
            CloseTransaction();
        } else {
            lostAtStart = linkLost;
        }
        if (dbErrorCode == 0)
            return true;
        // Nothing was sent on a link that was gone from the start; a cut transaction of tables that
        // roll back left nothing behind. A commit without an answer may have been applied.
        const bool again = lostAtStart || (transactionLost && !commitLost && tablesRollBack);
        if (again && attempt == 1) {
            ClearError();
            continue;
        }
        if (commitLost || (transactionLost && !tablesRollBack))
            SetErreurIncertaine(dbErrorCode, dbErrorMessage);
        return false;
    }
}

bool mrtDatabase::ReadTablesRollBack() {
    if (IsSQLite())
        return true;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                             "AND TABLE_NAME IN (?, ?, ?) AND (ENGINE IS NULL OR ENGINE <> 'InnoDB')"));
    for (const char* table : {"films", "affiches", "emprunteurs"})
        q.addBindValue(QString(dbPrefix + QString::fromLatin1(table)));
    // Unknown engines are taken for tables that keep every write.
    return q.exec() && q.next() && q.value(0).toLongLong() == 0;
}

mrtDatabase::ConnectionFault mrtDatabase::FaultOf(qint64 code) const {
    // A file whose pages do not read as a database's (SQLITE_CORRUPT, SQLITE_NOTADB) is a damaged file
    // wherever its reading meets the damage.
    if (IsSQLite())
        return (code & 0xff) == 11 || (code & 0xff) == 26 ? ConnectionFault::FileUnusable
                                                          : ConnectionFault::Other;
    return MySQLFaultOf(code);
}

mrtDatabase::ConnectionFault mrtDatabase::MySQLFaultOf(qint64 code) {
    switch (code) {
    case 1044: // no access to that database
    case 1045: // wrong user or password
    case 1129: // host blocked
    case 1130: // host not allowed
    case 1251: // authentication protocol refused
    case 1698: // no password given where one is needed
    case 2059: // authentication plugin missing
        return ConnectionFault::AccessDenied;
    case 1049:
        return ConnectionFault::DatabaseMissing;
    case 1146:
        return ConnectionFault::TablesMissing;
    case 2002: // nothing listens, or the socket is missing
    case 2003: // nothing answers at host:port
    case 2005: // unknown host
        return ConnectionFault::ServerUnreachable;
    default:
        return SqlOutils::LienPerdu(code) ? ConnectionFault::ServerNotAnswering : ConnectionFault::Other;
    }
}

mrtDatabase::ConnectionFault mrtDatabase::FilmsTableFault() {
    if (!IsSQLite())
        return FaultOf(dbErrorCode);
    const QStringList tables = db.tables(QSql::Tables) + db.tables(QSql::Views);
    for (const char* table : {"films", "emprunteurs", "affiches"})
        if (!tables.contains(QLatin1String(table), Qt::CaseInsensitive))
            return QFileInfo(db.databaseName()).size() == 0 ? ConnectionFault::FileEmpty
                                                            : ConnectionFault::TablesMissing;
    return ConnectionFault::Other;
}
