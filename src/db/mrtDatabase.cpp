#include "db/mrtDatabase.h"

#include "db/LikeSansCasse.h"
#include "db/SQLiteNatif.h"
#include "db/SchemaSQL.h"
#include "db/SqlOutils.h"
#include "db/lsDBErreurs.h"
#include "db/mrtDBNotifier.h"

#include "core/Commun.h"
#include "core/Localisation.h"
#include "core/SystemLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

const QString kSQLite = QStringLiteral("LocalSQL");
// Code of an SQLite file that exists but can't be used as a database.
constexpr qint64 kCodeInutilisable = -999;
// Code of a path that can't be opened for reading: SQLite's own for a file it can't open.
constexpr qint64 kCodeIlisible = 14;

// The preferences window's text for a database file that is not there.
QString kLeFichierNAPasEteTrouve() {
    return Localisation::Texte(QStringLiteral("MPref2.kLeFichierNAPasEteTrouve"),
                               QStringLiteral("The file was not found"));
}

QString FichierInutilisable(const QString& fichier, const QString& raison) {
    const QString texte =
        Commun::LibelleDynamique(lsDBErreurs::kFichierInutilisable(), QFileInfo(fichier).fileName());
    return raison.isEmpty() ? texte : texte + QStringLiteral(" (") + raison + u')';
}

// Why a path that is no readable file can't be opened, in the system's words: what lies there in its
// place, or the reason opening it fails ("Permission denied").
QString FichierIlisible(const QFileInfo& fichier) {
    const QString genre = SQLiteNatif::GenreAutreQueFichier(fichier.absoluteFilePath());
    if (!genre.isEmpty())
        return Commun::LibelleDynamique(lsDBErreurs::kBasePasUnFichier(), fichier.fileName(), genre);
    QFile f(fichier.absoluteFilePath());
    const QString raison = f.open(QIODevice::ReadOnly) ? QString() : f.errorString();
    return Commun::LibelleDynamique(lsDBErreurs::kBaseIlisible(), fichier.fileName(), raison);
}

} // namespace

mrtDatabase::mrtDatabase(std::shared_ptr<mrtDBNotifier> notifier_)
    : dbRecord(std::make_shared<mrtDBRecord>()), tmpFolder(QDir::tempPath()), notifier(std::move(notifier_)) {
}

mrtDatabase::~mrtDatabase() {
    ForgetStatements();
    if (!db.isValid())
        return;
    const QString nom = db.connectionName();
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(nom);
}

void mrtDatabase::RemplacerConnexion(const QString& driver) {
    ForgetStatements();
    if (db.isValid()) {
        const QString nom = db.connectionName();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(nom);
    }
    db = QSqlDatabase::addDatabase(driver, SqlOutils::NouveauNomConnexion());
}

bool mrtDatabase::IsSQLite() const {
    // A profile's stored type, whatever its letter case.
    return dbType.compare(kSQLite, Qt::CaseInsensitive) == 0;
}

QString mrtDatabase::TableSQL(const QString& name) const {
    return SqlOutils::Identifiant(dbPrefix + name, !IsSQLite());
}

QString mrtDatabase::ColonneSQL(const QString& name) const {
    return SqlOutils::Identifiant(name, !IsSQLite());
}

QString mrtDatabase::ColonneLue(const QString& name) const {
    if (IsSQLite() || (name != QLatin1String("EntreePrix") && name != QLatin1String("SortiePrix")))
        return ColonneSQL(name);
    return u'(' + ColonneSQL(name) + QStringLiteral(" + 0E0)");
}

QVariant mrtDatabase::PrixLu(const QVariant& value) const {
    if (value.typeId() != QMetaType::Double || IsSQLite())
        return value;
    const double d = value.toDouble();
    const float f = static_cast<float>(d);
    // A double column (a table another tool made) holds more than a single-precision number.
    if (!std::isfinite(d) || static_cast<double>(f) != d)
        return value;
    char texte[32];
    const std::to_chars_result fin = std::to_chars(texte, texte + sizeof texte, f);
    double court = d;
    if (fin.ec != std::errc() || std::from_chars(texte, fin.ptr, court).ec != std::errc())
        return value;
    return court;
}

void mrtDatabase::ClearError() {
    dbErrorCode = 0;
    dbErrorMessage.clear();
    filmAbsent = false;
    ecritureIncertaine = false;
}

