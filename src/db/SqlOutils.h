#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <functional>

class QDir;
class QSqlError;

// Small SQL helpers shared by the database layer: quoting, names, errors and short-lived connections.
namespace SqlOutils {

// `name` as one quoted identifier: `x` on MySQL, "x" on SQLite, the quote character doubled inside.
QString Identifiant(const QString& name, bool mysql);

// A table prefix may hold only ASCII letters, digits and '_' (the empty prefix included).
bool PrefixeValide(const QString& prefix);

// "yyyyMMddhhmmss" of a local date and time; the year without leading zeros.
QString Horodatage(const QDateTime& moment);
// "yyyy-MM-dd HH:mm:ss" of a date and time read from a column, as stored even when it is no valid
// local moment (the hour a clock skips); the zero stamp when the date or the time is invalid.
QString TexteMoment(const QDateTime& moment);
// "backup_<profile>_<yyyyMMddhhmmss>" of `moment`, the root of a backup file's name: characters a file
// name can't hold become "_", and a profile name too long for a file name is cut at a character's
// boundary, so that the hidden copy ".<root><counter>.data.<random>" and its "-journal" fit in the
// 255 bytes of a name (with a two-digit counter). Shorter names stay whole.
QString RacineSauvegarde(const QString& profil, const QDateTime& moment);
// The path of the first "<racine><counter>.data" in `dossier` that nothing uses; the counter has at
// least two digits: 01, 02 ... 99, 100.
QString CheminNumerote(const QDir& dossier, const QString& racine);

// The engine's error code of a failure; never 0 for a failure the driver could not number.
qint64 Code(const QSqlError& error);
// The engine's message of a failure (the driver's own text when the engine gave none).
QString Message(const QSqlError& error);
// "Error 1060 while updating : <engine message>" and a line end, for the reports of schema changes.
QString LigneErreur(const QSqlError& error);

// True when a failure means that the link to the MySQL server is gone (the server went away, the
// link was cut during a statement, the session was killed): the handle may still say it is open.
bool LienPerdu(const QSqlError& error);
bool LienPerdu(qint64 code);

// Seconds a MySQL connection waits for the server: to connect (up to its greeting), then for each
// read and each write of a statement. A frozen server gives an error after them, never a hung window.
// `ouverture` bounds the whole of an opening, the session's first statements included, which a server
// sending its bytes one at a time would otherwise stretch without end.
struct DelaisMySQL {
    int connexion = 5;
    int lecture = 30;
    int ecriture = 30;
    int ouverture = 20;
};
// The connection options of QMYSQL that set these delays.
QString OptionsDelais(const DelaisMySQL& delais);

// Runs `ouvrir` (a connection to the MySQL server at `port` opened, its session prepared) within
// `delais.ouverture` seconds: past them, the TCP links it opened to that port are shut, so that its
// reads end at once. False, with `error` telling the delay, when the delay passed.
bool OuvrirSousEcheance(const DelaisMySQL& delais, qint64 port, const std::function<bool()>& ouvrir,
                        QSqlError* error);

// Prepares a MySQL session: utf8mb4 on the wire, the zero dates of the schema allowed, and a value
// its column cannot hold refused rather than cut. A row or a table another session holds locked is waited
// for less long than a read of `delais` (the server's 50 s would outlast it, the link cut before the server
// says "lock wait timeout"). `paquetMax`, when given, receives the largest statement the server takes
// (max_allowed_packet), 0 when it could not be read.
bool PreparerSessionMySQL(QSqlDatabase& db, const DelaisMySQL& delais, QSqlError* error,
                          qint64* paquetMax = nullptr);

// A new, unused connection name for QSqlDatabase.
QString NouveauNomConnexion();

// A connection that lives for one operation and is removed with this object.
class ConnexionTemporaire {
public:
    explicit ConnexionTemporaire(const QString& driver);
    ~ConnexionTemporaire();
    ConnexionTemporaire(const ConnexionTemporaire&) = delete;
    ConnexionTemporaire& operator=(const ConnexionTemporaire&) = delete;
    QSqlDatabase& db() { return db_; }

private:
    QSqlDatabase db_;
};

// Opens a MySQL connection with these delays and prepares its session.
bool OuvrirMySQL(QSqlDatabase& db, const QString& host, qint64 port, const QString& user,
                 const QString& password, const QString& base, QSqlError* error,
                 const DelaisMySQL& delais = DelaisMySQL());

} // namespace SqlOutils
