/*
 * Opens MySQL connections that cannot block past a set delay, and gathers the helpers for names,
 * stamps and error codes used around SQL. OuvrirMySQL sets the options, then opens and prepares
 * the session inside OuvrirSousEcheance, whose guard thread shuts the link's socket when time runs
 * out. The guard finds that socket by comparing the process's sockets with those noted before the
 * opening. Errors are reduced to a number by Code(), from which LienPerdu tells a lost link from
 * other failures.
 */
#include "db/SqlOutils.h"

#include "core/Commun.h"
#include "core/CommunFichiers.h"
#include "core/lsCommuns.h"
#include "db/lsDBErreurs.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <condition_variable>
#include <dirent.h>
#include <mutex>
#include <netinet/in.h>
#include <set>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>

namespace {

// The process's open sockets: descriptor and inode.
std::vector<std::pair<int, ino_t>> sockets() {
    std::vector<std::pair<int, ino_t>> liste;
    DIR* dossier = ::opendir("/proc/self/fd");
    if (!dossier)
        return liste;
    // Reading the folder opens a descriptor that is listed there too; it is left out.
    const int propre = ::dirfd(dossier);
    while (const dirent* e = ::readdir(dossier)) {
        char* fin = nullptr;
        const long fd = std::strtol(e->d_name, &fin, 10);
        struct stat st {};
        // "." and ".." fail the number test, and a descriptor closed since the listing fails
        // fstat.
        if (fin == e->d_name || *fin != 0 || fd == propre || ::fstat(int(fd), &st) != 0 ||
            !S_ISSOCK(st.st_mode))
            continue;
        liste.emplace_back(int(fd), st.st_ino);
    }
    ::closedir(dossier);
    return liste;
}

// The TCP port `fd` is linked to, 0 for any other socket.
int portDistant(int fd) {
    sockaddr_storage adresse{};
    socklen_t taille = sizeof adresse;
    // Fails for a socket that is not connected, so a link still being established gives 0.
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&adresse), &taille) != 0)
        return 0;
    if (adresse.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in&>(adresse).sin_port);
    if (adresse.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6&>(adresse).sin6_port);
    return 0;
}

} // namespace

namespace SqlOutils {

// Runs `ouvrir` on the calling thread while a second thread watches the clock. Once the delay has
// passed the result is false, whatever `ouvrir` returned, and the caller still has to close its
// connection.
bool OuvrirSousEcheance(const DelaisMySQL& delais, qint64 port, const std::function<bool()>& ouvrir,
                        QSqlError* error) {
    // Without a port given, the guard looks for MySQL's usual one.
    const int cible = port > 0 ? int(port) : 3306;
    // Inodes are compared, not descriptors: a descriptor number closed and reused meanwhile would
    // pass for an old socket.
    std::set<ino_t> avant;
    for (const auto& [fd, inode] : sockets())
        avant.insert(inode);
    std::mutex verrou;
    std::condition_variable fin;
    bool fini = false;
    bool depassee = false;
    // Past the delay, the links opened meanwhile to the server's port are shut: the blocked read returns.
    std::thread garde([&] {
        std::unique_lock l(verrou);
        // The predicate covers an opening that ended before the wait began, whose notification
        // nobody heard, and spurious wake-ups.
        if (fin.wait_for(l, std::chrono::seconds(std::max(1, delais.ouverture)), [&] { return fini; }))
            return;
        depassee = true;
        // The sockets are shut down, not closed: the descriptors still belong to the client
        // library, which closes them itself.
        for (const auto& [fd, inode] : sockets())
            if (!avant.count(inode) && portDistant(fd) == cible)
                ::shutdown(fd, SHUT_RDWR);
    });
    // `ouvrir` must not throw: leaving here with the guard not yet joined would end the program.
    const bool ok = ouvrir();
    {
        const std::lock_guard l(verrou);
        fini = true;
    }
    fin.notify_one();
    // After the join, depassee can be read without the lock.
    garde.join();
    if (!depassee)
        return ok;
    // Replaces any error `ouvrir` has set. Code 2013 makes LienPerdu treat the timeout as a lost
    // link, and as the database text is empty, Message() falls back on the full text.
    if (error)
        *error = QSqlError(Commun::LibelleDynamique(lsDBErreurs::kOuvertureTropLongue(),
                                                    QString::number(std::max(1, delais.ouverture))),
                           QString(), QSqlError::ConnectionError, QStringLiteral("2013"));
    return false;
}

// A quote inside the name is doubled so that it cannot end the identifier: a"b becomes "a""b" for
// SQLite.
QString Identifiant(const QString& name, bool mysql) {
    const QChar q = mysql ? u'`' : u'"';
    QString s = name;
    s.replace(q, QString(2, q));
    return q + s + q;
}

// An empty prefix is valid.
bool PrefixeValide(const QString& prefix) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_]*$"));
    return re.match(prefix).hasMatch();
}

