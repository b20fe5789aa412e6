#include "app/gui/App.h"

#include "app/AppTextes.h"
#include "app/FileTypes.h"
#include "app/TraductionsQt.h"
#include "app/gui/WAPropos.h"
#include "controls/gui/AjustementEcran.h"
#include "core/AdresseWeb.h"
#include "core/Commun.h"
#include "core/Corbeille.h"
#include "core/TexteMenu.h"
#include "core/gui/AlertBox.h"
#include "core/gui/MErreurs.h"
#include "core/gui/OuvrirFichiers.h"
#include "core/lsCommuns.h"
#include "core/lsRechercheInternet.h"
#include "db/SQLiteNatif.h"
#include "db/mrtDBNotifier.h"
#include "db/mrtDBSearch.h"
#include "db/mrtDatabase.h"
#include "filmlist/FilmListPreferences.h"
#include "mainwindow/FichierPositions.h"
#include "mainwindow/VuesFixes.h"
#include "prefs/MPref2.h"
#include "prefs/MPref2Textes.h"
#include "prefs/MagasinPreferences.h"
#include "reseau/ControleAdresses.h"
#include "reseau/TransfertHttp.h"
#include "scripts/EnvListe.h"
#include "setupwizard/gui/WPrefs_Assistant.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>
#include <utility>

namespace {

// Alerts of the database layer (schema upgrade, in-place backup) go to the program's dialogs.
class NotificateurBase : public mrtDBNotifier {
public:
    explicit NotificateurBase(std::function<void(qint64, const QString&, const QString&)> erreur)
        : erreur_(std::move(erreur)) {}
    void Alert(const QString& message) override { Commun::AlertBox(message); }
    void Error(qint64 code, const QString& title, const QString& detail) override {
        erreur_(code, title, detail);
    }

private:
    std::function<void(qint64, const QString&, const QString&)> erreur_;
};

// The database settings of a profile; the empty name is the active profile.
DemarrageRegles::BaseProfil baseDuProfil(const QString& profil = QString()) {
    auto valeur = [&profil](const char* cle) {
        return MPref2::PreferencesGetProfilValue(QString::fromLatin1(cle), profil).toString();
    };
    return {valeur("database/type"), valeur("database/filename"), valeur("database/emplacement"),
            valeur("database/host"), valeur("database/base")};
}

// The options a caller left empty, filled with the program's dialogs and the desktop's handler.
App::Options completer(App::Options o) {
    if (!o.afficherInformation) {
        // A caller that shows errors its own way gets the notices there, as before they had a kind.
        if (o.afficherErreur)
            o.afficherInformation = [erreur = o.afficherErreur](const QString& titre, const QString& detail) {
                erreur(0, titre, detail);
            };
        else
            o.afficherInformation = &MErreurs::AfficherInformation;
    }
    if (!o.afficherErreur)
        o.afficherErreur = &MErreurs::AfficherErreur;
    if (!o.alerte)
        o.alerte = [](const QString& message, QWidget* parent) { Commun::AlertBox(message, parent); };
    if (!o.ouvrirUrl) {
        // With no browser to take the address, the command says so rather than do nothing.
        o.ouvrirUrl = [alerte = o.alerte](const QUrl& url) {
            if (!QDesktopServices::openUrl(url))
                alerte(url.isLocalFile()
                           ? Commun::LibelleDynamique(Commun::kLienNonOuvert(), url.toLocalFile())
                           : AppTextes::kAdresseNonOuverte().arg(url.toDisplayString()),
                       QApplication::activeWindow());
        };
    }
    return o;
}

} // namespace

App::App(VersionApp v) : App(std::move(v), Options()) {}

