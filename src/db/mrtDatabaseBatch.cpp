// Many writes in one transaction: each write is a savepoint, undone alone when it fails, and the
// batch commits once for all of them (one disk sync instead of one per film).
#include "db/lsDBErreurs.h"
#include "db/lsmrtDB.h"
#include "db/mrtDatabase.h"

#include "core/Commun.h"

#include <QSqlError>
#include <QSqlQuery>

bool mrtDatabase::BeginBatch() {
    ClearError();
    if (inBatch) {
        SetError(-1, lsmrtDB::kUnknownParameter());
        return false;
    }
    transactionLost = false;
    commitLost = false;
    if (!ReconnectDB() || !OpenTransaction())
        return false;
    inBatch = true;
    batchBroken = false;
    batchSavepoints = 0;
    return true;
}

bool mrtDatabase::RunSavepoint(const std::function<void()>& steps) {
    if (batchBroken || transactionLost) {
        if (dbErrorCode == 0)
            SetError(-1, lsmrtDB::kUnknownParameter());
        return false;
    }
    const QString name = QStringLiteral("mrt_ecriture_") + QString::number(++batchSavepoints);
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SAVEPOINT ") + name)) {
        SetError(q.lastError());
        batchBroken = true;
        return false;
    }
    steps();
    if (dbErrorCode == 0) {
        if (q.exec(QStringLiteral("RELEASE SAVEPOINT ") + name))
            return true;
        SetError(q.lastError());
        batchBroken = true;
        return false;
    }
    // The write's own failure is the one told; the batch goes on without it. A savepoint that can't
    // be rolled back to means the engine dropped the whole transaction (a deadlock on MySQL).
    const qint64 code = dbErrorCode;
    const QString message = dbErrorMessage;
    if (transactionLost || !q.exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + name) ||
        !q.exec(QStringLiteral("RELEASE SAVEPOINT ") + name))
        batchBroken = true;
    SetError(code, message);
    return false;
}

bool mrtDatabase::EndBatch() {
    if (!inBatch) {
        SetError(-1, lsmrtDB::kUnknownParameter());
        return false;
    }
    inBatch = false;
    inTransaction = false;
    if (batchBroken || transactionLost) {
        const qint64 code = dbErrorCode != 0 ? dbErrorCode : -1;
        const QString message = dbErrorMessage;
        const bool lost = transactionLost;
        db.rollback();
        // After a lost link, tables that do not roll back may have kept some of the writes.
        SetError(code,
                 lost ? Commun::LibelleDynamique(lsDBErreurs::kEcritureIncertaine(), message) : message);
        return false;
    }
    ClearError();
    if (db.commit())
        return true;
    SetError(db.lastError());
    if (!db.rollback() && dbErrorCode == 0)
        SetError(db.lastError());
    if (linkLost)
        SetError(dbErrorCode, Commun::LibelleDynamique(lsDBErreurs::kEcritureIncertaine(), dbErrorMessage));
    return false;
}
