#pragma once

#include "jaquettes/CoverSettings.h"

#include <QString>
#include <QStringList>
#include <optional>

// Cover templates: one XML file per template, "<name>.XML" in the templates folder, root
// "marovinta_pref_jaquette", one element per setting (flags "OUI"/"NON", colours "r,g,b").
namespace ModeleJaquette {

// The spine size's row tag that stands for "(Same as cover)", and the form under which the spine font
// "(Same as cover)" is stored.
inline const QString kIdem = QStringLiteral("(Idem jaquette)");

// A template file past this is refused as an unreadable one: the program writes about 2 KiB.
inline constexpr qint64 kTailleMax = 1024 * 1024;

// Template names of the folder, sorted by name, each once: files longer than four characters whose last
// four, in upper case, are ".XML", less those four.
QStringList Liste(const QString& dossier);
// The file of template `nom`: the listed file of that name (its extension in any case; "<nom>.XML" when
// several cases are there), else that of the first listed name equal to it but for letter case, else
// "<nom>.XML" in the folder.
QString Fichier(const QString& dossier, const QString& nom);

// Whether a typed template name is refused: empty, one of `reserves` (letter case ignored), "-", or not
// a plain file name. Spaces at either end are part of the name.
bool NomRefuse(const QString& nom, const QStringList& reserves);

// Writes the settings as template `nom` in `dossier` (made when missing), atomically, over the file
// `Fichier` gives, so a template saved as "<nom>.xml" is replaced, not doubled. The version is
// the application's. False with `erreur` set when the name is not a plain file name or the file could
// not be written (the old file is then left as it was).
bool Ecrire(const CoverSettings& reglages, const QString& dossier, const QString& nom, const QString& version,
            QString* erreur = nullptr);

// What a template file gives: the settings it holds over the defaults of a missing element; none when the
// file cannot be read, is past kTailleMax or is not well-formed XML (the XML reader logs it). The
// copy-colours flag, the titles and the back's counts and free text are not part of a template: they are
// taken from `base`. A file refused for its size, or that could not be opened or read, puts what the user
// reads of it in `pourquoi` (its name and the cause); one that is not XML leaves it empty.
std::optional<CoverSettings> Lire(const QString& fichier, const CoverSettings& base,
                                  QString* pourquoi = nullptr);

} // namespace ModeleJaquette
