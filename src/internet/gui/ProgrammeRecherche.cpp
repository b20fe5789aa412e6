#include "internet/gui/ProgrammeRecherche.h"

#include "core/Localisation.h"
#include "prefs/CredentialStore.h"
#include "prefs/MPref2.h"
#include "prefs/ReglagesProfil.h"
#include "reseau/AccesReseau.h"

#include <QDesktopServices>
#include <optional>

ServicesFenetreRecherche ServicesRechercheProgramme(ReglagesProfil& reglages, RapportErreurs& erreurs,
                                                    CacheTelechargements& cache, CredentialStore* secrets,
                                                    FabriqueLecteurs lecteurs,
                                                    std::function<void(const QUrl&)> ouvrirUrl) {
    ServicesFenetreRecherche s;
    s.reglages = &reglages;
    s.erreurs = &erreurs;
    s.ouvrirUrl = ouvrirUrl ? std::move(ouvrirUrl) : [](const QUrl& url) { QDesktopServices::openUrl(url); };
    ServicesRecherche& r = s.recherche;
    r.cache = &cache;
    r.lecteurs = std::move(lecteurs);
    r.adresses = AdressesInternet::Lire(reglages);
    r.dossierTemporaire = reglages.DossierTemporaire();
    r.dossierCache = MPref2::PreferencesGetCacheFolder();
    r.delaiTransfert = AccesReseau::kDelaiTransfert;
    // Read once per window, when a TMDb request first needs it.
    auto cle = std::make_shared<std::optional<QString>>();
    // The preferences' own store: a key typed where no keyring runs is held there for the session.
    r.cleTMDb = [secrets, cle] {
        if (!cle->has_value())
            *cle = (secrets ? *secrets : MPref2::Secrets()).ReadSecret(QString(), CredentialStore::kCleTMDb);
        return cle->value();
    };
    r.memoriserRoles = [&reglages](bool roles) {
        reglages.DefinirValeurProfil(QStringLiteral("preferences_generales/recherche_internet_roles"), roles);
        reglages.Ecrire();
    };
    r.langueInterface =
        Localisation::LangueSysteme() == u"fr" ? QStringLiteral("Français") : QStringLiteral("English");
    return s;
}