App::App(VersionApp v, Options options)
    : version(std::move(v)), options_(completer(std::move(options))), politiques_(options_.zoneDisponible),
      erreurs_(
          options_.afficherErreur,
          // The windows share this reporter: an alert goes over the one in front, which raised it.
          [this](const QString& message) {
              QWidget* devant = Commun::FenetreDevant();
              options_.alerte(message, devant ? devant : fenetre_.data());
          },
          options_.afficherInformation) {
    // The preferences module keeps this for the rest of the process.
    static CreateurBasesProfils bases;
    MPref2::Services services;
    services.secrets = options_.secrets;
    services.bases = &bases;
    // Copies: the module may outlive this object.
    services.rapportErreur = options_.afficherErreur;
    services.rapportInformation = options_.afficherInformation;
    services.alerte = [alerte = options_.alerte](const QString& message) { alerte(message, nullptr); };
    services.emplacements = options_.emplacements;
    MPref2::InstallServices(std::move(services));
}

App::~App() {
    delete fenetre_.data();
    delete splash_.data();
}

bool App::Event_Open() {
    if (!traductionsQt_) {
        traductionsQt_ = TraductionsQt(Localisation::LangueSysteme());
        if (traductionsQt_)
            QCoreApplication::installTranslator(traductionsQt_.get());
    }
    // Every window's icon, for a desktop that does not look it up through the menu entry.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/desktop/marovinta.svg")));
    splash_ = new WAbout(version, options_.identite.LigneCopyright());
    splash_->AfficherMaintenant();
    LancementAbout = true;

    Commun::gPreferencesIncorrectes = false;
    const QString arret = MPref2::PreferencesInit();
    if (!arret.isEmpty()) {
        options_.alerte(arret, nullptr);
        return false;
    }

    MPrefsListe::PrefsListeInit();
    const bool lu = MPrefsListe::PrefsListeRead();
    if (!lu || !MPrefsListe::PrefsListeSettingExists(MPrefsListe::PrefsListeGetDefautSettingName())) {
        MPrefsListe::PrefsListeCreateSetting(MPrefsListe::kNomDefaut());
        MPrefsListe::PrefsListeSetDefautSettingName(MPrefsListe::kNomDefaut());
        MPrefsListe::PrefsListeWrite();
    }

    Commun::currentDB =
        std::make_shared<mrtDatabase>(std::make_shared<NotificateurBase>(options_.afficherErreur));
    Commun::currentDB->SetMySQLTimeouts(options_.delaisMySQL);
    reseau_.FileCache().Vider();

    creerFenetre();
    fenetre_->Event_Open();
    return true;
}

void App::creerFenetre() {
    Window1::Services s;
    s.versionCourte = version.courte;
    s.versionBeta = version.EstBeta();
    s.AffectePreferences = [this](bool atLaunch) { AffectePreferences(atLaunch); };
    s.BaseRetrouvee = [this] { baseRetrouvee(); };
    // Asked once: a later opening of the main window does not ask again.
    s.PremierFilmDemande = [] { return std::exchange(MPref2::Etat().AssistantAjouterFilm, false); };
    auto fichier = std::make_shared<FichierPositions>(MPref2::PreferencesGetPreferencesFolder(),
                                                      options_.afficherErreur);
    auto zone = options_.zoneDisponible;
    s.ZoneDisponible = zone;
    s.LirePositionFenetres = [fichier, zone] {
        PositionsFenetres p = PositionsFenetres::DepuisGlobals();
        QList<QRect> zones = zone ? QList<QRect>{zone()} : AjustementEcran::ZonesDesEcrans();
        if (zones.isEmpty())
            zones << QRect(0, 0, 1920, 1080);
        fichier->Lire(p, zones);
        p.VersGlobals();
    };
    s.EcrirePositionFenetres = [fichier, this] {
        fichier->Ecrire(PositionsFenetres::DepuisGlobals(), version.TexteFichier());
    };
    s.Maintenant = options_.maintenant;
    s.OuvrirUrl = options_.ouvrirUrl;
    s.OuvrirMedia = [this](const QString& type, const QString& chemin) {
        // The program's opener tells a link that nothing opened.
        Commun::OpenMediaFile(type, chemin, fenetre_, [this](const QUrl& url) {
            options_.ouvrirUrl(url);
            return true;
        });
    };
    s.MoveToTrash = [](const QString& chemin) { return Commun::MoveToTrash(QFileInfo(chemin)); };
    s.siteFrancais = options_.identite.siteFrancais.toString(QUrl::StripTrailingSlash);
    s.siteAnglais = options_.identite.siteAnglais.toString(QUrl::StripTrailingSlash);
    enregistrerFenetres();
    fenetre_ = new Window1(std::move(s), reglages_, erreurs_, fenetres_);
}

