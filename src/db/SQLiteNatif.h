#pragma once

#include "db/CopiesEnCours.h"

#include <QString>
#include <QVariantList>

#include <functional>

struct sqlite3;
struct sqlite3_stmt;
class QSqlDatabase;

// Direct use of the SQLite library behind a QSQLITE connection: strict identifiers, and copies
// made with SQLite's online backup, so that a database in use by a
// connection is copied in a consistent state.
namespace SQLiteNatif {

// A database file made under a hidden name of its own beside `destination`, the name it takes only once
// whole (Publier): a copy cut short, even by a killed program, never lies under the final name. The
// hidden file is removed unless it was published. While it lives it holds a lock on the file, by which
// the hidden copies of a backup killed midway are told from those of a backup still running: the first
// such file made in a folder while no other is open in the program removes the stale ones there
// (NettoyerCopiesInterrompues). The folder is noted until the file is gone (NoteCopie), so that the next
// start cleans it should the program be killed.
class FichierProvisoire {
public:
    explicit FichierProvisoire(const QString& destination);
    ~FichierProvisoire();
    FichierProvisoire(const FichierProvisoire&) = delete;
    FichierProvisoire& operator=(const FichierProvisoire&) = delete;

    // The hidden file, made empty; empty when it could not be made (Erreur() tells why).
    const QString& Chemin() const { return chemin_; }
    const QString& Erreur() const { return erreur_; }
    // Gives the file its final name, never over an existing file; false (Erreur() set) otherwise.
    bool Publier();
    // Gives the file its final name in place of the file of that name, if any, once its bytes are on
    // the disk: one rename, so the old file stays whole until then; false (Erreur() set) otherwise.
    bool Remplacer();

private:
    NoteCopie note_; // made before the file, dropped after it
    QString destination_;
    QString chemin_;
    QString erreur_;
    int verrou_ = -1; // the descriptor that holds the lock
    bool publie_ = false;
};

// Removes from `dossier` the hidden partial copies that backups, restores and mobile builds killed midway
// left there, with their journals (that name followed by "-journal"). Only regular files go, of the names
// ".backup_<profile>_<stamp and counter>.data.<random>", ".marovinta_mobile.data.<random>" and
// ".marovinta_db_<stamp>.data.<random>", whose lock nobody holds and that hold what such a copy holds
// (nothing, an SQLite database's header, or a journal's), and only while no such copy is being made in
// this program. A restore's copy (".marovinta_db_...") that is a whole database while the file it was to
// replace is missing is never removed: it takes that file's name, the restore cut midway thus finished,
// unless the old file's journal lies there. The number of files removed; -1 when a copy is being made here.
int NettoyerCopiesInterrompues(const QString& dossier, const ListeDossier& lister = ListerCopiesPossibles);

// Why a file could not be made or written, from the system's error number, as the user reads it: in the
// interface's language for a full disk, a file past the size limit and a folder that cannot be written.
QString CauseSysteme(int systeme);
// The same for a file made or written in a folder that was there: also a folder gone meanwhile
// (ENOENT, ENOTDIR). Empty for an error without words of the interface's own.
QString CauseDossier(int systeme);
// What lies at `chemin` when it is no regular file ("a folder", "a named pipe (FIFO)"...), as the user
// reads it; empty for a regular file or when nothing is there.
QString GenreAutreQueFichier(const QString& chemin);

// Why the engine cannot open a database at `chemin` when it is too long for it (its journal's path past
// what the engine's file layer takes), as the user reads it; empty otherwise.
QString CheminTropLong(const QString& chemin);

// The engine's message for the last failure on `h`; for a write that failed on a full disk, a file past
// the size limit or a folder that cannot be written, that cause as the user reads it.
QString MessageMoteur(sqlite3* h);

// Copies the open database `source` into `destination`, a file that must not exist yet (nothing is
// ever overwritten). The copy is made under a hidden name and takes its name once whole.
bool Copier(sqlite3* source, const QString& destination, QString* erreur = nullptr);

// The same from a database file (a missing file is not created), as last committed: a write cut midway
// is undone in the file by its journal, or in the copy when the file can't be written.
bool CopierFichier(const QString& source, const QString& destination, QString* erreur = nullptr);

// Copies the bytes of the regular file `source` into the empty file `cible` (made here when `creer`),
// through to the disk; false, with the cause, on any failure.
bool CopierOctets(const QString& source, const QString& cible, QString& cause, bool creer = false);

// Whether `chemin` is a whole database of the program: an SQLite file at least as long as its header
// says, that passes the engine's quick check and holds the tables films, affiches and emprunteurs.
// Opened read-only; false, with the reason in `cause`, otherwise.
bool BaseEntiere(const QString& chemin, QString* cause = nullptr);
// The file at `chemin` begins as an SQLite database does; else `cause` says why not. Looks at its first
// 100 bytes only: a file that is no database is known before anything is copied of it.
bool EnTeteSQLite(const QString& chemin, QString* cause = nullptr);

// Opens the database file `chemin` for writing (a missing file is not created), so that the engine
// undoes by the journal beside it a write cut midway; false, with the engine's reason, when it cannot.
bool AnnulerEcritureCoupee(const QString& chemin, QString* cause = nullptr);

// Whether another connection (another program, a second copy of this one) holds the database file `chemin`
// at this moment: reading it or writing to it. Of a file that can't be opened for writing, only a write under
// way is seen.
bool TenueAilleurs(const QString& chemin);

// Makes SQLite refuse a double-quoted name that is no column, instead of reading it as a text:
// a quoted identifier must never silently become a value.
void IdentifiantsStricts(const QSqlDatabase& db);

// A page cache that holds a whole collection of some ten thousand films: the start-up reads every
// film several times (integrity check, list, counts), and without it each pass reads the file again.
void CacheLecture(const QSqlDatabase& db);
// The same on an SQLite handle of its own.
void CacheLecture(sqlite3* handle);

// Reads the file through a memory map: a fresh connection reads the pages the system holds already,
// through the map another connection of the program made of the same file, or the last one left.
void LectureProjetee(const QSqlDatabase& db);
// The same on an SQLite handle of its own.
void LectureProjetee(sqlite3* handle);
// The file maps kept for the connections that read through one, in use or idle (one idle at most).
int CartesGardees();

// Runs a read on the handle itself, without a value object per column (for reads of thousands of rows):
// `values` are bound in order (whole numbers, decimals, anything else as text) and each row goes to
// `ligne`, which stops the reading by returning false. False, with the engine's code and message, on
// failure.
bool Parcourir(sqlite3* h, const QString& sql, const QVariantList& values,
               const std::function<bool(sqlite3_stmt*)>& ligne, qint64& code, QString& message);

// The same on a statement prepared already, which is reset afterwards for the next use.
bool Parcourir(sqlite3_stmt* st, const QVariantList& values, const std::function<bool(sqlite3_stmt*)>& ligne,
               qint64& code, QString& message);

// The sqlite3 handle behind an open QSQLITE connection, or nullptr.
sqlite3* Handle(const QSqlDatabase& db);

} // namespace SQLiteNatif
