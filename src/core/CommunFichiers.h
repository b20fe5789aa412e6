#pragma once

#include <QFileInfo>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QUrl>

// File names, old colon-separated paths and film links.
namespace Commun {

// Whether a typed name may become a file name: not "-", ".", "..", and free of \ / : * ? " < > |
// and control characters. The empty name passes (callers ask for a name with their own message).
bool NomFichierAutorise(const QString& nom);

// The name with each forbidden character (and each control character) replaced by "_".
QString CreerNomFichierAutorise(const QString& nom);

// Names of files or folders in the order a reader sorts them, whatever order the disk lists them in:
// case and accents aside, then case ("A" before "a").
void TrierNoms(QStringList& noms);

// The two halves of a display name split at its last ".". A name without "." is its own extension.
QString Extension(const QString& nomAffiche);
QString NameWithoutExtension(const QString& nomAffiche);
QString Extension(const QFileInfo& element);
QString NameWithoutExtension(const QFileInfo& element);

// Whether a path is of the old "Volume:Folder:file" form: it holds ":" and neither "/" nor "\\" (a native
// path, a Windows one "C:\\Films" or "C:/Films", a relative one "films/a:b.avi" is not).
bool CheminAncien(const QString& chemin);
// Turns an old "Volume:Folder:file" path into a native one; a folder path loses its final ":". Any other path
// is returned unchanged.
QString ConvertPath(const QString& chemin, bool isFolder);

// The user's writable folder of that kind. For the data and configuration folders, a relative path that an
// XDG variable gives is ignored, as the XDG rules ask, for the default under the home folder: it would follow
// the folder the program was started in.
QString EmplacementUtilisateur(QStandardPaths::StandardLocation type);

// What opening a film's link comes to.
struct LienMedia {
    // Absent: a path where nothing is, neither as a native nor as an old-style one.
    enum class Action { Rien, Ouvrir, Refuser, Absent };
    Action action = Action::Rien;
    QUrl url;
};

// Resolves a link (type "URL", "Fichier", "Dossier"...; location) to the address to open:
// http/https addresses go to the browser, other schemes are refused, paths open only when
// something exists there (as a native path first, then as an old-style one).
LienMedia ResoudreLienMedia(const QString& typeLien, const QString& emplacement);

} // namespace Commun