void App::remplacerSplash() {
    fenetre_->show();
    if (splash_)
        splash_->Fermer();
    splash_ = nullptr;
}

void App::appliquerSiteEditeur() {
    // One that is not an http or https address leaves the built-in ones.
    const QUrl site(reglages_.ValeurGlobale(IdentiteProjet::kCleSite).toString().trimmed(), QUrl::StrictMode);
    const bool regle = AdresseWeb::Permise(site);
    options_.identite.siteAnglais = regle ? site : sitesIntegres_.first;
    options_.identite.siteFrancais = regle ? site : sitesIntegres_.second;
    if (fenetre_)
        fenetre_->DefinirSitesEditeur(options_.identite.siteAnglais.toString(QUrl::StripTrailingSlash),
                                      options_.identite.siteFrancais.toString(QUrl::StripTrailingSlash));
}

void App::AffectePreferences(bool atLaunch) {
    // The profile may change: what the main window still writes goes to the base it began in.
    if (fenetre_)
        fenetre_->FinirEcriture();
    baseAttendue_ = false;
    if (MPref2::PreferencesRead()) {
        // The network layer's global settings, once the file is read.
        ControleAdresses::PermettreBoucle(
            MPref2::PreferencesGetGlobalValue(ControleAdresses::kCleBouclePermise).toBool());
        TransfertHttp::DefinirDelaiTotal(
            MPref2::PreferencesGetGlobalValue(TransfertHttp::kCleDelaiTotal).toInt());
        appliquerSiteEditeur();
        if (atLaunch) {
            // What backups killed midway left: in the backup folder and in every folder a copy was being
            // made in, whatever made it. An empty path would be the working folder.
            const QString sauvegardes =
                MPref2::PreferencesGetGlobalValue(QStringLiteral("repertoire_sauvegarde")).toString();
            SQLiteNatif::NettoyerCopiesNotees(
                sauvegardes.isEmpty() ? QStringList() : QStringList{QDir::fromNativeSeparators(sauvegardes)});
            VerifierSandbox();
        }
        InitialiserFenetrePrincipale();
        return;
    }
    if (LancementAbout) {
        remplacerSplash();
        LancementAbout = false;
    }
    lancerAssistant();
    fenetre_->VersionAffiche = false;
    if (MPref2::Etat().AssistantConfigurationOK) {
        InitialiserFenetrePrincipale();
        return;
    }
    options_.alerte(AppTextes::kPasDeProfil(), fenetre_);
    fenetre_->setWindowTitle(fenetre_->windowTitle() + u' ' + AppTextes::kPasDeProfilTitre());
    fenetre_->PBSelectionProfil()->setText(QString());
    Commun::gPreferencesIncorrectes = true;
    fenetre_->ActiverCommandes(false);
}

void App::lancerAssistant() {
    if (options_.assistant) {
        options_.assistant(fenetre_);
        return;
    }
    WPrefs_Assistant::Services s;
    s.ChoisirBase = [](QWidget* parent) {
        return QFileDialog::getOpenFileName(parent, MPref2::kOuvrirUneBase(), QString(),
                                            FileTypes::Data().FiltreDialogue());
    };
    s.RestaurerBase = [](const QString& source, const QString& base, QString& message) {
        qint64 code = 0;
        return mrtDatabase::RestoreSQLiteDatabase(source, base, code, message);
    };
    s.OuvrirUrl = options_.ouvrirUrl;
    s.pageForum = options_.identite.PageForum();
    s.pageSupport = options_.identite.PageSupport();
    s.magasin = &MagasinProgramme();
    WPrefs_Assistant assistant(std::move(s), fenetre_);
    assistant.exec();
}

