// Many writes in one transaction: each write of several statements is a savepoint, undone alone when
// it fails (a write of one statement is undone alone by the engine; LotSansPoints drops the savepoints,
// a failed write then breaking the batch), and the batch commits once for
// all of them (one disk sync instead of one per film). The batch's statements are prepared once.
#include "db/SQLiteNatif.h"
#include "db/lsDBErreurs.h"
#include "db/lsmrtDB.h"
#include "db/mrtDatabase.h"

#include "core/Commun.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringEncoder>
#include <cstring>
#include <sqlite3.h>

bool mrtDatabase::BeginBatch() {
    ClearError();
    if (inBatch) {
        SetError(-1, lsmrtDB::kUnknownParameter());
        return false;
    }
    transactionLost = false;
    commitLost = false;
    ForgetStatements();
    // A link taken for open may be one the server has closed (an idle session timed out): found gone as
    // the transaction opens, before anything was sent, it is opened again once.
    const bool ouvert = LienOuvert();
    if (!ReconnectDB())
        return false;
    if (!OpenTransaction()) {
        if (!ouvert || !linkLost)
            return false;
        ClearError();
        if (!ReconnectDB() || !OpenTransaction())
            return false;
    }
    inBatch = true;
    batchBroken = false;
    batchBrokenCode = 0;
    batchBrokenMessage.clear();
    batchSansPoints = false;
    batchSavepoints = 0;
    return true;
}

bool mrtDatabase::RunSavepoint(const std::function<void()>& steps) {
    if (batchBroken || transactionLost) {
        TellTransactionGone();
        return false;
    }
    if (batchSansPoints) {
        steps();
        if (dbErrorCode != 0)
            BreakBatch();
        return dbErrorCode == 0;
    }
    ++batchSavepoints;
    // One name for every write (they never nest), so that the statements are prepared once.
    static const QString ouvrir = QStringLiteral("SAVEPOINT mrt_ecriture");
    static const QString liberer = QStringLiteral("RELEASE SAVEPOINT mrt_ecriture");
    static const QString annuler = QStringLiteral("ROLLBACK TO SAVEPOINT mrt_ecriture");
    const auto run = [this](const QString& sql) { return RunPrepared(WriteStatement(sql), QVariantList()); };
    if (!run(ouvrir)) {
        BreakBatch();
        return false;
    }
    steps();
    if (dbErrorCode == 0) {
        if (run(liberer))
            return true;
        BreakBatch();
        return false;
    }
    // The write's own failure is the one told; the batch goes on without it. A savepoint that can't
    // be rolled back to means the engine dropped the whole transaction (a deadlock on MySQL).
    const qint64 code = dbErrorCode;
    const QString message = dbErrorMessage;
    const bool gone = transactionLost || !run(annuler) || !run(liberer);
    SetError(code, message);
    if (gone)
        BreakBatch();
    return false;
}

void mrtDatabase::BreakBatch() {
    if (batchBroken)
        return;
    batchBroken = true;
    batchBrokenCode = dbErrorCode;
    batchBrokenMessage = dbErrorMessage;
}

void mrtDatabase::LotSansPoints() {
    batchSansPoints = inBatch && IsSQLite();
}

bool mrtDatabase::RunOneStatement(const std::function<void()>& step) {
    if (!inBatch)
        return RunTransaction(step);
    // The engine undoes a failed statement alone: no savepoint is needed.
    if (batchBroken || transactionLost) {
        TellTransactionGone();
        return false;
    }
    step();
    if (dbErrorCode == 0)
        return true;
    if (BatchTransactionGone())
        BreakBatch();
    return false;
}

mrtDatabase::Prepared& mrtDatabase::Statement(const QString& sql) {
    std::unique_ptr<Prepared>& p = statements[sql];
    if (!p) {
        p = std::make_unique<Prepared>();
        p->query = QSqlQuery(db);
        p->query.setForwardOnly(true);
        p->ready = p->query.prepare(sql);
    }
    return *p;
}

mrtDatabase::Prepared::~Prepared() {
    sqlite3_finalize(native);
}

mrtDatabase::Prepared& mrtDatabase::WriteStatement(const QString& sql) {
    if (!inBatch || !IsSQLite())
        return Statement(sql);
    // A batch runs a few statements many times, mostly from the same texts: a text kept here is
    // found by its address, without hashing it (a kept copy holds its address for it alone).
    for (const RecentWrite& r : recentWrites)
        if (r.prepared && r.sql.constData() == sql.constData() && r.sql.size() == sql.size())
            return *r.prepared;
    std::unique_ptr<Prepared>& p = nativeStatements[sql];
    if (!p) {
        sqlite3* h = SQLiteNatif::Handle(db);
        if (!h) {
            nativeStatements.erase(sql);
            return Statement(sql);
        }
        p = std::make_unique<Prepared>();
        const QByteArray texte = sql.toUtf8();
        if (sqlite3_prepare_v3(h, texte.constData(), static_cast<int>(texte.size()),
                               SQLITE_PREPARE_PERSISTENT, &p->native, nullptr) == SQLITE_OK &&
            p->native) {
            p->ready = true;
        } else {
            sqlite3_finalize(p->native);
            p->native = nullptr;
            // The driver's own attempt gives the failure its usual form.
            p->query = QSqlQuery(db);
            p->ready = p->query.prepare(sql);
        }
    }
    recentWrites[nextRecentWrite] = {sql, p.get()};
    nextRecentWrite = (nextRecentWrite + 1) % recentWrites.size();
    return *p;
}

