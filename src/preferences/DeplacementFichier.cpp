/*
 * Renames with a single system call that fails if the target exists, then falls back according to
 * the error code. The code left in erreur becomes the user's message.
 */
#include "preferences/DeplacementFichier.h"

#include "db/SQLiteNatif.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>

namespace DeplacementFichier {

bool Renommer(const QString& source, const QString& cible, QString* pourquoi) {
    const QByteArray de = QFile::encodeName(source);
    const QByteArray vers = QFile::encodeName(cible);
    int erreur = 0;
    if (::renameat2(AT_FDCWD, de.constData(), AT_FDCWD, vers.constData(), RENAME_NOREPLACE) == 0)
        return true;
    erreur = errno;
    // A file system without the no-replace flag: a checked rename.
    if (erreur == EINVAL || erreur == ENOSYS) {
        // exists() follows links and is false for a dangling one, hence the separate link test.
        if (QFileInfo::exists(cible) || QFileInfo(cible).isSymLink())
            erreur = EEXIST;
        else if (::rename(de.constData(), vers.constData()) == 0)
            return true;
        else
            erreur = errno;
    }
    // A plain rename cannot cross file systems; QFile::rename copies the file instead. Folders
    // skip this and report the system error.
    if (erreur == EXDEV && !QFileInfo(source).isDir()) {
        QFile fichier(source);
        if (fichier.rename(cible))
            return true;
        if (pourquoi)
            *pourquoi = fichier.errorString();
        return false;
    }
    if (pourquoi)
        *pourquoi = SQLiteNatif::CauseSysteme(erreur);
    return false;
}

} // namespace DeplacementFichier
