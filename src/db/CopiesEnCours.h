#pragma once

#include <QString>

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

// Removes the partial copies of backups killed midway from every folder whose note nobody holds, as
// NettoyerCopiesInterrompues does in one folder, and those notes with them. The note of a folder that is
// not there (a drive not plugged in) stays for a later start. The number of partial files removed.
int NettoyerCopiesNotees();

} // namespace SQLiteNatif
