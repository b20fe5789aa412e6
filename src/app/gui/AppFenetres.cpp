// The one place where the program's windows register their openers with the main window's registry.
// A window that is not registered here has its commands disabled.
#include "app/gui/App.h"
#include "app/gui/WAPropos.h"
#include "core/Commun.h"
#include "core/Corbeille.h"
#include "db/mrtDBSearch.h"
#include "editor/DemandesEditeur.h"
#include "editor/gui/WAffiche.h"
#include "editor/gui/WEdition.h"
#include "emprunts/gui/WEmprunts.h"
#include "emprunts/gui/WPreterFilm.h"
#include "emprunts/gui/WRenommerEmprunteur.h"
#include "export/gui/WExporter.h"
#include "export/gui/WExporterOld.h"
#include "hote/HotePrincipal.h"
#include "hote/UneInstance.h"
#include "import/gui/WImporter.h"
#include "impression/gui/WImprimer.h"
#include "internet/gui/ProgrammeRecherche.h"
#include "jaquettes/gui/WJaquette.h"
#include "mainwindow/gui/SourceListeFenetre.h"
#include "mainwindow/gui/Window1.h"
#include "mobile/gui/WMobile.h"
#include "preferences/DemandePreferences.h"
#include "preferences/gui/WPrefs3.h"
#include "prefs/MPref2.h"
#include "prefs/MagasinPreferences.h"
#include "prefs/ReglagesPreferences.h"
#include "publication/gui/WAssistantPublication.h"
#include "publication/gui/WPublier.h"
#include "publication/gui/WSiteWeb.h"
#include "sauvegarde/gui/WBackup.h"
#include "sauvegarde/gui/WMigrationSandbox.h"
#include "sauvegarde/gui/WUpdateDatabase.h"
#include "sauvegarde/gui/WUpdatePath.h"
#include "scripts/RequetesReseau.h"
#include "scripts/SessionScript.h"
#include "scripts/gui/WGestionScripts.h"
#include "smartfolder/gui/WSmartFolder.h"
#include "sortie/gui/WEditionMultiple.h"
#include "sortie/gui/WSortirFilm.h"
#include "sources/FabriqueSources.h"
#include "stats/gui/WStatistiques.h"
#include "version/gui/WNouvelleVersion.h"
#include "version/gui/WRechercheVersion.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTableView>
#include <QTableWidget>

