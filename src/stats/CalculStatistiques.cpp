#include "stats/CalculStatistiques.h"

#include "core/lsCommuns.h"
#include "stats/BaseStatistiques.h"

ResultatCategories CalculStatistiques(BaseStatistiques& base, const OptionsStatistiques& options,
                                      const std::atomic<bool>& arret, const Signaleur& erreur) {
    const std::optional<TypesStatistiques::Type> type = TypesStatistiques::Trouver(options.type);
    CompteurCategories compteur(type, options.monnaie);
    const bool lu = base.LireValeurs(type, options.filmsSortis, [&](const QVariant& valeur) {
        compteur.Ajouter(valeur);
        return !arret.load(std::memory_order_relaxed);
    });
    if (!lu) {
        if (erreur)
            erreur(base.errorCode(), lsCommuns::kErreurSQL(),
                   lsCommuns::kMessageSQL() + QStringLiteral(" : ") + QChar(13) + base.errorMessage());
        return {};
    }
    return compteur.Resultat(options.triLibelles);
}
