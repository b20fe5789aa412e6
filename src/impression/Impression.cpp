#include "impression/Impression.h"

#include "core/RapportErreurs.h"
#include "core/lsCommuns.h"
#include "db/ParametresConnexion.h"
#include "db/mrtDatabase.h"
#include "detailview/lsImpression.h"
#include "impression/ContenuImpression.h"
#include "impression/MiseEnPage.h"
#include "impression/PrintSurface.h"

namespace Impression {

namespace {

// Connects `base`; false (reported) when it has no usable connection.
bool connecter(mrtDatabase& base, const ParametresConnexion& c, RapportErreurs& erreurs) {
    base.SetTempFolder(c.dossierTemporaire);
    base.SetMySQLTimeouts(c.delais);
    base.SetWorkerConnection(true);
    const mrtDatabase::ErrorCodes r = base.ConnectDatabase(c.type, c.fichier, c.hote, c.port, c.base,
                                                           c.utilisateur, c.motDePasse, c.prefixe);
    // A database that asks for a repair can still be read; no connection or another version cannot.
    if (r != mrtDatabase::ConnectionError && r != mrtDatabase::VersionError)
        return true;
    RassemblementImpression::Signaler(base, erreurs);
    return false;
}

} // namespace

std::optional<ContenuImpression> Rassembler(const ParametresConnexion& connexion,
                                            const OptionsImpression& options,
                                            const ReglagesImpression& reglages, RapportErreurs& erreurs) {
    mrtDatabase base;
    if (!connecter(base, connexion, erreurs))
        return std::nullopt;
    return RassemblementImpression::Rassembler(base, options, reglages, erreurs);
}

Issue Imprimer(const ParametresConnexion& connexion, const OptionsImpression& options,
               const ReglagesImpression& reglages, PrintSurface& surface, PlageImpression plage, int copies,
               RapportErreurs& erreurs) {
    mrtDatabase base;
    if (!connecter(base, connexion, erreurs))
        return Issue::Echec;
    const ContenuImpression contenu = RassemblementImpression::Rassembler(base, options, reglages, erreurs);
    if (!contenu.complet)
        return Issue::Echec;
    // A poster that cannot be read because the database failed (not a film gone meanwhile) fails the
    // print, told once.
    bool afficheIllisible = false;
    const auto affiche = [&](qint64 id) {
        const std::shared_ptr<mrtDBRecord> film = base.ReadID(QString::number(id), true);
        if (base.errorCode() != 0 || !film) {
            if (base.errorCode() != -1 && !afficheIllisible) {
                afficheIllisible = true;
                RassemblementImpression::Signaler(base, erreurs);
            }
            return QImage();
        }
        return film->GetValue(QStringLiteral("Affiche")).value<QImage>();
    };
    // A sheet the device refuses leaves the print short: it is not the print.
    const auto refusee = [&erreurs] {
        erreurs.Erreur(0, lsCommuns::kErreur(), lsImpression::kNouvellePageRefusee());
        return Issue::Echec;
    };
    bool surLaFeuille = false;
    bool imprime = false;
    for (int copie = 1; copie <= copies; ++copie) {
        // Each copy starts on a sheet of its own.
        if (surLaFeuille && !surface.NouvellePage())
            return refusee();
        MiseEnPage page(surface, options, reglages, contenu, plage, affiche);
        surLaFeuille = page.Imprimer();
        imprime |= surLaFeuille;
        if (afficheIllisible)
            return Issue::Echec;
        if (page.pageRefusee)
            return refusee();
    }
    return imprime ? Issue::Imprimee : Issue::Vide;
}

} // namespace Impression