namespace {

// The main window's search of a row of its source list; none while the window or the row has none.
const mrtDBSearch* rechercheLigne(const App& app, int ligne) {
    // The pointer is borrowed from the window. Callers that keep a search beyond the call, as the
    // export, print and publish windows do, copy what it points to, and each one tests for null
    // first.
    return app.Fenetre() ? app.Fenetre()->RechercheLigne(ligne) : nullptr;
}

// The main list's operations over the program's main window (none while it is not built).
OperationsListe operationsListe(App& app) {
    // Each operation holds only a reference to the app and asks for the main window again when it
    // runs. The set can therefore be made before the window exists, and does nothing or returns an
    // empty answer once it is gone.
    OperationsListe o;
    o.reconstruire = [&app] {
        if (Window1* f = app.Fenetre()) {
            f->InitialiseLBListe();
            f->RafraichirListe();
        }
    };
    o.apparence = [&app] {
        ApparenceListe a;
        // No window and no list are treated alike: the caller gets a default ApparenceListe rather
        // than an error.
        const QTableView* liste = app.Fenetre() ? app.Fenetre()->LBListe() : nullptr;
        if (!liste)
            return a;
        // A setting that names "System" keeps that name while the list shows the system's font.
        const QString stockee = app.Reglages().ValeurListe(QStringLiteral("police")).toString();
        // With "System" stored and an application font of family A, the name resolves to A. If the
        // list shows A, "System" is returned, so the setting goes on following the system; if the
        // list shows B, B is returned. Only the word "System" is compared without regard to case.
        const QString resolue = stockee.compare(QStringLiteral("System"), Qt::CaseInsensitive) == 0
                                    ? QApplication::font().family()
                                    : stockee;
        a.police = resolue == liste->font().family() ? stockee : liste->font().family();
        a.taille = liste->font().pointSizeF();
        // The window needs no test here: a non-null list was obtained through it just above.
        a.largeursColonnes = app.Fenetre()->largeursColonnes();
        return a;
    };
    o.enregistrerReglages = [&app] {
        if (Window1* f = app.Fenetre())
            f->enregistrerReglagesListe();
    };
    o.nomsSources = [&app] {
        QStringList noms;
        const QTableWidget* sources = app.Fenetre() ? app.Fenetre()->LBLibrarie() : nullptr;
        // A null table ends the loop before its first turn. Headers and rows without an item are
        // skipped, so a position in the result is not a row number: for the rows header, "A", no
        // item, "B" the result is "A", "B", with "B" at 1 and not at 3.
        for (int r = 0; sources && r < sources->rowCount(); ++r) {
            if (sources->item(r, 0) && !app.Fenetre()->EstEntete(r))
                noms << sources->item(r, 0)->text();
        }
        return noms;
    };
    return o;
}

// The site theme editor over the profiles' themes folder; `gerer` opens the templates page.
std::function<SiteWebClass(QWidget*, const QString&, bool, bool)>
editeurTheme(MagasinProfils* magasin, std::function<void(QWidget*)> gerer) {
    // The store's pointer and `gerer` are copied into the function, which outlives this call. The
    // themes folder is asked for each time the editor opens, not when the function is made.
    // `gerer` may be empty, as it is for the two editors made by the preferences window.
    return [magasin, gerer](QWidget* parent, const QString& nom, bool sansGestion, bool verrouille) {
        WSiteWeb::Services s;
        s.dossierThemes = MagasinOuProgramme(magasin).DossierThemes();
        s.gererModeles = gerer;
        return WSiteWeb::EditerSite(std::move(s), parent, nom, sansGestion, verrouille);
    };
}

// The preferences window over the program: the error dialog, the Trash, the main list's operations,
// and the main window that it sets up again after OK.
RegistreFenetres::Ouvreur preferences(App& app, std::function<void(const QString&, QWidget*)> alerte,
                                      std::function<void(const QUrl&)> ouvrirUrl) {
    // The two functions are copied because the registry keeps this opener long after preferences()
    // has returned; the app, which owns the registry, can be held by reference.
    return [&app, alerte, ouvrirUrl](HotePrincipal& hote, DemandeFenetre& demande) {
        const ContexteFenetre& contexte = demande.Contexte();
        WPrefs3::Services s;
        // The error reporter's pointer is copied out of the context, so the callback does not
        // depend on the request that brought it.
        s.session.rapport = [erreurs = contexte.erreurs](qint64 code, const QString& titre,
                                                         const QString& detail) {
            erreurs->Erreur(code, titre, detail);
        };
        // The arguments change places: the window gives the parent first, while the application's
        // alert takes the message first.
        s.alerte = [alerte](QWidget* parent, const QString& message) { alerte(message, parent); };
        s.ouvrirAdresse = ouvrirUrl;
        // The script manager is opened through the host by its key, with a fresh request, so the
        // opener registered for that key is the one that runs, even if it was replaced after the
        // program's own registration.
        s.gestionScripts = [&hote](QWidget*) {
            DemandeFenetre gestion;
            hote.OuvrirFenetre(Fenetres::kGestionScripts, gestion);
        };
        // Only kCorbeilleOK counts as success; any other result of the move is reported to the
        // window as false.
        s.session.versCorbeille = [](const QString& chemin) {
            return Commun::MoveToTrash(QFileInfo(chemin)) == Commun::kCorbeilleOK;
        };
        // False says that this is not the launch: the preferences are applied again to a program
        // already running.
        s.appliquer = [&app] { app.AffectePreferences(false); };
        s.finirEcritures = [&app] {
            if (Window1* fenetre = app.Fenetre())
                fenetre->FinirEcriture();
        };
        s.reconstruireListe = contexte.liste.reconstruire;
        s.apparenceListe = contexte.liste.apparence;
        s.magasin = contexte.profils;
        // The result and `fichiersEcrits` are independent. If the assistant writes 3 files and is
        // then abandoned, the function returns false but still sets `fichiersEcrits` to true, so
        // the caller can tell that the disk has changed. `theme` is passed on by reference.
        s.assistantPublication = [](MagasinProfils& magasin, const QString& profil, QString& theme,
                                    bool& fichiersEcrits) {
            WAssistantPublication::Services assistant;
            assistant.magasin = &magasin;
            assistant.editerSite = editeurTheme(&magasin, {});
            const auto r = WAssistantPublication::Lancer(
                std::move(assistant), QApplication::activeModalWidget(), false, theme, profil);
            fichiersEcrits = r.fichiersEcrits > 0;
            return !r.abandon;
        };
        // Opened with both flags true, without management and locked, and with no function for
        // managing templates. The edited site that the editor returns is dropped here.
        s.editerSite = [magasin = contexte.profils](QWidget* parent, const QString& theme) {
            editeurTheme(magasin, {})(parent, theme, true, true);
        };
        // This list lives on the stack and the services hold its bare address, so the address is
        // good only until this opener returns. Moving the services does not extend that.
        const SourceListeFenetre sources([&app] { return app.Fenetre(); });
        s.sourceListe = &sources;
        WPrefs3::Ouvrir(hote, demande, std::move(s));
    };
}

// What both export windows take of the program: the profile's connection and decimal separator, the main
// window's source list for their library button and the search of each row.
template <class Services>
Services servicesExport(App& app, const ContexteFenetre& contexte,
                        std::shared_ptr<SourceListeFenetre> sources) {
    // Any type used as Services must have these four members, with types that accept what is
    // assigned here. The values are taken when a window opens, so a new connection or decimal
    // separator reaches the next window opened, not one already open.
    Services s;
    s.connexion = contexte.Connexion();
    s.separateurDecimal = ReglagesOuProgramme(contexte.reglages)
                              .ValeurProfil(QStringLiteral("preferences_generales/separateur_decimal"))
                              .toString();
    s.sourceListe = std::move(sources);
    // The search is copied into the optional, so the export window's result does not depend on the
    // main window keeping its own. An empty optional means that the row has no search or that
    // there is no main window.
    s.rechercheLigne = [&app](int ligne) -> std::optional<mrtDBSearch> {
        const mrtDBSearch* recherche = rechercheLigne(app, ligne);
        return recherche ? std::optional<mrtDBSearch>(*recherche) : std::nullopt;
    };
    return s;
}

// The source list is made once for each registered opener and shared by the windows it opens. The
// shared pointer, copied into the services, keeps it alive for as long as either the opener or a
// window's services hold it.
RegistreFenetres::Ouvreur exporter(App& app, bool selection) {
    auto sources = std::make_shared<SourceListeFenetre>([&app] { return app.Fenetre(); });
    return [&app, selection, sources](HotePrincipal& hote, DemandeFenetre& demande) {
        auto s = servicesExport<ServicesExporter>(app, demande.Contexte(), sources);
        if (selection)
            WExporter::OuvrirSelection(hote, demande, std::move(s));
        else
            WExporter::Ouvrir(hote, demande, std::move(s));
    };
}

// The legacy export window takes the active profile's name too, for its backup.
RegistreFenetres::Ouvreur exporterAncien(App& app) {
    auto sources = std::make_shared<SourceListeFenetre>([&app] { return app.Fenetre(); });
    return [&app, sources](HotePrincipal& hote, DemandeFenetre& demande) {
        auto s = servicesExport<ServicesExporterOld>(app, demande.Contexte(), sources);
        // Read at each opening, so after a profile switch the window gets the name of the new
        // profile.
        s.profil = ReglagesOuProgramme(demande.Contexte().reglages).ProfilActif();
        WExporterOld::Ouvrir(hote, demande, std::move(s));
    };
}

} // namespace

