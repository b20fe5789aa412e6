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

// How a print ended: pages drawn; none (a range past the last page); or a failure, reported (the
// database could not be opened, a read failed, the device refused a new sheet): what was drawn is not
// the print, and the surface is to be given up, never finished.
enum class Issue { Imprimee, Vide, Echec };

// Prints `copies` copies of the print onto `surface`, each starting on a sheet of its own; posters are
// read through the same connection, only for the pages drawn.
Issue Imprimer(const ParametresConnexion& connexion, const OptionsImpression& options,
               const ReglagesImpression& reglages, PrintSurface& surface, PlageImpression plage, int copies,
               RapportErreurs& erreurs);

} // namespace Impression
