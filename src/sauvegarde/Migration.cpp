#include "sauvegarde/Migration.h"

#include "core/SystemLog.h"
#include "core/lsCommuns.h"
#include "core/lsPrincipal.h"
#include "db/mrtDatabase.h"
#include "prefs/ReglagesProfil.h"

#include <QFileInfo>

namespace {

bool egal(const QString& a, const char* b) {
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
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
            l.type = QStringLiteral("SQLite");
            l.emplacement = lsCommuns::kInterne();
            l.commentaire = lsPrincipal::kBaseInternePasDeMigration();
        } else {
            l.type = QStringLiteral("SQLite");
            l.emplacement = lsCommuns::kExterne();
            const QString fichier = valeur("database/filename");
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
    bool toutes = true;
    for (LigneMigration& l : lignes) {
        if (!l.migrable)
            continue;
        l.migrable = false;
        if (!l.cochee) {
            l.commentaire = lsPrincipal::kAucuneAction();
            continue;
        }
        const auto echec = [&](const QString& texte) {
            l.commentaire = texte;
            l.echec = true;
            toutes = false;
        };
        qint64 code = 0;
        QString message;
        const QString nouveau =
            mrtDatabase::CreateInternalSQLiteDatabase(services.dossierBases, code, message);
        if (code != 0 || nouveau.isEmpty()) {
            SystemLog::Erreur(QStringLiteral("Erreur lors du CreateInternalSQLiteDatabase"));
            echec(message.isEmpty() ? lsPrincipal::kErreurLorsDeLaSauvegarde() : message);
            continue;
        }
        const QString ancien =
            reglages.ValeurProfil(QStringLiteral("database/filename"), l.profil).toString();
        if (ancien.trimmed().isEmpty() || !QFileInfo(ancien).isFile()) {
            SystemLog::Erreur(QStringLiteral("Erreur lors de l'ouverture du fichier ") + ancien);
            if (services.jeter)
                services.jeter(nouveau);
            echec(lsPrincipal::kErreurBackupBaseOriginaleIntrouvable());
            continue;
        }
        if (!services.restaurer || !services.restaurer(ancien, nouveau, code, message)) {
            // A refused copy leaves the new database empty, or already gone.
            if (services.jeter && QFileInfo::exists(nouveau))
                services.jeter(nouveau);
            echec(message.isEmpty() ? lsPrincipal::kErreurLorsDeLaSauvegarde() : message);
            continue;
        }
        l.commentaire = lsPrincipal::kMigration() + QStringLiteral(" -> ") + QFileInfo(nouveau).fileName();
        l.emplacement = lsCommuns::kInterne();
        reglages.DefinirValeurProfil(QStringLiteral("database/filename"), nouveau, l.profil);
        reglages.DefinirValeurProfil(QStringLiteral("database/emplacement"), QStringLiteral("Interne"),
                                     l.profil);
        SystemLog::Erreur(QStringLiteral("Migration ") + ancien + QStringLiteral(" -> ") + nouveau);
    }
    if (toutes)
        reglages.DefinirValeurGlobale(QStringLiteral("migration_interne_ok"), true);
    reglages.Ecrire();
    return toutes;
}
