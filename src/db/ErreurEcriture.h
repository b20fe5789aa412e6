#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

class mrtDatabase;

// How a failed write of a connection is shown: the title names the cause ("MySQL server not
// responding" for a server that did not answer), and for an SQLite file the detail names the file,
// its folder and why it could not be written, or that another program holds it locked.
struct ErreurEcriture {
    qint64 code = 0;
    QString titre;
    QString detail;
};

ErreurEcriture ErreurEcritureBase(const mrtDatabase& base);
// The same for a failure whose cause it names (a server that did not answer; an SQLite file locked,
// read-only, on a full disk, that can't be opened or failed to write); nothing for any other failure.
std::optional<ErreurEcriture> ErreurEcritureNommee(const mrtDatabase& base);

// A read that another session or program kept waiting on its lock: the MySQL server and that the rows are
// being changed elsewhere, or the SQLite file and its folder; nothing for any other failure.
std::optional<ErreurEcriture> ErreurLectureVerrouillee(const mrtDatabase& base);

// A read or a write that a MySQL server left unanswered (or whose link it dropped): "MySQL server not
// responding" and its host; nothing for any other failure.
std::optional<ErreurEcriture> ErreurServeurMuet(const mrtDatabase& base);

// A MySQL connection that the server refused (its login) or that found no server: a title and a detail that
// name the server, the port, the user and the database, what to check, then the driver's text; nothing for
// any other failure. The second form takes the connection of `base`.
std::optional<ErreurEcriture> ErreurConnexionMySQL(qint64 code, const QString& message, const QString& hote,
                                                   int port, const QString& utilisateur,
                                                   const QString& nomBase);
std::optional<ErreurEcriture> ErreurConnexionMySQL(const mrtDatabase& base);

// A MySQL write refused as longer than its column (ER_DATA_TOO_LONG): the field and how many characters it
// holds, from the schema; empty for any other failure.
QString ChampTropLongMySQL(const mrtDatabase& base);

// Why an SQLite file refused a write, in a few words ("the folder does not allow writing", "the disk is
// full"), when the file and its folder tell; empty otherwise, and for MySQL.
QString CauseEcritureSQLite(const mrtDatabase& base);
// That cause in a sentence naming the file and its folder ("The database 'films.data' in the folder '/x'
// could not be written: the disk is full."); empty when there is no cause.
QString EcritureSQLiteRefusee(const mrtDatabase& base);