void mrtDatabase::ForgetStatements() {
    recentWrites.fill({});
    statements.clear();
    nativeStatements.clear();
    columnsWrites.clear();
}

namespace {

// Writes `s` at `sortie` in UTF-8 (3 bytes a unit at most) and gives the end. Characters below U+D800
// are written here; a text holding any other (a surrogate, a private or special one) goes whole through
// Qt's encoder, whose form of them is the one stored.
char* EcrireUtf8(char* sortie, QStringView s) {
    const char16_t* p = s.utf16();
    const char16_t* const fin = p + s.size();
    char* o = sortie;
    while (p != fin) {
        // Four ASCII units at once.
        if (fin - p >= 4) {
            quint64 quatre;
            std::memcpy(&quatre, p, sizeof quatre);
            if ((quatre & 0xFF80FF80FF80FF80ULL) == 0) {
                o[0] = char(p[0]);
                o[1] = char(p[1]);
                o[2] = char(p[2]);
                o[3] = char(p[3]);
                o += 4;
                p += 4;
                continue;
            }
        }
        const char16_t c = *p++;
        if (c < 0x80) {
            *o++ = char(c);
        } else if (c < 0x800) {
            *o++ = char(0xC0 | (c >> 6));
            *o++ = char(0x80 | (c & 0x3F));
        } else if (c < 0xD800) {
            *o++ = char(0xE0 | (c >> 12));
            *o++ = char(0x80 | ((c >> 6) & 0x3F));
            *o++ = char(0x80 | (c & 0x3F));
        } else {
            QStringEncoder encodeur(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
            return encodeur.appendToBuffer(sortie, s);
        }
    }
    return o;
}

// Writes the Latin-1 text `s` at `sortie` in UTF-8 (2 bytes a character at most) and gives the end.
char* EcrireLatin1(char* sortie, QLatin1String s) {
    const uchar* p = reinterpret_cast<const uchar*>(s.data());
    const uchar* const fin = p + s.size();
    char* o = sortie;
    while (p != fin) {
        // Eight ASCII bytes at once.
        if (fin - p >= 8) {
            quint64 huit;
            std::memcpy(&huit, p, sizeof huit);
            if ((huit & 0x8080808080808080ULL) == 0) {
                std::memcpy(o, p, sizeof huit);
                o += 8;
                p += 8;
                continue;
            }
        }
        const uchar c = *p++;
        if (c < 0x80) {
            *o++ = char(c);
        } else {
            *o++ = char(0xC0 | (c >> 6));
            *o++ = char(0x80 | (c & 0x3F));
        }
    }
    return o;
}

// Binds as the driver does: NULL for a null value (a null text included), whole numbers, reals, bytes
// as a blob, anything else as its text. Texts are bound in UTF-8, the collection's encoding, from
// `utf8`, which holds room for all of them: the engine would otherwise translate each one itself.
int BindNative(sqlite3_stmt* st, int i, const QVariant& v, QByteArray& utf8, qsizetype& used) {
    const auto bindText = [&](QStringView s) {
        char* const debut = utf8.data() + used;
        char* const fin = EcrireUtf8(debut, s);
        used += fin - debut;
        return sqlite3_bind_text(st, i, debut, static_cast<int>(fin - debut), SQLITE_STATIC);
    };
    switch (v.typeId()) {
    case QMetaType::QString: {
        const QString* s = static_cast<const QString*>(v.constData());
        if (s->isNull())
            return sqlite3_bind_null(st, i);
        return bindText(*s);
    }
    case QMetaType::QByteArray: {
        const QByteArray* b = static_cast<const QByteArray*>(v.constData());
        if (b->isNull())
            return sqlite3_bind_null(st, i);
        return sqlite3_bind_blob(st, i, b->constData(), static_cast<int>(b->size()), SQLITE_STATIC);
    }
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Bool:
    case QMetaType::ULongLong:
        return sqlite3_bind_int64(st, i, v.toLongLong());
    case QMetaType::Double:
        return sqlite3_bind_double(st, i, v.toDouble());
    default:
        break;
    }
    if (v.isNull())
        return sqlite3_bind_null(st, i);
    const QString s = v.toString();
    return sqlite3_bind_text16(st, i, s.constData(), static_cast<int>(s.size() * sizeof(QChar)),
                               SQLITE_TRANSIENT);
}

// The room the UTF-8 of every text of `values` needs at most.
template <class Values> qsizetype PlaceTextes(const Values& values) {
    qsizetype place = 0;
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (const QVariant* v = values.Variant(i); !v)
            place += values.Latin1(i).size() * 2;
        else if (v->typeId() == QMetaType::QString)
            place += static_cast<const QString*>(v->constData())->size() * 3;
    }
    return place;
}

// A Latin-1 text, never NULL.
int BindLatin1(sqlite3_stmt* st, int i, QLatin1String s, QByteArray& utf8, qsizetype& used) {
    char* const debut = utf8.data() + used;
    char* const fin = EcrireLatin1(debut, s);
    used += fin - debut;
    return sqlite3_bind_text(st, i, debut, static_cast<int>(fin - debut), SQLITE_STATIC);
}

} // namespace

