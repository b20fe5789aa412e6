/*
 * Runs each statistics job on the calling thread's own connection: the connection is obtained
 * first, then handed to the computation with the same error callback. Without a connection the
 * computation is not started.
 */
#include "stats/Taches.h"

#include "core/lsCommuns.h"
#include "db/mrtThreadConnection.h"
#include "stats/BaseStatistiques.h"

namespace {

// The calling thread's connection; none when it cannot be opened, which is reported.
BaseStatistiques* connexionDuFil(const ParametresConnexion& connexion, const Signaleur& erreur) {
    // An empty `erreur` is skipped, since calling an empty std::function throws.
    return mrtThreadConnection<BaseStatistiques>(connexion, [&erreur](const mrtDatabase& base) {
        if (erreur)
            erreur(base.errorCode(), lsCommuns::kErreurConnexionSQL(),
                   lsCommuns::kMessageSQL() + QStringLiteral(" : ") + QChar(13) + base.errorMessage());
    });
}

} // namespace

ResultatCategories TacheStatistiques(const ParametresConnexion& connexion, const OptionsStatistiques& options,
                                     const std::atomic<bool>& arret, const Signaleur& erreur) {
    BaseStatistiques* base = connexionDuFil(connexion, erreur);
    // A failed connection gives the same empty result as a count of nothing; only `erreur` tells
    // them apart.
    return base ? CalculStatistiques(*base, options, arret, erreur) : ResultatCategories();
}

std::optional<TextesAchatVente> TacheAchatVente(const ParametresConnexion& connexion,
                                                const FormatMonnaie& format, const Signaleur& erreur) {
    BaseStatistiques* base = connexionDuFil(connexion, erreur);
    return base ? CalculAchatVente(*base, format, erreur) : std::nullopt;
}
