#pragma once

#include <QString>

// Renaming the files and folders of the preferences folders (scripts, templates, themes).
namespace DeplacementFichier {

// Gives `source` the path `cible`, never replacing what lies there; a file goes to another file
// system by a copy. False on failure, `pourquoi` (when given) then saying why as the user reads it.
bool Renommer(const QString& source, const QString& cible, QString* pourquoi = nullptr);

} // namespace DeplacementFichier
