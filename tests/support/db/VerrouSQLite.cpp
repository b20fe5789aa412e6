/*
 * Locks an SQLite file from a second connection and sets how the connection under test reacts to a
 * lock. SQLite keeps one busy handler per connection, so each of the three functions replaces what
 * an earlier one set there.
 */
#include "VerrouSQLite.h"

#include "db/SQLiteNatif.h"

#include <QSqlDatabase>
#include <sqlite3.h>

namespace dbtest {

VerrouSQLite::VerrouSQLite(const QString& fichier, bool exclusif) {
    if (sqlite3_open_v2(fichier.toUtf8().constData(), &h_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return;
    // False too when BEGIN is refused because another connection already holds the lock, so Pris()
    // must be checked first.
    pris_ = sqlite3_exec(h_, exclusif ? "BEGIN EXCLUSIVE" : "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) ==
            SQLITE_OK;
}

VerrouSQLite::~VerrouSQLite() {
    if (pris_)
        sqlite3_exec(h_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(h_);
}

void VerrouSQLite::Liberer() {
    if (pris_)
        sqlite3_exec(h_, "COMMIT", nullptr, nullptr, nullptr);
    // Keeps the destructor from rolling back a transaction that has already ended.
    pris_ = false;
}

void LibererALAttente(const QSqlDatabase& db, VerrouSQLite* verrou, int* attentes) {
    struct Etat {
        VerrouSQLite* verrou;
        int* attentes;
    };
    // Kept for the handle's life: a test's few calls.
    static thread_local Etat etat;
    etat = {verrou, attentes};
    sqlite3_busy_handler(
        SQLiteNatif::Handle(db),
        [](void* e, int essai) {
            auto* const s = static_cast<Etat*>(e);
            // SQLite passes the number of earlier calls for this same lock: at 0 the lock is
            // released and 1 asks for a retry, at 1 the statement gives up with SQLITE_BUSY.
            if (essai != 0)
                return 0;
            ++*s->attentes;
            s->verrou->Liberer();
            return 1;
        },
        &etat);
}

void CompterAttentes(const QSqlDatabase& db, int* attentes) {
    sqlite3_busy_handler(
        SQLiteNatif::Handle(db),
        [](void* compte, int essai) {
            if (essai == 0)
                ++*static_cast<int*>(compte);
            return 0;
        },
        attentes);
}

void AttendreCommeLePilote(const QSqlDatabase& db) {
    // QSQLITE's default busy timeout.
    sqlite3_busy_timeout(SQLiteNatif::Handle(db), 5000);
}

} // namespace dbtest
