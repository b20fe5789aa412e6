/*
 * Mounts tmpfs file systems over temporary folders so that tests meet real write errors from the
 * kernel. The constructors record whether the mount worked, and the destructors undo what was done
 * so that the folder can be removed. Filling and remounting act on the mount the constructor made,
 * so check it first.
 */
#include "DisquePlein.h"

#include <QFile>
#include <sys/mount.h>
#include <unistd.h>

namespace testsupport {

DisquePlein::DisquePlein() {
    if (dossier_.isValid())
        monte_ = ::mount("tmpfs", QFile::encodeName(dossier_.path()).constData(), "tmpfs",
                         MS_NOSUID | MS_NODEV, "size=1m,mode=0755") == 0;
}

DisquePlein::~DisquePlein() {
    if (monte_)
        ::umount2(QFile::encodeName(dossier_.path()).constData(), MNT_DETACH);
}

void DisquePlein::Remplir(qint64 libres) {
    QFile remplissage(dossier_.path() + QStringLiteral("/remplissage"));
    if (!remplissage.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    // Whole blocks go first for speed; a short or failed write ends the loop, and single bytes
    // then take what is left.
    const QByteArray bloc(4096, 'x');
    while (remplissage.write(bloc) == bloc.size()) {
    }
    // The last partial block.
    while (remplissage.write(bloc.constData(), 1) == 1) {
    }
    if (libres > 0)
        remplissage.resize(std::max<qint64>(0, remplissage.size() - libres));
}

bool DisquePlein::LectureSeule() {
    // MS_REMOUNT changes the flags of the existing mount, so its files stay; a fresh mount would
    // hide them.
    return monte_ && ::mount("tmpfs", QFile::encodeName(dossier_.path()).constData(), "tmpfs",
                             MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
}

bool DisquePlein::LectureEcriture() {
    return monte_ && ::mount("tmpfs", QFile::encodeName(dossier_.path()).constData(), "tmpfs",
                             MS_REMOUNT | MS_NOSUID | MS_NODEV, nullptr) == 0;
}

DossierLectureSeule::DossierLectureSeule() {
    if (!dossier_.isValid())
        return;
    const QByteArray chemin = QFile::encodeName(dossier_.path());
    monte_ = ::mount("tmpfs", chemin.constData(), "tmpfs", MS_NOSUID | MS_NODEV | MS_RDONLY, "size=64k") == 0;
    if (!monte_)
        QFile::setPermissions(dossier_.path(), QFile::ReadOwner | QFile::ExeOwner);
    // Root passes permission checks, so the fallback leaves this false for root, while a read-only
    // mount refuses even root.
    pret_ = ::access(chemin.constData(), W_OK) != 0;
}

DossierLectureSeule::~DossierLectureSeule() {
    if (monte_)
        ::umount2(QFile::encodeName(dossier_.path()).constData(), MNT_DETACH);
    else
        QFile::setPermissions(dossier_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace testsupport
