#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

class QIODevice;
class QSaveFile;

// Whole-or-nothing writes through QSaveFile. A full disk can let write() buffer the bytes and fail
// only at the flush; a commit after that would rename an empty file over the old one. So every
// write is checked, the buffer is flushed before the commit, and any failure cancels the commit:
// the old file stays.
namespace EcritureAtomique {

struct Resultat {
    bool ok = true;
    QFileDevice::FileError code = QFileDevice::NoError;
    QString cause; // the system's words for the failure
    explicit operator bool() const { return ok; }
};

// Writes all of `contenu`; false when a write fails or is short.
bool Ecrire(QIODevice& fichier, const QByteArray& contenu);

// Ends an open QSaveFile: flushes and commits when `ecrit` (the writes all succeeded), otherwise, or
// when the flush fails, cancels and leaves the old file.
Resultat Terminer(QSaveFile& fichier, bool ecrit = true);

// Opens `chemin`, writes `contenu` and ends as above.
Resultat EcrireFichier(const QString& chemin, const QByteArray& contenu);

} // namespace EcritureAtomique
