#include "stats/Taches.h"

#include "core/lsCommuns.h"
#include "stats/BaseStatistiques.h"

namespace {

// The connection of the calling thread, opened on first use and kept for the thread's next jobs (a
// fresh connection checks the whole films table and starts with an empty page cache); it closes when
// the thread ends. None when it cannot be opened, which is reported.
BaseStatistiques* connexionDuFil(const ParametresConnexion& connexion, const Signaleur& erreur) {
    thread_local std::unique_ptr<BaseStatistiques> base;
    thread_local ParametresConnexion ouverte;
    if (base && ouverte == connexion)
        return base.get();
    base = std::make_unique<BaseStatistiques>();
    if (connexion.Connecter(*base)) {
        ouverte = connexion;
        return base.get();
    }
    if (erreur)
        erreur(base->errorCode(), lsCommuns::kErreurConnexionSQL(),
               lsCommuns::kMessageSQL() + QStringLiteral(" : ") + QChar(13) + base->errorMessage());
    base.reset();
    return nullptr;
}

} // namespace

ResultatCategories TacheStatistiques(const ParametresConnexion& connexion, const OptionsStatistiques& options,
                                     const std::atomic<bool>& arret, const Signaleur& erreur) {
    BaseStatistiques* base = connexionDuFil(connexion, erreur);
    return base ? CalculStatistiques(*base, options, arret, erreur) : ResultatCategories();
}

std::optional<TextesAchatVente> TacheAchatVente(const ParametresConnexion& connexion,
                                                const FormatMonnaie& format, const Signaleur& erreur) {
    BaseStatistiques* base = connexionDuFil(connexion, erreur);
    return base ? CalculAchatVente(*base, format, erreur) : std::nullopt;
}
