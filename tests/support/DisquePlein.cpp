#include "DisquePlein.h"

#include <QFile>
#include <sys/mount.h>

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

void DisquePlein::Remplir() {
    QFile remplissage(dossier_.path() + QStringLiteral("/remplissage"));
    if (!remplissage.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    const QByteArray bloc(4096, 'x');
    while (remplissage.write(bloc) == bloc.size()) {
    }
    // The last partial block.
    while (remplissage.write(bloc.constData(), 1) == 1) {
    }
}

} // namespace testsupport
