#include "stats/Taches.h"

#include "core/lsCommuns.h"
#include "stats/BaseStatistiques.h"

namespace {

bool connecter(BaseStatistiques& base, const ParametresConnexion& connexion, const Signaleur& erreur) {
    if (connexion.Connecter(base))
        return true;
    if (erreur)
        erreur(base.errorCode(), lsCommuns::kErreurConnexionSQL(),
               lsCommuns::kMessageSQL() + QStringLiteral(" : ") + QChar(13) + base.errorMessage());
    return false;
}

} // namespace

ResultatCategories TacheStatistiques(const ParametresConnexion& connexion, const OptionsStatistiques& options,
                                     const std::atomic<bool>& arret, const Signaleur& erreur) {
    BaseStatistiques base;
    if (!connecter(base, connexion, erreur))
        return {};
    return CalculStatistiques(base, options, arret, erreur);
}

std::optional<TextesAchatVente> TacheAchatVente(const ParametresConnexion& connexion,
                                                const FormatMonnaie& format, const Signaleur& erreur) {
    BaseStatistiques base;
    if (!connecter(base, connexion, erreur))
        return std::nullopt;
    return CalculAchatVente(base, format, erreur);
}