void App::enregistrerFenetres() {
    namespace F = Fenetres;
    // The context holds addresses of this object's members and of the program's profile store, and
    // owns none of them. It is filled before it is given to the registry and before any opener is
    // registered, so no opener can meet it half set.
    contexte_.reglages = &reglages_;
    contexte_.erreurs = &erreurs_;
    contexte_.reseau = &reseau_;
    contexte_.profils = &MagasinProgramme();
    contexte_.liste = operationsListe(*this);
    fenetres_.DefinirContexte(&contexte_);
    enregistrerFenetresFilms();
    enregistrerFenetresEntretien();
    enregistrerFenetresDonnees();
    // This runs last so that it finds the program's own openers in place and can replace them. The
    // test matters because calling an empty std::function throws.
    if (options_.fenetres)
        options_.fenetres(fenetres_);
}

void App::enregistrerFenetresFilms() {
    namespace F = Fenetres;
    // A window that works from the host and the request alone is registered by the address of its
    // opener. A lambda is used where something of this object, or a field taken out of the
    // request, has to be passed.
    fenetres_.Enregistrer(F::kEditeurFilm, &WEdition::Ouvrir);
    fenetres_.Enregistrer(F::kRechercheAvancee, &WSmartFolder::Ouvrir);
    fenetres_.Enregistrer(F::kSortieFilms, UneInstance<WSortirFilm>(&WSortirFilm::Ouvrir));
    fenetres_.Enregistrer(F::kEditionMultiple, &WEditionMultiple::Ouvrir);
    fenetres_.Enregistrer(F::kStatistiques, UneInstance<WStatistiques>(&WStatistiques::Ouvrir));
    fenetres_.Enregistrer(F::kPreterFilm, &WPreterFilm::Ouvrir);
    fenetres_.Enregistrer(F::kEmprunts, &WEmprunts::Ouvrir);
    fenetres_.Enregistrer(F::kRenommerEmprunteur, &WRenommerEmprunteur::Ouvrir);
    // The image and title travel inside the request, so the caller must put them there before
    // opening this window.
    fenetres_.Enregistrer(F::kAffiche, [](HotePrincipal& hote, DemandeFenetre& d) {
        const DemandeAffiche& a = d.Requete<DemandeAffiche>();
        WAffiche::Afficher(a.image, a.titre, hote.FenetreHote());
    });
    fenetres_.Enregistrer(
        F::kAPropos, UneInstance<WAPropos>([this](HotePrincipal&, DemandeFenetre&) { AfficherAPropos(); }));
    fenetres_.Enregistrer(F::kRechercheInternet, [this](HotePrincipal& hote, DemandeFenetre& d) {
        // Made at the first opening and then kept, because the script sources built below work
        // through this one object. As a result the temporary folder is read only that first time,
        // while the scripts folder is read at each opening.
        if (!requetesScripts_)
            requetesScripts_ =
                std::make_unique<RequetesReseau>(*reseau_.URLConnectionScripts(), &reseau_.FileCache(),
                                                 reglages_.DossierTemporaire(), AccesReseau::kDelaiTransfert);
        const QString actifs = QDir(MPref2::PreferencesGetScriptFolder()).filePath(QStringLiteral("Actifs"));
        ServicesFenetreRecherche services = ServicesRechercheProgramme(
            reglages_, erreurs_, reseau_.FileCache(), options_.secrets,
            FabriqueAvecScripts(actifs, *requetesScripts_, &CreerLecteurIntegre), options_.ouvrirUrl);
        services.dossierScriptsActifs = actifs;
        services.recherche.reseau = reseau_.URLConnectionScripts();
        WRechercheInternet::Ouvrir(hote, d, services);
    });
}

