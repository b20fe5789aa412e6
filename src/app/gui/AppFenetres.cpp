// The one place where the program's windows register their openers with the main window's registry.
// A window that is not registered here has its commands disabled.
#include "app/gui/App.h"
#include "editor/gui/WAffiche.h"
#include "editor/gui/WEdition.h"
#include "hote/HotePrincipal.h"
#include "scripts/gui/WGestionScripts.h"
#include "smartfolder/gui/WSmartFolder.h"

namespace {

// An opener over a function that needs nothing of the request; none when the function is empty.
RegistreFenetres::Ouvreur simple(std::function<void()> f) {
    if (!f)
        return {};
    return [f = std::move(f)](HotePrincipal&, DemandeFenetre&) { f(); };
}

} // namespace

void App::enregistrerFenetres() {
    namespace F = Fenetres;
    fenetres_.Enregistrer(F::kEditeurFilm, &WEdition::Ouvrir);
    fenetres_.Enregistrer(F::kRechercheAvancee, &WSmartFolder::Ouvrir);
    fenetres_.Enregistrer(F::kAffiche, [](HotePrincipal& hote, DemandeFenetre& d) {
        WAffiche::Afficher(d.image, d.titre, hote.FenetreHote());
    });
    fenetres_.Enregistrer(F::kAPropos, [this](HotePrincipal&, DemandeFenetre&) { AfficherAPropos(); });
    fenetres_.Enregistrer(F::kSauvegarde, simple(options_.sauvegarde));
    fenetres_.Enregistrer(F::kPreferences, simple(options_.preferences));
    fenetres_.Enregistrer(F::kMigration, simple(options_.migrationSandbox));
    fenetres_.Enregistrer(F::kGestionScripts, WGestionScripts::Ouvreur(options_.identite.siteAnglais.toString(
                                                                           QUrl::StripTrailingSlash),
                                                                       version.courte));
    if (options_.fenetres)
        options_.fenetres(fenetres_);
}