void mrtDatabase::SetError(const QSqlError& error) {
    dbErrorCode = SqlOutils::Code(error);
    dbErrorMessage = SqlOutils::Message(error);
    filmAbsent = false;
    ecritureIncertaine = false;
    if (LinkLost(error)) {
        linkLost = true;
        if (inTransaction && !transactionLost) {
            transactionLost = true;
            lostLinkCode = dbErrorCode;
            lostLinkMessage = dbErrorMessage;
        }
    }
}

void mrtDatabase::SetError(qint64 code, const QString& message) {
    dbErrorCode = code;
    dbErrorMessage = message;
    filmAbsent = false;
    ecritureIncertaine = false;
}

void mrtDatabase::SetErreurIncertaine(qint64 code, const QString& message) {
    SetError(code, Commun::LibelleDynamique(lsDBErreurs::kEcritureIncertaine(), message));
    ecritureIncertaine = true;
}

void mrtDatabase::SetFilmAbsent(qint64 id) {
    SetError(-1, lsDBErreurs::kFilmAbsent().arg(id));
    filmAbsent = true;
}

void mrtDatabase::Alerter(const QString& message) const {
    if (notifier)
        notifier->Alert(message);
    else
        SystemLog::Erreur(message);
}

void mrtDatabase::AfficherErreur(qint64 code, const QString& title, const QString& detail) const {
    if (notifier)
        notifier->Error(code, title, detail);
    else
        SystemLog::Erreur(title + u' ' + QString::number(code) + u' ' + detail);
}

void mrtDatabase::SetTempFolder(const QString& folder) {
    tmpFolder = folder.isEmpty() ? QDir::tempPath() : folder;
}

void mrtDatabase::CloseDatabase() {
    // A kept statement of the engine's own would hold the file open.
    ForgetStatements();
    if (db.isValid())
        db.close();
}

bool mrtDatabase::ReconnectDB() {
    if (linkLost && db.isValid()) {
        // The handle still says "open" after the server went away.
        ForgetStatements();
        db.close();
        linkLost = false;
    }
    if (db.isValid() && db.isOpen())
        return true;
    if (db.isValid() && IsSQLite() && !QFileInfo(db.databaseName()).isFile()) {
        // Opening would make a new empty file in place of a database that has gone.
        SetError(1, kLeFichierNAPasEteTrouve());
        return false;
    }
    if (!IsSQLite()) {
        QSqlError erreur;
        const bool ouverte = SqlOutils::OuvrirSousEcheance(
            mysqlTimeouts, db.port(),
            [&] {
                if (!db.open()) {
                    erreur = db.lastError();
                    return false;
                }
                return SqlOutils::PreparerSessionMySQL(db, mysqlTimeouts, &erreur, &packetLimit);
            },
            &erreur);
        if (!ouverte) {
            SetError(erreur);
            db.close();
        }
        return ouverte;
    }
    if (!db.open()) {
        SetError(db.lastError());
        return false;
    }
    PreparerSQLite();
    return true;
}

void mrtDatabase::PreparerSQLite() {
    SQLiteNatif::IdentifiantsStricts(db);
    LikeSansCasse::Installer(SQLiteNatif::Handle(db));
    SQLiteNatif::CacheLecture(db);
    if (sessionCheck)
        SQLiteNatif::LectureProjetee(db);
}