void App::enregistrerFenetresEntretien() {
    namespace F = Fenetres;
    // These two functions are copied at registration, so a later change to the options would not
    // reach this window.
    fenetres_.Enregistrer(F::kPreferences, preferences(*this, options_.alerte, options_.ouvrirUrl));
    // The site as the preferences give it when the window opens.
    fenetres_.Enregistrer(F::kGestionScripts, [this](HotePrincipal& hote, DemandeFenetre& d) {
        // The inner opener is built and called on the spot. Built once at registration, it would
        // keep the address the site had at that moment.
        WGestionScripts::Ouvreur(options_.identite.siteAnglais.toString(QUrl::StripTrailingSlash),
                                 version.TexteFichier(), reseau_)(hote, d);
    });
    fenetres_.Enregistrer(F::kSauvegarde, UneInstance<WBackup>(&WBackup::Ouvrir));
    // Opened from the menu, a migration of the active profile moves the session to the new file; at the
    // start the main window connects afterwards by itself.
    fenetres_.Enregistrer(F::kMigration,
                          WMigrationSandbox::Ouvreur(&MPref2::PreferencesGetDatabaseFolder, [this] {
                              if (!LancementAbout)
                                  AffectePreferences(false);
                          }));
    fenetres_.Enregistrer(F::kReparation, &WUpdateDatabase::Ouvrir);
    fenetres_.Enregistrer(F::kMAJLiens, &WUpdatePath::Ouvrir);
    fenetres_.Enregistrer(F::kRechercheVersion, [this](HotePrincipal& hote, DemandeFenetre&) {
        WRechercheVersion::Verifier(servicesVersion(), hote.FenetreHote());
    });
    fenetres_.Enregistrer(F::kNouvelleVersion,
                          UneInstance<WNouvelleVersion>([this](HotePrincipal& hote, DemandeFenetre&) {
                              WNouvelleVersion::Ouvrir(servicesVersion(), hote.FenetreHote());
                          }));
    // The callback opens the new-version window by its key instead of calling its class, so the
    // opener registered above is used, with its UneInstance wrapper. It holds the host by
    // reference, so the host must still exist when the callback runs.
    fenetres_.Enregistrer(F::kVerificationVersion, [this](HotePrincipal& hote, DemandeFenetre&) {
        VerificationAutomatique(servicesVersion(), hote.FenetreHote(), [&hote] {
            DemandeFenetre nouvelle;
            hote.OuvrirFenetre(Fenetres::kNouvelleVersion, nouvelle);
        });
    });
}

