#pragma once

#include "app/ContenuAPropos.h"
#include "app/DemarrageRegles.h"
#include "app/VersionApp.h"
#include "app/gui/WAbout.h"
#include "controls/gui/PolitiquesApplication.h"
#include "core/RapportErreurs.h"
#include "db/CreateurBasesProfils.h"
#include "db/SqlOutils.h"
#include "hote/ContexteFenetre.h"
#include "hote/Fenetres.h"
#include "mainwindow/gui/SourceListeFenetre.h"
#include "mainwindow/gui/Window1.h"
#include "prefs/PreferencesInit.h"
#include "prefs/ReglagesPreferences.h"
#include "reseau/AccesReseau.h"
#include "version/gui/ServicesVersion.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QTranslator>
#include <functional>
#include <memory>
#include <utility>

class CredentialStore;
class RequetesScript;

// The application object: version data, the start-up from the splash window to a main window showing the
// active profile's films, and the re-application of the preferences after a profile switch.
class App : public QObject {
    Q_OBJECT
public:
    // What the start-up works with. The other windows (backup, migration, repair, the script manager,
    // the version check...) are reached through the window registry; one without an opener is a step
    // that does nothing yet.
    struct Options {
        PrefsLocations emplacements = PrefsLocations::Platform();
        CredentialStore* secrets = nullptr; // none: the system's keyring
        IdentiteProjet identite;
        std::function<void(const QUrl&)> ouvrirUrl; // none: the desktop's handler
        // The error dialog (code, title, detail), the same for a notice (title, detail) and the alert
        // over a window.
        std::function<void(qint64, const QString&, const QString&)> afficherErreur;
        std::function<void(const QString&, const QString&)> afficherInformation;
        std::function<void(const QString&, QWidget*)> alerte;
        // The first-run wizard, modal; none: the setup wizard window.
        std::function<void(QWidget* parent)> assistant;
        SqlOutils::DelaisMySQL delaisMySQL; // how long a MySQL server may keep the program waiting
        // The main screen's available area, which every window is also fitted to; none: the screens'.
        std::function<QRect()> zoneDisponible;
        std::function<QDateTime()> maintenant;
        // Tests replace or add windows' openers after the program's own are registered.
        std::function<void(RegistreFenetres&)> fenetres;
        // Certificate authorities the version check trusts beside the system's (tests' own).
        QList<QSslCertificate> autoritesVersion;
    };

    explicit App(VersionApp version);
    App(VersionApp version, Options options);
    ~App() override;

    const VersionApp version;
    bool LancementAbout = false;

    // The opening: splash, preferences folder, list settings, database handle, cache map,
    // then the main window and its opening. False when the program must quit.
    bool Event_Open();
    void AffectePreferences(bool atLaunch);
    void InitialiserFenetrePrincipale();
    void VerifierSandbox();
    // Opens an About window.
    void AfficherAPropos();

    Window1* Fenetre() const { return fenetre_; }
    // The network access managers and the download cache.
    AccesReseau& Reseau() { return reseau_; }
    ReglagesProfil& Reglages() { return reglages_; }
    // The maker's sites (version file, script list, help, forum, donation): once the preferences are read,
    // the address of their setting in place of both.
    const IdentiteProjet& Identite() const { return options_.identite; }
    WAbout* Splash() const { return splash_; }

private:
    // The main window takes the splash window's place.
    void remplacerSplash();
    void creerFenetre();
    // The first-run wizard, modal, over the main window.
    void lancerAssistant();
    // The profile's database opened for the main window: false, the error shown, when it cannot be.
    bool connecterProfil(const DemarrageRegles::BaseProfil& db);
    // The main window's title, profile button, views and counts for the open profile.
    void montrerProfil(const DemarrageRegles::BaseProfil& db);
    // The main window without its commands after the profile's database did not open.
    void sansBase(const DemarrageRegles::BaseProfil& db);
    // The main window's title and profile button for the active profile, whether its database opened or not.
    void nommerProfil(const DemarrageRegles::BaseProfil& db);
    // The main window read a list while the profile's server had not answered: the profile is connected
    // and shown whole.
    void baseRetrouvee();
    // The one place where the windows register their openers: those of the films, of the program's
    // upkeep (preferences, scripts, backup, version) and of the collection's data (print, publish, import,
    // export).
    void enregistrerFenetres();
    void enregistrerFenetresFilms();
    void enregistrerFenetresEntretien();
    void enregistrerFenetresDonnees();
    // What the version windows work with, over the main window's version fields.
    ServicesVersion servicesVersion();
    void appliquerSiteEditeur();

    Options options_;
    std::pair<QUrl, QUrl> sitesIntegres_{options_.identite.siteAnglais, options_.identite.siteFrancais};
    // What holds for every window, installed before any exists and undone after the last: the scale, the
    // style, the screen fitting, the accessibility interfaces and Return.
    PolitiquesApplication politiques_;
    ReglagesPreferences reglages_;
    RapportErreursFonctions erreurs_;
    RegistreFenetres fenetres_;
    ContexteFenetre contexte_; // what every window opened through the registry is handed
    AccesReseau reseau_;
    std::unique_ptr<RequetesScript> requetesScripts_; // the search scripts' requests, for the run
    QPointer<Window1> fenetre_;
    // The main window's source list as the mobile window's search chooser reads it.
    SourceListeFenetre sourcesMobile_{[this] { return fenetre_.data(); }};
    QPointer<WAbout> splash_;
    // The active profile's base could not be reached for now (its server away, its file locked, its tables
    // not made yet): the main window waits for a read that works.
    bool baseAttendue_ = false;
    // Qt's own texts in the interface language, for as long as the program runs.
    std::unique_ptr<QTranslator> traductionsQt_;
};
