#pragma once

#include <QIODevice>
#include <QString>

class QFile;

namespace OuvertureImport {

// Opens `chemin` in `f` for reading (`mode`), as the import reads a file: a named pipe opens at once, whether
// or not a program writes to it (one that none writes to reads as empty); a device or a socket, which would
// never end, and a folder are refused. False with `faute` saying why.
bool Ouvrir(QFile& f, const QString& chemin, QString& faute, QIODevice::OpenMode mode = QIODevice::ReadOnly);

} // namespace OuvertureImport