void App::enregistrerFenetresDonnees() {
    namespace F = Fenetres;
    fenetres_.Enregistrer(F::kJaquette, UneInstance<WJaquette>(&WJaquette::Ouvrir));
    fenetres_.Enregistrer(F::kMobile, UneInstance<WMobile>([this](HotePrincipal& hote, DemandeFenetre& d) {
                              // The opener completes the caller's own request, through a
                              // reference, before WMobile reads it. The source list is a member of
                              // this object and so outlasts the call. The row search is passed as
                              // the main window's own pointer, without a copy.
                              DemandeMobile& m = d.Requete<DemandeMobile>();
                              m.sourceListe = &sourcesMobile_;
                              m.rechercheLigne = [this](int ligne) { return rechercheLigne(*this, ligne); };
                              WMobile::Ouvrir(hote, d);
                          }));
    // A function is handed over rather than filled services, and three openers receive a copy of
    // it. Each call makes its own source list and reads the language and the site afresh.
    const auto impression = [this] {
        ServicesImpression s;
        s.sources = std::make_shared<SourceListeFenetre>([this] { return Fenetre(); });
        s.rechercheLigne = [this](int ligne) -> std::shared_ptr<const mrtDBSearch> {
            const mrtDBSearch* r = rechercheLigne(*this, ligne);
            return r ? std::make_shared<const mrtDBSearch>(*r) : nullptr;
        };
        s.valeurReglageListe = &MPrefsListe::PrefsListeGetSettingValue;
        const QUrl site =
            Commun::LangueAnglaise() ? options_.identite.siteAnglais : options_.identite.siteFrancais;
        // With a short version of "2.1", the line is the program's name, "2.1", " - " and the site
        // for the interface language. The address is used as it stands here, with any trailing
        // slash.
        s.ligneProduit =
            QStringLiteral("Marovinta ") + version.courte + QStringLiteral(" - ") + site.toString();
        return s;
    };
    fenetres_.Enregistrer(
        F::kImprimer, UneInstance<WImprimer>(WImprimer::Ouvreur(WImprimer::Entree::Dialogue, impression)));
    fenetres_.Enregistrer(F::kImprimerSelection,
                          WImprimer::Ouvreur(WImprimer::Entree::Selection, impression));
    fenetres_.Enregistrer(F::kImprimerPrets, WImprimer::Ouvreur(WImprimer::Entree::PretsEnCours, impression));
    // The opener owns the source list through its capture and gives the window only a bare
    // pointer, which is therefore valid for as long as the opener stays registered.
    fenetres_.Enregistrer(F::kPublier, [this, sources = std::make_shared<SourceListeFenetre>([this] {
                                                  return Fenetre();
                                              })](HotePrincipal& hote, DemandeFenetre& d) {
        WPublier::Services s;
        s.sources = sources.get();
        // Unlike the editors opened from the preferences, this one can reach the templates: its
        // function opens the preferences window. The page is written in the request first, because
        // the request is all that the window's opener receives from here.
        s.assistant.editerSite = editeurTheme(d.Contexte().profils, [&hote](QWidget*) {
            DemandeFenetre gestion;
            gestion.Requete<DemandePreferences>().page = 5;
            hote.OuvrirFenetre(F::kPreferences, gestion);
        });
        s.rechercheLigne = [this](int ligne) -> std::shared_ptr<mrtDBSearch> {
            const mrtDBSearch* r = rechercheLigne(*this, ligne);
            return r ? std::make_shared<mrtDBSearch>(*r) : nullptr;
        };
        s.alerte = [alerte = options_.alerte](QWidget* parent, const QString& m) { alerte(m, parent); };
        WPublier::Ouvrir(hote, d, std::move(s));
    });
    // The opener is built anew at each opening, so the import window gets both site addresses as
    // they are at that moment.
    fenetres_.Enregistrer(F::kImporter, [this](HotePrincipal& hote, DemandeFenetre& d) {
        WImporter::Ouvreur(options_.identite.siteAnglais, options_.identite.siteFrancais,
                           options_.ouvrirUrl)(hote, d);
    });
    // The two keys share one builder and differ only in the flag, which selects WExporter::Ouvrir
    // or WExporter::OuvrirSelection.
    fenetres_.Enregistrer(F::kExporter, UneInstance<WExporter>(exporter(*this, false)));
    fenetres_.Enregistrer(F::kExporterSelection, UneInstance<WExporter>(exporter(*this, true)));
    fenetres_.Enregistrer(F::kExporterAncien, UneInstance<WExporterOld>(exporterAncien(*this)));
}

