#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The folders that copies of this program are being made in. Each copy notes its folder in a file of
// its own under the preferences folder's "copies_en_cours", locked while the copy lasts and removed when
// it ends: the note of a copy whose program was killed stays unlocked, and the next start cleans its
// folder (NettoyerCopiesNotees), whatever made the copy and wherever it went.
namespace SQLiteNatif {

class NoteCopie {
public:
    // Notes `dossier`; nothing is noted when the preferences folder is unknown or cannot be written,
    // and the copy goes on without it.
    explicit NoteCopie(const QString& dossier);
    ~NoteCopie();
    NoteCopie(const NoteCopie&) = delete;
    NoteCopie& operator=(const NoteCopie&) = delete;

    // The note's file; empty when nothing was noted.
    const QString& Chemin() const { return chemin_; }

private:
    QString chemin_;
    int verrou_ = -1;
};

// The folder that holds the notes: "copies_en_cours" of the preferences folder, or "" when that is unknown.
QString DossierNotesCopies();

// The names in `dossier` that may be partial copies; the clean-ups list a folder through one of these, so
// that tests can count the listings.
using ListeDossier = std::function<QStringList(const QString& dossier)>;
QStringList ListerCopiesPossibles(const QString& dossier);

// Removes the partial copies of backups killed midway, as NettoyerCopiesInterrompues does in one folder,
// from the folders `dossiers` and from every folder whose note nobody holds, and those notes with them;
// each folder is cleaned once, however many notes name it. A note is only ever a regular file: anything
// else of a note's name goes unopened, as does a note naming a path with "." or "..". The note of a
// folder that is not there (a drive not plugged in) stays for the starts of the next 30 days. The number
// of partial files removed.
int NettoyerCopiesNotees(const QStringList& dossiers = {},
                         const ListeDossier& lister = ListerCopiesPossibles);

// Opens `chemin` for reading when it is a regular file, never through a symbolic link and never waiting
// (a FIFO); the descriptor, or -1.
int OuvrirFichierOrdinaire(const QString& chemin);

// Writes the `taille` bytes of `octets` to `fd`, again after an interruption; false when a write fails
// (errno tells why) or takes nothing (errno 0).
bool EcrireTout(int fd, const char* octets, qint64 taille);

} // namespace SQLiteNatif
