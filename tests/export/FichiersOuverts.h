#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <unistd.h>

// The number of files the process holds open in `dossier`, a temporary file without a name included.
inline int OuvertsDans(const QString& dossier) {
    int n = 0;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        char cible[4096];
        const ssize_t lu = ::readlink(QFile::encodeName(fds.filePath(fd)).constData(), cible, sizeof cible);
        if (lu > 0 && QFile::decodeName(QByteArray(cible, lu)).startsWith(dossier + u'/'))
            ++n;
    }
    return n;
}
