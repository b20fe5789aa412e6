#pragma once

#include "impression/OptionsImpression.h"

#include <optional>

class PrintSurface;
class RapportErreurs;
struct ContenuImpression;
struct ParametresConnexion;

namespace Impression {

// Opens a connection of its own on the profile and gathers the print's rows; none (reported as an SQL
// error) when the database cannot be opened or is of another version.
std::optional<ContenuImpression> Rassembler(const ParametresConnexion& connexion,
                                            const OptionsImpression& options,
                                            const ReglagesImpression& reglages, RapportErreurs& erreurs);

// Prints `copies` copies of the print onto `surface`, each starting on a sheet of its own; posters are
// read through the same connection, only for the pages drawn. False when nothing was printed.
bool Imprimer(const ParametresConnexion& connexion, const OptionsImpression& options,
              const ReglagesImpression& reglages, PrintSurface& surface, PlageImpression plage, int copies,
              RapportErreurs& erreurs);

} // namespace Impression
