/*
 * Opens an import file according to what its path names: a folder, device or socket is refused, a
 * named pipe is opened through a descriptor, and the rest by name through QFile. A path that stat
 * can't read also goes to the plain open, whose error then gives the reason.
 */
#include "import/OuvertureImport.h"

#include "core/Commun.h"
#include "import/TextesImport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace OuvertureImport {

bool Ouvrir(QFile& f, const QString& chemin, QString& faute, QIODevice::OpenMode mode) {
    const QString natif = QDir::toNativeSeparators(chemin);
    const QFileInfo info(chemin);
    if (info.isDir()) {
        faute = Commun::LibelleDynamique(TextesImport::kDossierPasFichier(), natif);
        return false;
    }
    struct stat s {};
    const QByteArray nom = QFile::encodeName(chemin);
    if (::stat(nom.constData(), &s) == 0 && !S_ISREG(s.st_mode)) {
        if (!S_ISFIFO(s.st_mode)) {
            faute = TextesImport::kFichierNonOuvert().arg(natif, Commun::kPasUnFichierOrdinaire());
            return false;
        }
        // Without a writer, a pipe's opening would wait for one: opened at once, then read as a file is.
        const int fd = ::open(nom.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        // O_NONBLOCK serves for the opening alone. It is cleared so that a read waits for a
        // connected writer's data instead of failing when none has come yet.
        const int drapeaux = fd >= 0 ? ::fcntl(fd, F_GETFL) : -1;
        if (fd < 0 || drapeaux < 0 || ::fcntl(fd, F_SETFL, drapeaux & ~O_NONBLOCK) < 0 ||
            !f.open(fd, mode, QFileDevice::AutoCloseHandle)) {
            faute = TextesImport::kFichierNonOuvert().arg(natif,
                                                          fd < 0 ? qt_error_string(errno) : f.errorString());
            // AutoCloseHandle takes effect once `f` is open; before that the descriptor is still
            // this function's to close.
            if (fd >= 0 && !f.isOpen())
                ::close(fd);
            return false;
        }
        return true;
    }
    f.setFileName(chemin);
    if (!f.open(mode)) {
        faute = TextesImport::kFichierNonOuvert().arg(natif, f.errorString());
        return false;
    }
    return true;
}

} // namespace OuvertureImport
