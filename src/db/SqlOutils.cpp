#include "db/SqlOutils.h"

#include "core/CommunFichiers.h"
#include "core/lsCommuns.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTextBoundaryFinder>
#include <algorithm>

namespace SqlOutils {

QString Identifiant(const QString& name, bool mysql) {
    const QChar q = mysql ? u'`' : u'"';
    QString s = name;
    s.replace(q, QString(2, q));
    return q + s + q;
}

bool PrefixeValide(const QString& prefix) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_]*$"));
    return re.match(prefix).hasMatch();
}

QString Horodatage(const QDateTime& moment) {
    const QDate d = moment.date();
    const QTime t = moment.time();
    auto deux = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    return QString::number(d.year()) + deux(d.month()) + deux(d.day()) + deux(t.hour()) + deux(t.minute()) +
           deux(t.second());
}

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

QString CheminNumerote(const QDir& dossier, const QString& racine) {
    qint64 n = 1;
    QString chemin;
    do
        chemin = dossier.absoluteFilePath(racine + QStringLiteral("%1").arg(n++, 2, 10, QLatin1Char('0')) +
                                          QStringLiteral(".data"));
    while (QFileInfo::exists(chemin));
    return chemin;
}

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

QString OptionsDelais(const DelaisMySQL& delais) {
    return QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1;MYSQL_OPT_READ_TIMEOUT=%2;MYSQL_OPT_WRITE_TIMEOUT=%3")
        .arg(std::max(1, delais.connexion))
        .arg(std::max(1, delais.lecture))
        .arg(std::max(1, delais.ecriture));
}

bool PreparerSessionMySQL(QSqlDatabase& db, QSqlError* error, qint64* paquetMax) {
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SET NAMES utf8mb4")) ||
        !q.exec(QStringLiteral("SELECT @@SESSION.sql_mode")) || !q.next()) {
        if (error)
            *error = q.lastError();
        return false;
    }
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
    if (paquetMax) {
        *paquetMax = 0;
        QSqlQuery paquet(db);
        if (paquet.exec(QStringLiteral("SELECT @@SESSION.max_allowed_packet")) && paquet.next())
            *paquetMax = std::max<qint64>(0, paquet.value(0).toLongLong());
    }
    return true;
}

QString NouveauNomConnexion() {
    static QAtomicInteger<quint64> compteur;
    return QStringLiteral("mrt_db_%1").arg(compteur.fetchAndAddRelaxed(1) + 1);
}

ConnexionTemporaire::ConnexionTemporaire(const QString& driver)
    : db_(QSqlDatabase::addDatabase(driver, NouveauNomConnexion())) {}

ConnexionTemporaire::~ConnexionTemporaire() {
    const QString nom = db_.connectionName();
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(nom);
}

bool OuvrirMySQL(QSqlDatabase& db, const QString& host, qint64 port, const QString& user,
                 const QString& password, const QString& base, QSqlError* error, const DelaisMySQL& delais) {
    db.setConnectOptions(OptionsDelais(delais));
    db.setHostName(host);
    if (port > 0)
        db.setPort(int(port));
    db.setUserName(user);
    db.setPassword(password);
    db.setDatabaseName(base);
    if (!db.open()) {
        if (error)
            *error = db.lastError();
        return false;
    }
    if (!PreparerSessionMySQL(db, error)) {
        db.close();
        return false;
    }
    return true;
}

} // namespace SqlOutils