// Zero padding keeps the width fixed: 5 March 2024 at 07:08:09 gives 20240305070809, the 14
// characters RacineSauvegarde counts on.
QString Horodatage(const QDateTime& moment) {
    const QDate d = moment.date();
    const QTime t = moment.time();
    auto deux = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    return QString::number(d.year()) + deux(d.month()) + deux(d.day()) + deux(t.hour()) + deux(t.minute()) +
           deux(t.second());
}

// An invalid date or time gives the zero date that the schema uses as its default.
QString TexteMoment(const QDateTime& moment) {
    const QDate d = moment.date();
    const QTime t = moment.time();
    if (!d.isValid() || !t.isValid())
        return QStringLiteral("0000-00-00 00:00:00");
    return d.toString(QStringLiteral("yyyy-MM-dd")) + u' ' + t.toString(QStringLiteral("HH:mm:ss"));
}

QString RacineSauvegarde(const QString& profil, const QDateTime& moment) {
    // 255 bytes less ".backup_", "_", the stamp, the counter, ".data", ".<7 random>" and "-journal".
    constexpr qsizetype kOctetsProfil = 255 - 8 - 1 - 14 - 2 - 5 - 8 - 8;
    QString nom = Commun::CreerNomFichierAutorise(profil);
    if (nom.toUtf8().size() > kOctetsProfil) {
        // Cutting between graphemes never splits a surrogate pair or parts a letter from its
        // accents. With 105 "é" of two bytes each, the last would reach 210 bytes, so 104 are
        // kept, 208 bytes.
        QTextBoundaryFinder caracteres(QTextBoundaryFinder::Grapheme, nom);
        qsizetype garde = 0;
        qsizetype octets = 0;
        for (qsizetype fin = caracteres.toNextBoundary(); fin > 0; fin = caracteres.toNextBoundary()) {
            octets += QStringView(nom).sliced(garde, fin - garde).toUtf8().size();
            if (octets > kOctetsProfil)
                break;
            garde = fin;
        }
        nom.truncate(garde);
    }
    return QStringLiteral("backup_") + nom + u'_' + Horodatage(moment);
}

// Tries 01, 02 and so on until a name is free. Nothing reserves it, so the file must still be
// created in a way that refuses an existing one.
QString CheminNumerote(const QDir& dossier, const QString& racine) {
    qint64 n = 1;
    QString chemin;
    do
        chemin = dossier.absoluteFilePath(racine + QStringLiteral("%1").arg(n++, 2, 10, QLatin1Char('0')) +
                                          QStringLiteral(".data"));
    while (QFileInfo::exists(chemin) || QFileInfo(chemin).isSymLink()); // a link to nowhere is no free name
    return chemin;
}

// 0 means no error. An error whose native code is missing, zero or not a number gives -1, so a
// failure never reads as success.
qint64 Code(const QSqlError& error) {
    bool ok = false;
    const qint64 code = error.nativeErrorCode().toLongLong(&ok);
    if (ok && code != 0)
        return code;
    return error.type() == QSqlError::NoError ? 0 : -1;
}

QString Message(const QSqlError& error) {
    const QString base = error.databaseText().trimmed();
    return base.isEmpty() ? error.text().trimmed() : base;
}

QString LigneErreur(const QSqlError& error) {
    return lsCommuns::kErreur() + u' ' + QString::number(Code(error)) + u' ' +
           lsCommuns::kLorsDeLaMiseAJour() + QStringLiteral(" : ") + Message(error) + u'\n';
}

bool LienPerdu(const QSqlError& error) {
    return LienPerdu(Code(error));
}

bool LienPerdu(qint64 code) {
    switch (code) {
    case 1053: // the server is shutting down
    case 1927: // the session was killed (MariaDB)
    case 2006: // the server has gone away
    case 2013: // the link was lost during a statement
    case 2055: // the same, with the system's error
    case 4031: // the server closed an idle session (MySQL)
        return true;
    default:
        return false;
    }
}

// Zero and negative delays are raised to one second.
QString OptionsDelais(const DelaisMySQL& delais) {
    return QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1;MYSQL_OPT_READ_TIMEOUT=%2;MYSQL_OPT_WRITE_TIMEOUT=%3")
        .arg(std::max(1, delais.connexion))
        .arg(std::max(1, delais.lecture))
        .arg(std::max(1, delais.ecriture));
}

