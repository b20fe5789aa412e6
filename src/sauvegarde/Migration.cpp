/*
 * Copies the external SQLite files of profiles into new internal databases. LignesMigration sorts
 * each profile into a row, and MigrerBases then works through the ticked rows in place: copier
 * makes the copy, the profile's settings are pointed at it, and one Ecrire at the end saves them
 * all. The original files are not removed here, so a failed save is undone by restoring the old
 * settings and handing the copies to jeter. The undo list points into the rows, which must
 * therefore stay in place during the run.
 */
#include "sauvegarde/Migration.h"

#include "core/SystemLog.h"
#include "core/lsCommuns.h"
#include "core/lsPrincipal.h"
#include "db/mrtDatabase.h"
#include "prefs/ReglagesProfil.h"

#include <QFileInfo>
#include <QHash>

namespace {

// Settings are compared without regard to case: "mysql" counts as "MySQL".
bool egal(const QString& a, const char* b) {
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// Copies the file `ancien` into a new internal database: the copy's path, or "" with why in `erreur`.
QString copier(const QString& ancien, const ServicesMigration& services, QString& erreur) {
    qint64 code = 0;
    QString message;
    const QString nouveau = mrtDatabase::CreateInternalSQLiteDatabase(services.dossierBases, code, message);
    // An empty path is a failure even with code 0. The caller shows `erreur`, so a general text
    // stands in when no message came.
    if (code != 0 || nouveau.isEmpty()) {
        SystemLog::Erreur(QStringLiteral("Erreur lors du CreateInternalSQLiteDatabase"));
        erreur = message.isEmpty() ? lsPrincipal::kErreurLorsDeLaSauvegarde() : message;
        return QString();
    }
    // Tested again although the row was migrable: the file may have gone since the window opened.
    // From here on the new database exists, so a failure hands it to jeter.
    if (ancien.trimmed().isEmpty() || !QFileInfo(ancien).isFile()) {
        SystemLog::Erreur(QStringLiteral("Erreur lors de l'ouverture du fichier ") + ancien);
        if (services.jeter)
            services.jeter(nouveau);
        erreur = lsPrincipal::kErreurBackupBaseOriginaleIntrouvable();
        return QString();
    }
    // An unset `restaurer` counts as a failed copy, since calling an empty std::function would
    // throw.
    if (!services.restaurer || !services.restaurer(ancien, nouveau, code, message)) {
        // A refused copy leaves the new database empty, or already gone.
        if (services.jeter && QFileInfo::exists(nouveau))
            services.jeter(nouveau);
        erreur = message.isEmpty() ? lsPrincipal::kErreurLorsDeLaSauvegarde() : message;
        return QString();
    }
    return nouveau;
}

} // namespace

QList<LigneMigration> LignesMigration(const ReglagesProfil& reglages) {
    QList<LigneMigration> lignes;
    for (const QString& profil : reglages.Profils()) {
        const auto valeur = [&](const char* cle) {
            return reglages.ValeurProfil(QString::fromLatin1(cle), profil).toString();
        };
        LigneMigration l;
        l.profil = profil;
        if (egal(valeur("database/type"), "MySQL")) {
            l.type = QStringLiteral("MySQL");
            l.commentaire = lsPrincipal::kBaseMySQLPasDeMigration();
        } else if (!egal(valeur("database/emplacement"), "Externe")) {
            // Anything but "Externe" lands here, an empty value included; likewise any type but
            // MySQL is taken as SQLite.
            l.type = QStringLiteral("SQLite");
            l.emplacement = lsCommuns::kInterne();
            l.commentaire = lsPrincipal::kBaseInternePasDeMigration();
        } else {
            l.type = QStringLiteral("SQLite");
            l.emplacement = lsCommuns::kExterne();
            const QString fichier = valeur("database/filename");
            // isFile also turns away a folder that bears the name.
            if (fichier.trimmed().isEmpty() || !QFileInfo(fichier).isFile()) {
                l.introuvable = true;
                l.commentaire = lsPrincipal::kErreurBackupBaseOriginaleIntrouvable();
            } else {
                l.migrable = true;
                l.cochee = true;
            }
        }
        lignes << l;
    }
    return lignes;
}

bool MigrerBases(QList<LigneMigration>& lignes, ReglagesProfil& reglages, const ServicesMigration& services) {
    // Only a failed copy or a failed save makes the result false; an unticked row does not.
    bool toutes = true;
    // Profiles that name one file go on sharing it: the file is copied once, and each of them takes that
    // copy (or its failure). Keyed by the file's canonical path.
    struct Copie {
        QString nouveau;
        QString erreur;
    };
    QHash<QString, Copie> copies;
    // What each migrated row's profile had, put back when the preferences cannot be written.
    struct Avant {
        LigneMigration* ligne;
        QString fichier;
        QString emplacement;
    };
    QList<Avant> migrees;
    const QString cleFichier = QStringLiteral("database/filename");
    const QString cleEmplacement = QStringLiteral("database/emplacement");
    for (LigneMigration& l : lignes) {
        if (!l.migrable)
            continue;
        // Cleared before the outcome is known, so a second call with the same rows skips this one.
        l.migrable = false;
        if (!l.cochee) {
            l.commentaire = lsPrincipal::kAucuneAction();
            continue;
        }
        const QString ancien = reglages.ValeurProfil(cleFichier, l.profil).toString();
        // Links are resolved, so a file and a link to it share one key. A missing file gives an
        // empty path, which is never used as a key: unrelated missing files would otherwise share
        // one result.
        const QString fichier = QFileInfo(ancien).canonicalFilePath();
        Copie copie;
        if (const auto faite = copies.constFind(fichier); !fichier.isEmpty() && faite != copies.cend()) {
            copie = faite.value();
        } else {
            // A failure is stored like a success. With two profiles on one file that cannot be
            // copied, the first row raises the alert and the second only takes over its error
            // text.
            copie.nouveau = copier(ancien, services, copie.erreur);
            if (!fichier.isEmpty())
                copies.insert(fichier, copie);
            if (copie.nouveau.isEmpty() && services.alerte)
                services.alerte(copie.erreur);
        }
        if (copie.nouveau.isEmpty()) {
            l.commentaire = copie.erreur;
            l.echec = true;
            toutes = false;
            continue;
        }
        // Must come before the two settings are overwritten below, as it keeps their old values.
        // The pointer holds because the loop never adds or removes rows.
        migrees << Avant{&l, ancien, reglages.ValeurProfil(cleEmplacement, l.profil).toString()};
        l.commentaire =
            lsPrincipal::kMigration() + QStringLiteral(" -> ") + QFileInfo(copie.nouveau).fileName();
        l.emplacement = lsCommuns::kInterne();
        reglages.DefinirValeurProfil(cleFichier, copie.nouveau, l.profil);
        reglages.DefinirValeurProfil(cleEmplacement, QStringLiteral("Interne"), l.profil);
        SystemLog::Erreur(QStringLiteral("Migration ") + ancien + QStringLiteral(" -> ") + copie.nouveau);
    }
    // The earlier value is kept for the undo below.
    const QVariant drapeau = reglages.ValeurGlobale(QStringLiteral("migration_interne_ok"));
    // Set whatever the rows gave, even when a copy failed or no row was ticked.
    reglages.DefinirValeurGlobale(QStringLiteral("migration_interne_ok"), true);
    if (reglages.Ecrire())
        return toutes;
    // Not written: the profiles keep their own files, which the next start reads, and the copies go.
    reglages.DefinirValeurGlobale(QStringLiteral("migration_interne_ok"), drapeau);
    for (const Avant& a : migrees) {
        // Read before the old file name is put back: afterwards this setting names the original,
        // and jeter would be given the user's own file.
        const QString copie = reglages.ValeurProfil(cleFichier, a.ligne->profil).toString();
        reglages.DefinirValeurProfil(cleFichier, a.fichier, a.ligne->profil);
        reglages.DefinirValeurProfil(cleEmplacement, a.emplacement, a.ligne->profil);
        // Profiles that shared a file share its copy: once the first has had it removed, the
        // existence test spares the others a second call.
        if (services.jeter && QFileInfo::exists(copie))
            services.jeter(copie);
        // Only external rows are migrable, so this is what the row showed before the run.
        a.ligne->emplacement = lsCommuns::kExterne();
        a.ligne->commentaire = lsPrincipal::kMigrationNonEnregistree();
        a.ligne->echec = true;
    }
    // False even when every copy succeeded, since no profile uses its copy.
    return false;
}
