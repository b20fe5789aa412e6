/*
 * Lists the script files of two sibling folders and moves a file from one to the other, the folder
 * alone deciding whether a script is active. Lister reads the header of each file into a row, and
 * Deplacer takes a row's path and updates it after a move. Both get their folder from sousDossier,
 * so they agree on where a script belongs.
 */
#include "preferences/ScriptsInstalles.h"

#include "core/Commun.h"
#include "db/SQLiteNatif.h"
#include "db/lsDBErreurs.h"
#include "preferences/DeplacementFichier.h"
#include "preferences/TextesPreferences.h"
#include "scripts/FichierScript.h"
#include "scripts/VerificationScripts.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

namespace ScriptsInstalles {

namespace {

QString sousDossier(const QString& dossierScripts, bool actif) {
    return QDir(dossierScripts).filePath(actif ? QStringLiteral("Actifs") : QStringLiteral("Inactifs"));
}

void listerDossier(const QString& dossier, bool actif, QList<Script>& scripts) {
    const QDir d(dossier);
    // Hidden and system entries are listed too, and subfolders are not entered. A missing folder
    // gives no entries, so it simply adds no rows.
    for (const QFileInfo& f : d.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        if (!VerificationScripts::EstFichierScript(f.filePath()))
            continue;
        // A file that cannot be read keeps its row, named by its file and saying why, so that it can still
        // be moved.
        FichierScript lu;
        QString erreur;
        if (!lu.LireEntete(f.filePath(), &erreur))
            lu.NomSite = f.fileName();
        scripts.append(
            {f.filePath(), actif, lu.NomSite, lu.Version, lu.DateSQL, lu.CodeLangue, lu.URLSite, erreur});
    }
}

} // namespace

bool Lister(const QString& dossierScripts, QList<Script>& scripts) {
    // Cleared before the checks, so a false result leaves an empty list and no rows of an earlier
    // call.
    scripts.clear();
    if (dossierScripts.isEmpty() || !QFileInfo(dossierScripts).isDir())
        return false;
    listerDossier(sousDossier(dossierScripts, true), true, scripts);
    listerDossier(sousDossier(dossierScripts, false), false, scripts);
    return true;
}

QString DossierCible(const QString& dossierScripts, bool actif) {
    return sousDossier(dossierScripts, actif);
}

// `chemin` changes only on Fait; after Disparu or Echec it still holds the path given. A link
// whose target is missing also counts as a taken name, although exists() returns false for it.
Deplacement Deplacer(const QString& dossierScripts, QString& chemin, bool actif, QString* pourquoi) {
    QString cause;
    const auto echec = [&pourquoi](const QString& c) {
        if (pourquoi)
            *pourquoi = c;
        return Deplacement::Echec;
    };
    const QFileInfo fichier(chemin);
    if (chemin.isEmpty() || !fichier.isFile())
        return Deplacement::Disparu;
    const QString cible = sousDossier(dossierScripts, actif);
    if (!QFileInfo(dossierScripts).isDir())
        return echec(lsDBErreurs::kCauseDossierDisparu());
    // The subfolder is created on demand. mkdir makes one level only, which is why the scripts
    // folder is checked first, and errno must be read before another call can change it.
    if (!QFileInfo(cible).isDir() && ::mkdir(QFile::encodeName(cible).constData(), 0777) != 0)
        return echec(SQLiteNatif::CauseSysteme(errno));
    const QString nouveau = QDir(cible).filePath(fichier.fileName());
    // A script already in the target folder is compared before the test for a taken name;
    // otherwise it would be refused as its own namesake.
    if (QFileInfo(nouveau) == fichier) {
        chemin = nouveau;
        return Deplacement::Fait;
    }
    // Never overwrite a script of the same name in the other folder.
    if (QFileInfo::exists(nouveau) || QFileInfo(nouveau).isSymLink())
        return echec(Commun::LibelleDynamique(TextesPreferences::kCauseScriptHomonyme(), fichier.fileName()));
    if (!DeplacementFichier::Renommer(chemin, nouveau, &cause))
        return echec(cause);
    chemin = nouveau;
    return Deplacement::Fait;
}

} // namespace ScriptsInstalles