bool mrtDatabase::OuvrirSQLite(const QString& fileName) {
    RemplacerConnexion(QStringLiteral("QSQLITE"));
    db.setDatabaseName(fileName);
    // Nothing of the file is read before the first statement: a path the engine can't take is no damage.
    if (const QString cause = SQLiteNatif::CheminTropLong(fileName); !cause.isEmpty()) {
        SetError(kCodeIlisible, Commun::LibelleDynamique(lsDBErreurs::kBaseIlisible(),
                                                         QFileInfo(fileName).fileName(), cause));
        return false;
    }
    if (!db.open()) {
        SetError(kCodeInutilisable, FichierInutilisable(fileName, SqlOutils::Message(db.lastError())));
        return false;
    }
    PreparerSQLite();
    // SQLite reads the file only at the first statement: a file that is not a database fails here.
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !q.next()) {
        // Held locked by another program past the driver's wait: the file may well be sound.
        const qint64 natif = q.lastError().nativeErrorCode().toLongLong();
        const QFileInfo fichier(fileName);
        // A journal left by a cut write, which the engine may not play back where the file may not be
        // written: the file may well be sound too.
        QString journal;
        if ((natif & 0xff) == 8)
            for (const char* suffixe : {"-journal", "-wal"})
                if (QFileInfo::exists(fileName + QLatin1String(suffixe)))
                    journal = fichier.fileName() + QLatin1String(suffixe);
        if ((natif & 0xff) == 5 || (natif & 0xff) == 6) {
            SetError(natif, Commun::LibelleDynamique(lsDBErreurs::kBaseVerrouillee(), fichier.fileName(),
                                                     QDir::toNativeSeparators(fichier.absolutePath())));
        } else if (!journal.isEmpty()) {
            SetError(kCodeIlisible, Commun::LibelleDynamique(
                                        lsDBErreurs::kBaseIlisible(), fichier.fileName(),
                                        Commun::LibelleDynamique(
                                            lsDBErreurs::kCauseEcritureInacheveeLectureSeule(), journal)));
        } else {
            SetError(kCodeInutilisable, FichierInutilisable(fileName, SqlOutils::Message(q.lastError())));
        }
        q.finish();
        db.close();
        return false;
    }
    return true;
}

mrtDatabase::ErrorCodes mrtDatabase::ConnectDatabase(const QString& type, const QString& fileName,
                                                     const QString& host, qint64 port,
                                                     const QString& databaseName, const QString& user,
                                                     const QString& password, const QString& prefix) {
    ClearError();
    dbFault = ConnectionFault::None;
    lastID = -1;
    dbType = type;
    linkLost = false;
    packetLimit = 0;
    tablesRollBack = IsSQLite();
    const auto echec = [this](ErrorCodes resultat, ConnectionFault cause) {
        dbFault = cause;
        return resultat;
    };

    if (IsSQLite()) {
        const QFileInfo fichier(fileName);
        if (fileName.trimmed().isEmpty() || !fichier.exists()) {
            // A missing file is reported, never created; the earlier database is no longer the one in use.
            RemplacerConnexion(QStringLiteral("QSQLITE"));
            SetError(1, kLeFichierNAPasEteTrouve());
            return echec(ConnectionError, ConnectionFault::FileMissing);
        }
        dbPrefix.clear();
        // Nothing in it was read: no sign that it is damaged.
        if (!fichier.isFile() || !fichier.isReadable()) {
            RemplacerConnexion(QStringLiteral("QSQLITE"));
            SetError(kCodeIlisible, FichierIlisible(fichier));
            return echec(ConnectionError, ConnectionFault::FileUnreadable);
        }
        if (!OuvrirSQLite(fichier.absoluteFilePath()))
            return echec(ConnectionError, BaseVerrouillee()              ? ConnectionFault::FileLocked
                                          : dbErrorCode == kCodeIlisible ? ConnectionFault::FileUnreadable
                                                                         : ConnectionFault::FileUnusable);
    } else {
        // A refused prefix, like any later failure, leaves the earlier database out of use.
        RemplacerConnexion(QStringLiteral("QMYSQL"));
        if (!SqlOutils::PrefixeValide(prefix)) {
            SetError(-1, Commun::LibelleDynamique(lsDBErreurs::kPrefixeIncorrect(), prefix));
            return echec(ConnectionError, ConnectionFault::Other);
        }
        db.setConnectOptions(SqlOutils::OptionsDelais(mysqlTimeouts));
        db.setHostName(host);
        if (port > 0)
            db.setPort(int(port));
        db.setDatabaseName(databaseName);
        db.setUserName(user);
        db.setPassword(password);
        dbPrefix = prefix;
        CheckMySQLDatabase(host, port, user, password, databaseName, dbErrorCode, dbErrorMessage,
                           mysqlTimeouts);
        if (dbErrorCode != 0 || !ReconnectDB())
            return echec(ConnectionError, FaultOf(dbErrorCode));
    }

    // A worker takes the schema as the connection that passed the check in the session left it.
    const bool dejaPasse = sessionCheck && CheckPassed();
    bool etrangere = false;
    ErrorCodes version = dejaPasse ? NoError : CheckDBVersion(etrangere);
    if (version == VersionError && dbErrorCode == 0) {
        // The older schema lacks the newest columns of films: bring it up to date, then check again.
        UpdateDBSchema();
        version = CheckDBVersion(etrangere);
    }
    if (version != NoError)
        return echec(VersionError, etrangere          ? ConnectionFault::TablesMissing
                                   : dbErrorCode != 0 ? FilmsTableFault()
                                                      : ConnectionFault::None);
    tablesRollBack = ReadTablesRollBack();

    const std::optional<bool> integre = dejaPasse ? true : CheckDBIntegrity();
    if (integre && !dejaPasse)
        RememberCheck(*integre);
    if (!integre)
        return echec(ConnectionError, FaultOf(dbErrorCode)); // a check that could not run is no pass
    // The last ID is read whatever the check found: the latest additions need it either way.
    if (!GetLastID())
        return echec(ConnectionError, FaultOf(dbErrorCode));
    return *integre ? NoError : IntegrityError;
}