// Must run on each new connection, as these settings last only for the session. A failure in the
// character set or sql_mode returns false; the lock waits and the packet size are optional.
bool PreparerSessionMySQL(QSqlDatabase& db, const DelaisMySQL& delais, QSqlError* error, qint64* paquetMax) {
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SET NAMES utf8mb4")) ||
        !q.exec(QStringLiteral("SELECT @@SESSION.sql_mode")) || !q.next()) {
        if (error)
            *error = q.lastError();
        return false;
    }
    // The current list is edited, not replaced, so the server's other modes survive:
    // "NO_ZERO_DATE,STRICT_TRANS_TABLES" becomes "STRICT_TRANS_TABLES".
    QStringList modes = q.value(0).toString().split(u',', Qt::SkipEmptyParts);
    // The server lists a combined mode by its name beside its parts: set back, TRADITIONAL would turn the
    // zero-date parts on again. EMPTY_STRING_IS_NULL makes every "not null default ''" column refuse ''.
    for (const auto* mode : {"NO_ZERO_DATE", "NO_ZERO_IN_DATE", "TRADITIONAL", "EMPTY_STRING_IS_NULL"})
        modes.removeAll(QLatin1String(mode));
    // A server without strict mode cuts a value too long for its column and reports success.
    if (!modes.contains(QStringLiteral("STRICT_TRANS_TABLES")) &&
        !modes.contains(QStringLiteral("STRICT_ALL_TABLES")))
        modes << QStringLiteral("STRICT_ALL_TABLES");
    QSqlQuery set(db);
    set.prepare(QStringLiteral("SET SESSION sql_mode = ?"));
    set.addBindValue(modes.join(u','));
    if (!set.exec()) {
        if (error)
            *error = set.lastError();
        return false;
    }
    // Two thirds of a read: the server's answer to a wait run out comes before the read gives up. A server
    // that knows neither setting (not InnoDB's) keeps its own.
    const int attente = std::max(1, delais.lecture * 2 / 3);
    QSqlQuery(db).exec(QStringLiteral("SET SESSION innodb_lock_wait_timeout = %1").arg(attente));
    QSqlQuery(db).exec(QStringLiteral("SET SESSION lock_wait_timeout = %1").arg(attente));
    // Stays 0 when the server's limit cannot be read.
    if (paquetMax) {
        *paquetMax = 0;
        QSqlQuery paquet(db);
        if (paquet.exec(QStringLiteral("SELECT @@SESSION.max_allowed_packet")) && paquet.next())
            *paquetMax = std::max<qint64>(0, paquet.value(0).toLongLong());
    }
    return true;
}

// Qt replaces an existing connection when a name is reused, so names come from an atomic counter,
// which also keeps them distinct between threads.
QString NouveauNomConnexion() {
    static QAtomicInteger<quint64> compteur;
    return QStringLiteral("mrt_db_%1").arg(compteur.fetchAndAddRelaxed(1) + 1);
}

ConnexionTemporaire::ConnexionTemporaire(const QString& driver)
    : db_(QSqlDatabase::addDatabase(driver, NouveauNomConnexion())) {}

// The order matters: the name is read while db_ still knows it, and db_ is emptied before
// removeDatabase, which warns of a connection still in use as long as a QSqlDatabase refers to it.
// Queries and copies made from it must be gone by then.
ConnexionTemporaire::~ConnexionTemporaire() {
    const QString nom = db_.connectionName();
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(nom);
}

bool OuvrirMySQL(QSqlDatabase& db, const QString& host, qint64 port, const QString& user,
                 const QString& password, const QString& base, QSqlError* error, const DelaisMySQL& delais) {
    // Connect options take effect only when set before open().
    db.setConnectOptions(OptionsDelais(delais));
    db.setHostName(host);
    if (port > 0)
        db.setPort(int(port));
    db.setUserName(user);
    db.setPassword(password);
    db.setDatabaseName(base);
    const bool ouverte = OuvrirSousEcheance(
        delais, port,
        [&] {
            if (!db.open()) {
                if (error)
                    *error = db.lastError();
                return false;
            }
            // Prepared within the same deadline, since its statements can block on the server just
            // as the opening can.
            return PreparerSessionMySQL(db, delais, error);
        },
        error);
    // The connection can be open even so, when the session's preparation failed or the deadline
    // passed.
    if (!ouverte)
        db.close();
    return ouverte;
}

} // namespace SqlOutils