void App::VerifierSandbox() {
    if (MPref2::PreferencesGetGlobalValue(QStringLiteral("migration_interne_ok")).toBool())
        return;
    const QStringList profils = MPref2::PreferencesGetProfilList();
    const bool aMigrer = std::any_of(profils.begin(), profils.end(), [](const QString& profil) {
        return DemarrageRegles::BaseExterneAMigrer(baseDuProfil(profil));
    });
    DemandeFenetre d;
    if (aMigrer && fenetre_)
        fenetres_.Ouvrir(Fenetres::kMigration, *fenetre_, d);
}

void App::InitialiserFenetrePrincipale() {
    Window1& f = *fenetre_;
    f.InitialiseLBListe();

    const DemarrageRegles::BaseProfil db = baseDuProfil();
    if (!connecterProfil(db))
        return;
    f.LBLibrarie()->selectRow(1);
    mrtDBSearch tous;
    tous.AddCriteria(QStringLiteral("Texte"), QStringLiteral("TitreVF"), QStringLiteral("N'est pas vide"),
                     QString(), QString());
    tous.SetIncludeOut(FilmListPreferences::IncludeOut(reglages_));
    tous.SetName(QStringLiteral("//Tous mes films"));
    f.LBListeMiseAJour(&tous);

    if (LancementAbout) {
        if (MPref2::PreferencesGetGlobalValue(QStringLiteral("verifier_version_scripts")).toBool() &&
            splash_) {
            splash_->AfficherProgression(lsRechercheInternet::kVerificationDesScripts());
            splash_->AfficherBarreOccupee();
            DemandeFenetre d;
            fenetres_.Ouvrir(Fenetres::kVerificationScripts, f, d);
        }
        remplacerSplash();
    }
    montrerProfil(db);
    // The reminder opens over a main window that already shows the profile: its title, button and counts.
    if (LancementAbout) {
        f.VerifierBackup();
        LancementAbout = false;
    }
}

