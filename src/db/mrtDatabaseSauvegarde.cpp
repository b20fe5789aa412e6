// Backup and restore of database files, and the dated copy of a connected database beside itself.
#include "db/SQLiteNatif.h"
#include "db/SqlOutils.h"
#include "db/lsDBErreurs.h"
#include "db/lsmrtDB.h"
#include "db/mrtDatabase.h"

#include "core/Commun.h"
#include "core/CommunFichiers.h"
#include "core/Corbeille.h"
#include "core/lsCommuns.h"
#include "core/lsPrincipal.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>

namespace {

// Copies `source` into the open temporary file; false on any read or write error.
bool copierContenu(const QString& source, QFile& cible) {
    QFile entree(source);
    if (!entree.open(QIODevice::ReadOnly))
        return false;
    while (!entree.atEnd()) {
        const QByteArray bloc = entree.read(1 << 20);
        if (bloc.isEmpty() && entree.error() != QFileDevice::NoError)
            return false;
        if (cible.write(bloc) != bloc.size())
            return false;
    }
    return entree.error() == QFileDevice::NoError && cible.flush();
}

} // namespace

QString mrtDatabase::BackupSQLiteDatabase(const QString& databasePath, const QString& destinationFolder,
                                          const QString& profileName, const QDateTime& moment,
                                          QString* erreur) {
    const auto echec = [erreur](const QString& message) {
        if (erreur)
            *erreur = message;
        return QString();
    };
    // The profile's name becomes part of a file name: it can't lead out of the folder.
    const QString profile = Commun::CreerNomFichierAutorise(profileName);
    const QString base = QStringLiteral("backup_") + profile + u'_' + SqlOutils::Horodatage(moment);
    const QDir dossier(destinationFolder);
    if (destinationFolder.trimmed().isEmpty() || !dossier.exists())
        return echec(Commun::LibelleDynamique(lsDBErreurs::kDossierIntrouvable(),
                                              QDir::toNativeSeparators(destinationFolder)));
    const QString chemin = SqlOutils::CheminNumerote(dossier, base);
    if (databasePath.trimmed().isEmpty() || !QFileInfo(databasePath).isFile())
        return echec(lsPrincipal::kErreurBackupBaseOriginaleIntrouvable());
    // The copy is made through SQLite, so a database open elsewhere is copied consistently.
    QString cause;
    if (!SQLiteNatif::CopierFichier(databasePath, chemin, &cause))
        return echec(Commun::LibelleDynamique(
            lsDBErreurs::kCopieSauvegardeImpossible(), QDir::toNativeSeparators(databasePath),
            QFileInfo(chemin).fileName(), QDir::toNativeSeparators(dossier.absolutePath()), cause));
    return QFileInfo(chemin).fileName();
}

bool mrtDatabase::RestoreSQLiteDatabase(const QString& backupPath, const QString& databasePath, qint64& code,
                                        QString& message, const TrashFunction& trash) {
    code = 0;
    message.clear();
    if (backupPath.trimmed().isEmpty())
        return false;
    const QFileInfo base(databasePath);
    if (databasePath.trimmed().isEmpty() || !base.isFile()) {
        code = -1;
        message = lsCommuns::kFichierIntrouvable();
        return false;
    }
    if (!QFileInfo(backupPath).isFile())
        return false;

    // The backup is copied beside the database first: a failed copy leaves the database in place.
    const QString nomBase = base.absoluteFilePath();
    QTemporaryFile copie(base.absoluteDir().filePath(QStringLiteral(".restauration_XXXXXX")));
    if (!copie.open() || !copierContenu(backupPath, copie))
        return false;
    copie.close();
    // A cut or damaged file, or another program's, never takes the database's place.
    QString cause;
    if (!SQLiteNatif::BaseEntiere(copie.fileName(), &cause)) {
        code = kRestaurationRefusee;
        message =
            Commun::LibelleDynamique(lsmrtDB::kPasUneBaseEntiere(), QFileInfo(backupPath).fileName(), cause);
        return false;
    }
    copie.setPermissions(base.permissions());

    const int corbeille = trash ? trash(nomBase) : Commun::MoveToTrash(QFileInfo(nomBase));
    if (corbeille != 0 && QFileInfo::exists(nomBase))
        QFile::remove(nomBase);
    if (QFileInfo::exists(nomBase))
        return false;
    if (!copie.rename(nomBase))
        return false;
    copie.setAutoRemove(false);
    return true;
}

bool mrtDatabase::BackupDatabase() {
    const QString horodatage = SqlOutils::Horodatage(QDateTime::currentDateTime());

    if (IsSQLite()) {
        const QFileInfo fichier(Db().databaseName());
        QString nom = fichier.fileName();
        if (nom.endsWith(QStringLiteral(".data"), Qt::CaseInsensitive))
            nom.chop(5);
        const QString chemin =
            fichier.absoluteDir().absoluteFilePath(nom + u'_' + horodatage + QStringLiteral(".data"));
        const bool possible = !fichier.fileName().isEmpty() && fichier.isFile() &&
                              fichier.absoluteDir().exists() && !QFileInfo::exists(chemin);
        if (!possible || !ReconnectDB() || !SQLiteNatif::Copier(SQLiteNatif::Handle(Db()), chemin)) {
            Alerter(lsmrtDB::kAttentionSauvegardeErreur());
            return false;
        }
        Alerter(
            Commun::LibelleDynamique(lsmrtDB::kLaBaseAEteSauvegardeeDans(), QFileInfo(chemin).fileName()));
        return true;
    }

    const qint64 codeAvant = errorCode();
    const QString messageAvant = errorMessage();
    if (!ReconnectDB()) {
        // Unlike a failing statement, a lost server is told and the result is false.
        QSqlError perdu(QString(), errorMessage(), QSqlError::ConnectionError, QString::number(errorCode()));
        SetError(codeAvant, messageAvant);
        Alerter(SqlOutils::LigneErreur(perdu));
        return false;
    }
    const QString source = TableSQL(QStringLiteral("films"));
    const QString nomCopie = QStringLiteral("films_") + horodatage;
    const QString copie = TableSQL(nomCopie);
    const QString id = ColonneSQL(QStringLiteral("ID"));
    const QStringList etapes{
        QStringLiteral("CREATE TABLE IF NOT EXISTS ") + copie + QStringLiteral(" SELECT * FROM ") + source,
        QStringLiteral("ALTER TABLE ") + copie + QStringLiteral(" ADD PRIMARY KEY (") + id + u')',
        QStringLiteral("ALTER TABLE ") + copie + QStringLiteral(" ADD INDEX (") +
            ColonneSQL(QStringLiteral("TitreVF")) + u')',
        QStringLiteral("ALTER TABLE ") + copie + QStringLiteral(" CHANGE ") + id + u' ' + id +
            QStringLiteral(" bigint(20) NOT NULL auto_increment"),
    };
    QString erreurs;
    for (const QString& sql : etapes) {
        QSqlQuery q(Db());
        if (!q.exec(sql))
            erreurs += SqlOutils::LigneErreur(q.lastError());
    }
    Alerter(erreurs.isEmpty()
                ? Commun::LibelleDynamique(lsmrtDB::kLesTablesMarovinta(), dbPrefix + QStringLiteral("films"),
                                           dbPrefix + nomCopie)
                : erreurs);
    return true;
}
