#pragma once

#include <QString>

class QSqlDatabase;
struct sqlite3;

namespace dbtest {

// Another program holding an SQLite file locked while the object lives: a second connection inside a
// write transaction (BEGIN IMMEDIATE: others still read the file) or an exclusive one (others can
// neither read nor write it).
class VerrouSQLite {
public:
    VerrouSQLite(const QString& fichier, bool exclusif);
    ~VerrouSQLite();
    VerrouSQLite(const VerrouSQLite&) = delete;
    VerrouSQLite& operator=(const VerrouSQLite&) = delete;
    bool Pris() const { return pris_; }
    // The other program's transaction ends (it commits).
    void Liberer();

private:
    sqlite3* h_ = nullptr;
    bool pris_ = false;
};

// Each statement of the SQLite connection `db` that meets a lock adds one to `*attentes` and is told
// busy at once, instead of after the driver's wait. `attentes` must outlive the handle or the count.
void CompterAttentes(const QSqlDatabase& db, int* attentes);
// Each statement of `db` that meets a lock adds one to `*attentes` and, at its first wait, has `verrou` end
// its transaction there and tries again; told busy if the lock is still there then.
void LibererALAttente(const QSqlDatabase& db, VerrouSQLite* verrou, int* attentes);
// The driver's own wait again.
void AttendreCommeLePilote(const QSqlDatabase& db);

} // namespace dbtest