void mrtDatabase::CheckMySQLDatabase(const QString& host, qint64 port, const QString& user,
                                     const QString& password, const QString& databaseName, qint64& code,
                                     QString& message, const SqlOutils::DelaisMySQL& timeouts) {
    code = 0;
    message.clear();
    SqlOutils::ConnexionTemporaire essai(QStringLiteral("QMYSQL"));
    QSqlError erreur;
    if (!SqlOutils::OuvrirMySQL(essai.db(), host, port, user, password, databaseName, &erreur, timeouts)) {
        code = SqlOutils::Code(erreur);
        message = SqlOutils::Message(erreur);
    }
}

mrtDatabase::ErrorCodes mrtDatabase::CheckDBVersion(bool& etrangere) {
    etrangere = false;
    ClearError();
    if (!ReconnectDB())
        return dbErrorCode != 0 ? ConnectionError : VersionError;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT * FROM ") + TableSQL(QStringLiteral("films")) +
              QStringLiteral(" LIMIT 0"));
    if (!Run(q))
        return ConnectionError;
    // Another program's table named films is never upgraded: nothing of it is changed.
    const QSqlRecord colonnes = q.record();
    const QString base = IsSQLite() ? QFileInfo(db.databaseName()).fileName() : db.databaseName();
    if (const QString refus = SchemaSQL::TableEtrangere(colonnes, base, dbPrefix + QStringLiteral("films"));
        !refus.isEmpty()) {
        // The engine's code for a column it does not know.
        SetError(IsSQLite() ? 1 : 1054, refus);
        etrangere = true;
        return VersionError;
    }
    // A table whose IDs cannot be read fails the reads that follow, which tell why.
    const std::optional<QString> double_ = IDEnDouble();
    if (!double_)
        ClearError();
    else if (!double_->isEmpty()) {
        SetError(-1, Commun::LibelleDynamique(lsDBErreurs::kIDEnDouble(), base,
                                              dbPrefix + QStringLiteral("films"), *double_));
        etrangere = true;
        return VersionError;
    }
    // The older schema lacks Reference and the link columns; a table that has only some of them
    // (an upgrade that stopped half way) is just as old.
    for (const SchemaSQL::Colonne& c : SchemaSQL::ColonnesRecentes()) {
        if (!colonnes.contains(c.nom))
            return VersionError;
    }
    // The loans' and the posters' tables, in one statement: one missing fails it with the engine's words
    // naming it, as films missing does, rather than every loan or poster later.
    QSqlQuery autres(db);
    autres.prepare(QStringLiteral("SELECT (SELECT 1 FROM ") + TableSQL(QStringLiteral("emprunteurs")) +
                   QStringLiteral(" LIMIT 0), (SELECT 1 FROM ") + TableSQL(QStringLiteral("affiches")) +
                   QStringLiteral(" LIMIT 0)"));
    if (!Run(autres))
        return ConnectionError;
    return NoError;
}

