#include "impression/Impression.h"

#include "core/RapportErreurs.h"
#include "core/lsCommuns.h"
#include "db/ParametresConnexion.h"
#include "db/mrtDatabase.h"
#include "detailview/ImagesDetail.h"
#include "detailview/lsImpression.h"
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

// The rows of the print on `base` once connected; incomplete (reported) when it could not be.
ContenuImpression rassembler(mrtDatabase& base, const ParametresConnexion& connexion,
                             const OptionsImpression& o, const ReglagesImpression& r,
                             RapportErreurs& erreurs) {
    if (connecter(base, connexion, erreurs))
        return RassemblementImpression::Rassembler(base, o, r, erreurs);
    ContenuImpression aucun;
    aucun.complet = false;
    return aucun;
}

} // namespace

Tirage::Tirage(const ParametresConnexion& connexion, const OptionsImpression& options,
               const ReglagesImpression& reglages, RapportErreurs& erreurs)
    : options_(options), reglages_(reglages), base_(std::make_unique<mrtDatabase>()),
      contenu_(rassembler(*base_, connexion, options_, reglages_, erreurs)), pret_(contenu_.complet) {}

Tirage::~Tirage() = default;

int Tirage::Pages(PrintSurface& mesure) const {
    MiseEnPage page(mesure, options_, reglages_, contenu_, {}, {});
    return page.Pages();
}

bool Tirage::PlageVide(PrintSurface& mesure, PlageImpression plage) const {
    return plage.premiere > 1 && Pages(mesure) < plage.premiere;
}

bool Tirage::PageSansPlace(PrintSurface& mesure) const {
    MiseEnPage page(mesure, options_, reglages_, contenu_, {}, {});
    return page.SansPlace();
}

Issue Tirage::Imprimer(PrintSurface& surface, PlageImpression plage, int copies, RapportErreurs& erreurs,
                       const SuiviImpression& suivi) {
    if (!pret_)
        return Issue::Echec;
    mrtDatabase& base = *base_;
    // A poster that cannot be read because the database failed (not a film gone meanwhile) fails the
    // print, told once; a database found gone stops it there, with no further read.
    bool afficheIllisible = false;
    bool perdue = false;
    const auto affiche = [&](qint64 id) {
        if (perdue)
            return QImage();
        const std::shared_ptr<mrtDBRecord> film = base.ReadID(QString::number(id), true);
        if (base.errorCode() != 0 || !film) {
            if (base.errorCode() != -1) {
                perdue = base.BasePerdue();
                if (!afficheIllisible) {
                    afficheIllisible = true;
                    RassemblementImpression::Signaler(base, erreurs);
                }
            }
            return QImage();
        }
        // A poster too large to be read whole is printed from a smaller decoding, as the detail page shows
        // it.
        return ImagesDetail::AfficheMontree(*film);
    };
    // A sheet the device refuses leaves the print short: it is not the print.
    const auto refusee = [&erreurs] {
        erreurs.Erreur(0, lsCommuns::kErreur(), lsImpression::kNouvellePageRefusee());
        return Issue::Echec;
    };
    bool surLaFeuille = false;
    bool imprime = false;
    const qsizetype total = contenu_.table.NombreLignes() * copies;
    qsizetype faites = 0;
    bool arretee = false;
    for (int copie = 1; copie <= copies; ++copie) {
        // Each copy starts on a sheet of its own.
        if (surLaFeuille && !surface.NouvellePage())
            return refusee();
        MiseEnPage page(surface, options_, reglages_, contenu_, plage, affiche);
        page.arreter = [&] {
            arretee = arretee || (suivi && suivi(++faites, total));
            return perdue || arretee;
        };
        surLaFeuille = page.Imprimer();
        if (arretee)
            return Issue::Arretee;
        imprime |= surLaFeuille;
        if (afficheIllisible)
            return Issue::Echec;
        if (page.pageRefusee)
            return refusee();
    }
    return imprime ? Issue::Imprimee : Issue::Vide;
}

} // namespace Impression
