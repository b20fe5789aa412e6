#include "internet/gui/ProgrammeRecherche.h"

#include "core/Localisation.h"
#include "prefs/CredentialStore.h"
#include "prefs/MPref2.h"
#include "prefs/ReglagesProfil.h"
#include "reseau/AccesReseau.h"

#include <QDesktopServices>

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
    // Asked of the preferences' own store for each TMDb request, so that a key typed in the preferences
    // while the window is open serves at once; the store keeps what it read, and a key typed where no
    // keyring runs, for the session.
    r.cleTMDb = [secrets] {
        return (secrets ? *secrets : MPref2::Secrets()).ReadSecret(QString(), CredentialStore::kCleTMDb);
    };
    r.memoriserRoles = [&reglages](bool roles) {
        reglages.DefinirValeurProfil(QStringLiteral("preferences_generales/recherche_internet_roles"), roles);
        reglages.Ecrire();
    };
    r.langueInterface =
        Localisation::LangueSysteme() == u"fr" ? QStringLiteral("Français") : QStringLiteral("English");
    return s;
}
