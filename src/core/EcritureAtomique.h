#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QSaveFile>
#include <QString>

class QIODevice;

// Whole-or-nothing writes through QSaveFile. A full disk can let write() buffer the bytes and fail
// only at the flush; a commit after that would rename an empty file over the old one. So every
// write is checked, the buffer is flushed before the commit, and any failure cancels the commit:
// the old file stays.
namespace EcritureAtomique {

// What a write does with a link at its path: Suivre writes the file the link points to (a file the user
// chose); Remplacer puts the new file in the link's place once it is whole, leaving what the link pointed to
// as it was (an entry of the program's own folders, which hold its own files).
enum class Lien { Suivre, Remplacer };

struct Resultat {
    bool ok = true;
    QFileDevice::FileError code = QFileDevice::NoError;
    QString cause; // the system's words for the failure
    explicit operator bool() const { return ok; }
};

// The file every writer writes through: a QSaveFile that counts what it was handed against what the
// file took. A write that comes back short (the disk filled up, the file reached its size limit) is a
// failure even when the writer does not look at it (the PDF and picture writers, a text stream) and
// the device's error() stays NoError; every later write is refused and Terminer() keeps the old file.
class Fichier : public QSaveFile {
public:
    explicit Fichier(const QString& chemin, Lien lien = Lien::Suivre);
    ~Fichier() override;

    // The link the file takes the place of once committed (Lien::Remplacer); empty when there is none.
    const QString& LienRemplace() const { return lienRemplace_; }

    // A write of this file took fewer bytes than it was given, or failed.
    bool Court() const { return court_; }
    // What went wrong, as the user reads it: CauseEcritureIncomplete() for a write cut by a full disk or
    // the file's size limit, the system's words for another short write, else the device's own.
    QString Cause() const;
    // Empties the write buffer into the file; false, and the file short, when the file does not take it all.
    bool Vider();

protected:
    qint64 writeData(const char* donnees, qint64 taille) override;

private:
    void noterCourt(int erreur);

    bool court_ = false;
    int erreur_ = 0; // errno of the short write, 0 when the system gave none
    QString lienRemplace_;
};

// Why a file was not written whole, in the interface's language: the disk is full or the file is too large.
QString CauseEcritureIncomplete();

// What a save that failed tells the user: `detail`, then on a line of its own the file and why
// ("<file>: <cause>"; the file alone when no cause is known).
QString DetailEchec(const QString& detail, const QString& chemin, const QString& cause);
// The same under "Unable to save <nom>".
QString TexteEchec(const QString& nom, const QString& chemin, const QString& cause);

// Writes all of `contenu`; false when a write fails or is short.
bool Ecrire(QIODevice& fichier, const QByteArray& contenu);

// Ends an open file: flushes (Vider) and commits when `ecrit` (the writes all succeeded) and no write came
// back short, otherwise, or when the flush fails, cancels and leaves the old file.
Resultat Terminer(Fichier& fichier, bool ecrit = true);

// A write past the process's file-size limit (ulimit -f) then fails with "File too large" and is told as a
// full disk is, instead of the system ending the program at once (SIGXFSZ). Called once, at start.
void SansArretParLaLimiteDeTaille();

// Opens `chemin`, writes `contenu` and ends as above.
Resultat EcrireFichier(const QString& chemin, const QByteArray& contenu, Lien lien = Lien::Suivre);

} // namespace EcritureAtomique
