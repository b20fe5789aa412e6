#pragma once

#include "db/ParametresConnexion.h"
#include "stats/CalculAchatVente.h"
#include "stats/CalculStatistiques.h"

#include <atomic>
#include <optional>

// The two jobs of the statistics window, each on the connection of the thread that runs it, opened by
// its first job and closed when the thread ends. A connection that cannot be opened is reported and
// gives no result.
ResultatCategories TacheStatistiques(const ParametresConnexion& connexion, const OptionsStatistiques& options,
                                     const std::atomic<bool>& arret, const Signaleur& erreur);
std::optional<TextesAchatVente> TacheAchatVente(const ParametresConnexion& connexion,
                                                const FormatMonnaie& format, const Signaleur& erreur);
