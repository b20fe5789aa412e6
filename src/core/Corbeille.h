#pragma once

#include <QFileInfo>
#include <QString>

// Moving files and folders to the user's Trash (the freedesktop.org Trash: "files" and "info").
namespace Commun {

enum ResultatCorbeille : int {
    kCorbeilleOK = 0,              // moved, or nothing to move
    kCorbeilleIndisponible = 1000, // no Trash folder, or it cannot be written
    kCorbeilleEchec = 1001,        // the item is still where it was
};

// Moves `element` (an empty QFileInfo = no item) to the Trash that serves its file system,
// under a numbered name ("film - 1.avi", "Films - 1") when the Trash already holds its name.
int MoveToTrash(const QFileInfo& element);

// The same with the Trash folder given.
int MoveToTrash(const QFileInfo& element, const QString& dossierCorbeille);

// The Trash for an item: the user's home Trash, or "<mount point>/.Trash-<uid>" for an item on
// another file system (a rename cannot cross file systems).
QString DossierCorbeille(const QString& chemin);

} // namespace Commun