template <class Values> bool mrtDatabase::RunPreparedWith(Prepared& p, const Values& values) {
    // Once the link is gone, the rest of the transaction is not sent: its first failure is the one told,
    // and a statement of a later call is refused with it.
    if (inTransaction && transactionLost) {
        TellTransactionGone();
        return false;
    }
    // A statement that could not be prepared is not run: the driver would write the values into its text.
    if (!p.ready) {
        SetError(p.query.lastError());
        return false;
    }
    if (p.native) {
        int rc = SQLITE_OK;
        // The values are bound in place, so a run that binds fewer than the last must not run with them.
        if (values.size() < sqlite3_bind_parameter_count(p.native))
            sqlite3_clear_bindings(p.native);
        // Room for every text before the first is bound: the buffer must not move under them. It is
        // never empty, as a text bound from no address would be NULL.
        const qsizetype place = PlaceTextes(values) + 1;
        if (p.utf8.size() < place)
            p.utf8.resize(place);
        qsizetype used = 0;
        for (int i = 0; i < values.size() && rc == SQLITE_OK; ++i) {
            if (const QVariant* v = values.Variant(i))
                rc = BindNative(p.native, i + 1, *v, p.utf8, used);
            else
                rc = BindLatin1(p.native, i + 1, values.Latin1(i), p.utf8, used);
        }
        if (rc == SQLITE_OK)
            rc = sqlite3_step(p.native);
        const bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
        if (!ok)
            SetError(rc, QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(p.native))));
        sqlite3_reset(p.native);
        return ok;
    }
    for (int i = 0; i < values.size(); ++i)
        p.query.bindValue(i, values.Value(i));
    if (p.query.exec())
        return true;
    SetError(p.query.lastError());
    return false;
}

bool mrtDatabase::RunPrepared(Prepared& p, const QVariantList& values) {
    return RunPreparedWith(p, ListValues{values});
}

bool mrtDatabase::RunPrepared(Prepared& p, const ListValues& values) {
    return RunPreparedWith(p, values);
}

bool mrtDatabase::RunPrepared(Prepared& p, const FilmRowValues& values) {
    return RunPreparedWith(p, values);
}

qint64 mrtDatabase::PreparedInsertId(Prepared& p) const {
    if (p.native)
        return sqlite3_last_insert_rowid(sqlite3_db_handle(p.native));
    return p.query.lastInsertId().toLongLong();
}

bool mrtDatabase::BatchTransactionGone() const {
    if (transactionLost)
        return true;
    if (IsSQLite()) {
        // SQLite undoes the whole transaction after some failures (a full disk, an I/O error).
        sqlite3* h = SQLiteNatif::Handle(db);
        return !h || sqlite3_get_autocommit(h) != 0;
    }
    // A deadlock rolls the whole transaction back.
    return dbErrorCode == 1213;
}

void mrtDatabase::SetCommitError() {
    SetError(db.lastError());
    if (sqlite3* h = IsSQLite() ? SQLiteNatif::Handle(db) : nullptr) {
        if (const int rc = sqlite3_extended_errcode(h); rc != SQLITE_OK)
            SetError(rc, SQLiteNatif::MessageMoteur(h));
    }
}

bool mrtDatabase::EndBatch() {
    if (!inBatch) {
        SetError(-1, lsmrtDB::kUnknownParameter());
        return false;
    }
    inBatch = false;
    inTransaction = false;
    batchSansPoints = false;
    // No statement of the batch is left running at its commit.
    ForgetStatements();
    if (batchBroken || transactionLost) {
        // The failure that broke the batch is told, not what ran after it (a read, a refused write);
        // after a lost link, the last failure stands (a new link refused).
        if (!transactionLost)
            ClearError();
        TellTransactionGone();
        const qint64 code = dbErrorCode;
        const QString message = dbErrorMessage;
        const bool lost = transactionLost;
        db.rollback();
        // After a lost link, tables that do not roll back may have kept some of the writes.
        if (lost)
            SetErreurIncertaine(code, message);
        else
            SetError(code, message);
        return false;
    }
    ClearError();
    if (db.commit())
        return true;
    SetCommitError();
    if (!db.rollback() && dbErrorCode == 0)
        SetError(db.lastError());
    if (linkLost)
        SetErreurIncertaine(dbErrorCode, dbErrorMessage);
    return false;
}