std::optional<QString> mrtDatabase::IDEnDouble() {
    const QString films = TableSQL(QStringLiteral("films"));
    // A key on ID alone holds no double: the table is not read.
    QSqlQuery cles(db);
    cles.setForwardOnly(true);
    if (IsSQLite()) {
        cles.prepare(
            QStringLiteral("SELECT COUNT(*), SUM(name = 'ID') FROM pragma_table_info(?) WHERE pk > 0"));
        cles.addBindValue(QString(dbPrefix + QStringLiteral("films")));
    } else {
        cles.prepare(
            QStringLiteral("SELECT COUNT(*), SUM(COLUMN_NAME = 'ID') FROM information_schema.STATISTICS "
                           "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? AND NON_UNIQUE = 0 "
                           "GROUP BY INDEX_NAME HAVING COUNT(*) = 1 AND SUM(COLUMN_NAME = 'ID') = 1"));
        cles.addBindValue(QString(dbPrefix + QStringLiteral("films")));
    }
    if (!Run(cles))
        return std::nullopt;
    if (cles.next() && cles.value(0).toLongLong() == 1 && cles.value(1).toLongLong() == 1)
        return QString();
    if (cles.lastError().isValid()) {
        SetError(cles.lastError());
        return std::nullopt;
    }
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT ") + ColonneSQL(QStringLiteral("ID")) + QStringLiteral(" FROM ") +
              films + QStringLiteral(" GROUP BY ") + ColonneSQL(QStringLiteral("ID")) +
              QStringLiteral(" HAVING COUNT(*) > 1 LIMIT 1"));
    if (!Run(q))
        return std::nullopt;
    if (q.next())
        return q.value(0).toString();
    if (q.lastError().isValid()) {
        SetError(q.lastError());
        return std::nullopt;
    }
    return QString();
}

std::optional<qint64> mrtDatabase::Compter(QSqlQuery& q) {
    if (!Run(q))
        return std::nullopt;
    if (!q.next()) {
        if (q.lastError().isValid())
            SetError(q.lastError());
        else
            SetError(-1, q.lastQuery());
        return std::nullopt;
    }
    return q.value(0).toLongLong();
}

std::optional<qint64> mrtDatabase::CompterTable(const QString& table) {
    if (!ReconnectDB())
        return std::nullopt;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM ") + TableSQL(table));
    return Compter(q);
}

qint64 mrtDatabase::CountAll() {
    ClearError();
    return CompterTable(QStringLiteral("films")).value_or(0);
}

bool mrtDatabase::GetLastID() {
    ClearError();
    if (!ReconnectDB())
        return false;
    QSqlQuery q(db);
    const QString id = ColonneSQL(QStringLiteral("ID"));
    q.prepare(QStringLiteral("SELECT ") + id + QStringLiteral(" FROM ") + TableSQL(QStringLiteral("films")) +
              QStringLiteral(" ORDER BY ") + id + QStringLiteral(" DESC LIMIT 1"));
    if (!Run(q))
        return false;
    if (q.next()) {
        // The last ID there can be has no next one: no film is greater than it.
        const qint64 plus = q.value(0).toLongLong();
        lastID = plus < std::numeric_limits<qint64>::max() ? plus + 1 : plus;
    } else if (q.lastError().isValid()) {
        SetError(q.lastError());
        return false;
    } else {
        lastID = -1;
    }
    return true;
}

bool mrtDatabase::BasePerdue() const {
    // SQLite's primary result code of a file that is not a database (any more).
    constexpr qint64 kPasUneBase = 26;
    if (!LienOuvert())
        return true;
    if (IsSQLite())
        return (errorCode() & 0xff) == kPasUneBase;
    return SqlOutils::LienPerdu(errorCode());
}

bool mrtDatabase::BaseVerrouillee() const {
    return EstVerrou(errorCode());
}

bool mrtDatabase::EstVerrou(qint64 code) const {
    if (IsSQLite()) {
        // SQLite's primary result codes: busy, locked.
        const qint64 primaire = code & 0xff;
        return primaire == 5 || primaire == 6;
    }
    // The wait for another session's row lock ran out.
    return code == 1205;
}

bool mrtDatabase::BasePleine() const {
    if (IsSQLite())
        return (errorCode() & 0xff) == 13;
    return errorCode() == 1021 || errorCode() == 1114;
}

bool mrtDatabase::BaseRefuse() const {
    if (BaseVerrouillee())
        return true;
    if (IsSQLite()) {
        // SQLite's primary result code.
        switch (errorCode() & 0xff) {
        case 8:  // read-only
        case 10: // I/O error
        case 13: // full
        case 14: // cannot be opened
            return true;
        default:
            return false;
        }
    }
    switch (errorCode()) {
    case 1021: // the disk is full
    case 1036: // a read-only table
    case 1114: // the table is full
    case 1142: // the account may not run the command on the table
    case 1290: // a read-only server
        return true;
    default:
        return false;
    }
}