ServicesVersion App::servicesVersion() {
    ServicesVersion s;
    s.reseau = reseau_.URLConnectionVersion();
    // The check is made against the English site whatever the interface language; the language is
    // passed apart, in `anglais`. Only the download page below changes site with it.
    s.configuration.site = options_.identite.siteAnglais.toString(QUrl::StripTrailingSlash);
    s.configuration.version = {version.courte, version.EstBeta(), version.nonRelease};
    // The file name is fixed, so each check targets the same path in the temporary folder.
    s.configuration.fichierCible =
        QDir(reglages_.DossierTemporaire()).filePath(QStringLiteral("marovinta_version.xml"));
    s.configuration.autoritesSupplementaires = options_.autoritesVersion;
    const bool anglais = Commun::LangueAnglaise();
    s.configuration.anglais = anglais;
    // The services point straight at the main window's version fields, so they must not be used
    // after that window is gone. Without a window, `champs` keeps its default value.
    if (Window1* f = Fenetre())
        s.champs = {&f->VersionAffiche, &f->VersionDisponible, &f->VersionInfoHTML};
    // The trailing slash is removed before the path is added, so "site/" and "site" both give
    // "site/downloads/" in English, and "site/telechargements/" otherwise, never a double slash at
    // the join.
    s.pageTelechargement =
        QUrl((anglais ? options_.identite.siteAnglais : options_.identite.siteFrancais)
                 .toString(QUrl::StripTrailingSlash) +
             (anglais ? QStringLiteral("/downloads/") : QStringLiteral("/telechargements/")));
    s.ouvrirUrl = options_.ouvrirUrl;
    s.erreurs = &erreurs_;
    return s;
}
