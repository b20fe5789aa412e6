// Backup and restore of database files, and the dated copy of a connected database beside itself.
#include "db/SQLiteNatif.h"
#include "db/SqlOutils.h"
#include "db/lsDBErreurs.h"
#include "db/lsmrtDB.h"
#include "db/mrtDatabase.h"

#include "core/Commun.h"
#include "core/Corbeille.h"
#include "core/lsPrincipal.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The journal the engine keeps beside the database file `chemin` during a write.
QString Journal(const QString& chemin) {
    return chemin + QStringLiteral("-journal");
}

// Whether a file holding something lies at `chemin`.
bool NonVide(const QString& chemin) {
    struct stat s {};
    return ::stat(QFile::encodeName(chemin).constData(), &s) == 0 && S_ISREG(s.st_mode) && s.st_size > 0;
}

// Moves `chemin` to the Trash, or deletes it when the Trash refused it or left it in place; false, with
// the cause, when it stays.
bool Jeter(const QString& chemin, const mrtDatabase::TrashFunction& trash, QString& cause) {
    if (trash)
        trash(chemin);
    else
        Commun::MoveToTrash(QFileInfo(chemin));
    const QByteArray nom = QFile::encodeName(chemin);
    struct stat s {};
    if (::lstat(nom.constData(), &s) == 0 && ::unlink(nom.constData()) != 0) {
        cause = SQLiteNatif::CauseSysteme(errno);
        return false;
    }
    return true;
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
    const QString base = SqlOutils::RacineSauvegarde(profileName, moment);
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
    const auto echec = [&code, &message](qint64 c, const QString& m) {
        code = c;
        message = m;
        return false;
    };
    if (backupPath.trimmed().isEmpty())
        return echec(kRestaurationIntrouvable, lsDBErreurs::kAucuneSauvegarde());
    if (databasePath.trimmed().isEmpty())
        return echec(kRestaurationIntrouvable, lsDBErreurs::kAucunFichier());
    // A database reached through links (a file kept in a synchronised folder) is restored into the file
    // the last one leads to: the links stay as the user made them. Links that loop lead to no file.
    QFileInfo base(databasePath);
    for (int lien = 0; lien < 40 && base.isSymLink(); ++lien)
        base = QFileInfo(base.symLinkTarget());
    const QString nomBase = base.absoluteFilePath();
    const QString dossier = QDir::toNativeSeparators(base.absolutePath());
    // A database file that is gone is what a backup is kept for; its folder (a drive not plugged in) is
    // never made.
    if (!base.absoluteDir().exists())
        return echec(kRestaurationIntrouvable,
                     Commun::LibelleDynamique(lsDBErreurs::kDossierIntrouvable(), dossier));
    if ((base.exists() && !base.isFile()) || base.isSymLink())
        return echec(kRestaurationIntrouvable, Commun::LibelleDynamique(lsDBErreurs::kFichierInutilisable(),
                                                                        QDir::toNativeSeparators(nomBase)));
    if (!QFileInfo(backupPath).isFile()) {
        // Something that is there but is no file (a folder, a named pipe) is named for what it is.
        const QString genre = SQLiteNatif::GenreAutreQueFichier(backupPath);
        if (!genre.isEmpty())
            return echec(kRestaurationRefusee,
                         Commun::LibelleDynamique(lsDBErreurs::kSauvegardePasUnFichier(),
                                                  QDir::toNativeSeparators(backupPath), genre));
        return echec(kRestaurationIntrouvable,
                     Commun::LibelleDynamique(lsDBErreurs::kSauvegardeIntrouvable(),
                                              QDir::toNativeSeparators(backupPath)));
    }

    // The backup is copied beside the database under a hidden name first: a failed copy leaves the
    // database in place. A file that is no database at all is refused before a byte of it is copied.
    const QString nomSauvegarde = QFileInfo(backupPath).fileName();
    if (QString cause; !SQLiteNatif::EnTeteSQLite(backupPath, &cause))
        return echec(kRestaurationRefusee,
                     Commun::LibelleDynamique(base.exists() ? lsmrtDB::kPasUneBaseEntiere()
                                                            : lsmrtDB::kPasUneBaseEntiereRienRestaure(),
                                              nomSauvegarde, cause));
    SQLiteNatif::FichierProvisoire copie(nomBase);
    QString cause = copie.Erreur();
    // A write cut midway in the backup left its journal beside it (beside the file a link leads to): the
    // copy takes it too, and the engine undoes the cut write in the copy, as it would in the backup.
    const QString journal = Journal(QFileInfo(backupPath).canonicalFilePath());
    const bool coupee = NonVide(journal);
    // A backup in write-ahead-log mode (an SQLite editor opened it so) may hold its last changes in its log:
    // the copy takes the log too, and the engine writes it into the copy.
    const QString journalWal = QFileInfo(backupPath).canonicalFilePath() + QStringLiteral("-wal");
    const bool enAttente = NonVide(journalWal);
    if (copie.Chemin().isEmpty() || !SQLiteNatif::CopierOctets(backupPath, copie.Chemin(), cause) ||
        (coupee && (!SQLiteNatif::CopierOctets(journal, Journal(copie.Chemin()), cause, true) ||
                    !SQLiteNatif::AnnulerEcritureCoupee(copie.Chemin(), &cause))) ||
        (enAttente &&
         (!SQLiteNatif::CopierOctets(journalWal, copie.Chemin() + QStringLiteral("-wal"), cause, true) ||
          !SQLiteNatif::AnnulerEcritureCoupee(copie.Chemin(), &cause))))
        return echec(kRestaurationEchouee,
                     Commun::LibelleDynamique(lsDBErreurs::kCopieRestaurationImpossible(), nomSauvegarde,
                                              dossier, cause));
    // A cut or damaged file, or another program's, never takes the database's place.
    // Over a missing database there is none to keep.
    if (!SQLiteNatif::BaseEntiere(copie.Chemin(), &cause))
        return echec(kRestaurationRefusee,
                     Commun::LibelleDynamique(base.exists() ? lsmrtDB::kPasUneBaseEntiere()
                                                            : lsmrtDB::kPasUneBaseEntiereRienRestaure(),
                                              nomSauvegarde, cause));

    // A file another program is writing to (or reading) is left to it: its write would fail, or land in the
    // file put aside.
    if (base.exists() && SQLiteNatif::TenueAilleurs(nomBase))
        return echec(kRestaurationRefusee,
                     Commun::LibelleDynamique(lsDBErreurs::kBaseVerrouillee(), base.fileName(), dossier));
    if (base.exists()) {
        QFile::setPermissions(copie.Chemin(), base.permissions());
        if (!Jeter(nomBase, trash, cause))
            return echec(kRestaurationEchouee,
                         Commun::LibelleDynamique(lsDBErreurs::kAncienneBaseInamovible(),
                                                  QDir::toNativeSeparators(nomBase), cause));
    }
    // The old database's journal goes after it, the same way: beside the restored file, the engine would
    // play the old database's cut write into it. So do its write-ahead log, which the engine would play
    // over the restored pages, and that log's index.
    for (const QString& annexe :
         QStringList{Journal(nomBase), nomBase + QStringLiteral("-wal"), nomBase + QStringLiteral("-shm")}) {
        struct stat s {};
        if (::lstat(QFile::encodeName(annexe).constData(), &s) == 0 && !Jeter(annexe, trash, cause))
            return echec(kRestaurationEchouee,
                         Commun::LibelleDynamique(lsDBErreurs::kAncienneBaseInamovible(),
                                                  QDir::toNativeSeparators(annexe), cause));
    }
    if (!copie.Remplacer())
        return echec(kRestaurationEchouee,
                     Commun::LibelleDynamique(lsDBErreurs::kRenommageRestaurationImpossible(),
                                              base.fileName(), dossier, copie.Erreur()));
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
