#pragma once

#include <QString>
#include <QStringList>

// Cover templates (one "<name>.XML" file each) and web-site themes (one folder each, holding
// "<name>.xml") as the template pages rename and remove them.
namespace ModelesFichiers {

enum class Renommage {
    Fait,      // the file or folder carries the new name
    Interdit,  // the new name is empty, reserved or not a plain file name
    Identique, // the same name but for letter case: nothing to do
    Existe,    // another template already has that name
    Echec,     // the file system refused
};

// Whether a typed name may name a template: not empty, none of `reserves` (any letter case), and a
// plain file name.
bool NomAutorise(const QString& nom, const QStringList& reserves);

// Template names of the folder: files longer than four characters ending in ".XML" in any case,
// less their extension, by name whatever the letter case.
QStringList Jaquettes(const QString& dossier);
// Theme names: the sub-folders, hidden or not, by name whatever the letter case.
QStringList Themes(const QString& dossier);

// The cover template `ancien` (file found whatever the case of its extension) becomes `nouveau`.XML.
// On Echec, `pourquoi` (when given) says why, as the user reads it: the file is gone, the template has
// more than one file (one only could take the new name), or the system's cause.
Renommage RenommerJaquette(const QString& dossier, const QString& ancien, const QString& nouveau,
                           const QStringList& reserves, QString* pourquoi = nullptr);
// The theme folder `ancien` becomes `nouveau`, and its theme file `ancien`.xml becomes `nouveau`.xml.
// When the folder refuses the new name, the theme file gets its old name back. `pourquoi` as above.
Renommage RenommerTheme(const QString& dossier, const QString& ancien, const QString& nouveau,
                        const QStringList& reserves, QString* pourquoi = nullptr);

// The paths of a cover template's files as listed (any case of ".XML"), by name; usually one.
QStringList FichiersJaquette(const QString& dossier, const QString& nom);

// Moves a template's file or a theme's folder to the Trash; true when it is gone (or was already).
// Otherwise `pourquoi` (when given) says why, as the user reads it.
bool Jeter(const QString& chemin, QString* pourquoi = nullptr);
// The same for every file of the cover template `nom`; stops at the first that stays.
bool JeterJaquette(const QString& dossier, const QString& nom, QString* pourquoi = nullptr);

} // namespace ModelesFichiers
