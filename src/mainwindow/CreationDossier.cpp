/*
 * Climbs from the wanted folder to its first existing ancestor, then makes the missing ones from
 * the top down, since mkdir makes a single level.
 */
#include "mainwindow/CreationDossier.h"

#include "db/SQLiteNatif.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <sys/stat.h>
#include <utility>

bool CreerDossier(const QString& chemin, QString* cause) {
    const QFileInfo cible(chemin);
    if (cible.isDir())
        return true;
    // The folders to make, from the first that is missing down to the folder itself.
    QStringList aFaire{cible.absoluteFilePath()};
    for (QFileInfo parent(cible.absolutePath()); !parent.exists() && !parent.isRoot();
         parent = QFileInfo(parent.absolutePath()))
        aFaire.prepend(parent.absoluteFilePath());
    for (const QString& dossier : std::as_const(aFaire)) {
        if (::mkdir(QFile::encodeName(dossier).constData(), 0777) == 0)
            continue;
        const int erreur = errno;
        // The folder may have appeared since the check, which is as good as making it; a plain
        // file of that name still fails.
        if (erreur == EEXIST && QFileInfo(dossier).isDir())
            continue;
        // Folders made before the failure stay.
        if (cause)
            *cause = SQLiteNatif::CauseSysteme(erreur);
        return false;
    }
    return true;
}
