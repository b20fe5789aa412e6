#pragma once

#include <QString>

class mrtDBSearch;

// The saved-search file: one XML document "recherche" per search, named by the search's name
// followed by ".XML" in the saved-searches folder.
namespace FichierRecherche {

// "<nom>.XML".
QString NomFichier(const QString& nom);

// Writes `recherche` to `chemin` atomically (a failed write leaves the old file). `version` is the
// program version recorded in the file. False on failure, with the file system's code in `code` and why in
// `cause`.
bool Ecrire(const mrtDBSearch& recherche, const QString& chemin, const QString& version,
            qint64* code = nullptr, QString* cause = nullptr);

} // namespace FichierRecherche