bool App::connecterProfil(const DemarrageRegles::BaseProfil& db) {
    Window1& f = *fenetre_;
    // The last profile may be gone from the file (an older copy of it, another copy of the program): it has
    // no database to try, and is named as missing.
    const QString profil = MPref2::PreferencesGetGlobalValue(QStringLiteral("profil_defaut")).toString();
    if (!MPref2::PreferencesProfilExists(profil)) {
        Commun::currentDB->CloseDatabase();
        options_.afficherErreur(
            0, AppTextes::kProfilIntrouvable(),
            profil.isEmpty() ? AppTextes::kProfilNonChoisiDetail()
                             : Commun::LibelleDynamique(AppTextes::kProfilIntrouvableDetail(), profil));
        baseAttendue_ = false;
        sansBase(db);
        return false;
    }
    auto valeur = [](const char* cle) { return MPref2::PreferencesGetProfilValue(QString::fromLatin1(cle)); };
    const mrtDatabase::ErrorCodes resultat = Commun::currentDB->ConnectDatabase(
        db.type, db.filename, db.host, valeur("database/port").toLongLong(), db.base,
        valeur("database/user").toString(), valeur("database/password").toString(),
        valeur("database/prefix").toString());

    // An older schema that could not be upgraded leaves no error code, yet none of its films can be read.
    const bool aMettreAJour = resultat == mrtDatabase::VersionError && Commun::currentDB->errorCode() == 0;
    if (Commun::currentDB->errorCode() != 0 || aMettreAJour) {
        const DemarrageRegles::MessageErreur m =
            aMettreAJour ? DemarrageRegles::MessageBaseAMettreAJour(db)
                         : DemarrageRegles::MessageEchecConnexion(db, Commun::currentDB->connectionFault(),
                                                                  Commun::currentDB->errorCode(),
                                                                  Commun::currentDB->errorMessage());
        options_.afficherErreur(m.code, m.titre, m.detail);
        // A server that was not there may answer later, a lock be let go, the tables be made. A films table
        // that reads beside that fault (another program's, films in double, another table missing) stays as
        // it is: its error is not told again at each view.
        using Cause = mrtDatabase::ConnectionFault;
        const Cause cause = Commun::currentDB->connectionFault();
        const auto sansFilms = [] {
            Commun::currentDB->CountAll();
            return Commun::currentDB->errorCode() != 0;
        };
        baseAttendue_ =
            !aMettreAJour && (cause == Cause::ServerUnreachable || cause == Cause::ServerNotAnswering ||
                              cause == Cause::FileLocked || (cause == Cause::TablesMissing && sansFilms()));
        sansBase(db);
        return false;
    }
    if (resultat == mrtDatabase::IntegrityError) {
        if (!f.isVisible())
            f.show();
        DemandeFenetre d;
        if (!fenetres_.Ouvrir(Fenetres::kReparation, f, d)) {
            const DemarrageRegles::MessageErreur m = DemarrageRegles::MessageBaseAReparer(db);
            erreurs_.Erreur(m.code, m.titre, m.detail);
        }
    }
    return true;
}

void App::sansBase(const DemarrageRegles::BaseProfil& db) {
    // The window names the profile that did not connect, without its commands.
    Window1& f = *fenetre_;
    Commun::gPreferencesIncorrectes = true;
    f.ActiverCommandes(false);
    nommerProfil(db);
    if (LancementAbout) {
        f.SwitcherModeListe(false);
        remplacerSplash();
        LancementAbout = false;
    }
    f.MaJCompteurs();
}

void App::nommerProfil(const DemarrageRegles::BaseProfil& db) {
    const QString profil = MPref2::PreferencesGetGlobalValue(QStringLiteral("profil_defaut")).toString();
    QString titre = DemarrageRegles::TitreFenetre(version.courte, profil, db);
    fenetre_->PBSelectionProfil()->setText(Commun::TexteMenu(profil));
    if (version.EstBeta())
        titre += QStringLiteral("  ") + lsCommuns::kVersionDeDeveloppement();
    fenetre_->setWindowTitle(titre);
}

void App::montrerProfil(const DemarrageRegles::BaseProfil& db) {
    Window1& f = *fenetre_;
    nommerProfil(db);
    f.image = QPixmap();
    for (int ligne = 1; ligne <= 3; ++ligne) {
        if (mrtDBSearch* r = f.RechercheLigne(ligne))
            r->SetIncludeOut(FilmListPreferences::IncludeOut(reglages_));
    }
    auto derniers = RechercheVueFixe(4, true, Commun::currentDB->lastID);
    f.DefinirRechercheLigne(4, std::move(derniers));
    Commun::gPreferencesIncorrectes = false;
    f.ActiverCommandes(true);
    f.MaJCompteurs();
}

void App::baseRetrouvee() {
    if (!std::exchange(baseAttendue_, false) || !fenetre_)
        return;
    // Connected again as when the profile is chosen, its checks made, the latest additions counted from now.
    const DemarrageRegles::BaseProfil db = baseDuProfil();
    if (connecterProfil(db))
        montrerProfil(db);
}

void App::AfficherAPropos() {
    auto* fenetre = new WAPropos(version, options_.identite, options_.ouvrirUrl, fenetre_);
    fenetre->setAttribute(Qt::WA_DeleteOnClose);
    fenetre->setWindowModality(Qt::ApplicationModal);
    fenetre->show();
}
