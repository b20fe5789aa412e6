// The commands of the menus, the toolbar, the side buttons and the context menus: one table, one
// action each; and the main window as the host of the windows those commands open.
#include "core/Commun.h"
#include "core/RapportErreurs.h"
#include "core/lsCommuns.h"
#include "core/lsImportExport.h"
#include "core/lsMenus.h"
#include "core/lsPrincipal.h"
#include "db/mrtDBSearch.h"
#include "db/mrtDatabase.h"
#include "editor/DemandesEditeur.h"
#include "filmlist/mrtFilmListModel.h"
#include "hote/Fenetres.h"
#include "hote/TableCommandes.h"
#include "mainwindow/gui/Window1.h"
#include "preferences/DemandePreferences.h"
#include "prefs/MPref2Textes.h"
#include "sortie/DemandeSortie.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QUrl>

namespace {

constexpr int kLigneDerniersAjouts = 4;

// The toolbar's buttons and side controls, the command each one runs and the command whose shortcut does
// the same from the keyboard (its menu twin, or itself; none for a control the keyboard reaches otherwise).
// The toolbar's own commands leave the status bar's left message where their menu twins empty it.
struct BoutonCommande {
    const char* bouton;
    const char* commande;
    const char* clavier;
    bool profil = false; // acts only while a usable profile and database are in use
};
const BoutonCommande kBoutons[] = {
    {"mrtButtonAjouter", "Ajouter", "FilmsAjouter", true},
    {"mrtButtonImprimer", "FichierImprimer", "FichierImprimer", true},
    {"mrtButtonSupprimer", "Supprimer", "FilmsSortir"},
    {"mrtButtonEditer", "Editer", "Editer"},
    {"mrtButtonInternet", "Internet", "FilmsInternet"},
    {"mrtButtonJaquette", "Jaquette", "FilmsJaquette"},
    {"mrtButtonStats", "Statistiques", "FilmsStatistiques", true},
    {"mrtButtonEmprunts", "Emprunts", "FilmsEmprunts", true},
    {"mrtButtonImporter", "FichierImporter", "FichierImporter", true},
    {"mrtButton1Publier", "FichierPublier", "FichierPublier", true},
    {"mrtButtonExporter", "Exporter", "Exporter", true},
    {"mrtButton1Mobile", "Mobile", "Mobile", true},
    {"PBAddSmartSearch", "FilmsRechercher", ""},
    {"PBRemoveSmartSearch", "SupprimerRecherche", ""},
    {"CPreferences", "Preferences", ""},
    {"CPaypal", "Don", ""},
};

// The entry of the button `nom`; none for a control of no command.
const BoutonCommande* entreeDu(const QString& nom) {
    for (const BoutonCommande& b : kBoutons) {
        if (nom == QLatin1String(b.bouton))
            return &b;
    }
    return nullptr;
}

// The command whose shortcut does what the button `nom` does.
QString commandeClavier(const QString& nom) {
    const BoutonCommande* b = entreeDu(nom);
    return b ? QString::fromLatin1(b->clavier) : QString();
}

} // namespace

QString Window1::CommandeDuBouton(const QString& nom) {
    const BoutonCommande* b = entreeDu(nom);
    return b ? QString::fromLatin1(b->commande) : QString();
}

void Window1::activerBoutons(bool profilUtilisable) {
    // The buttons that do nothing without a usable database show it, to the eye and to a screen reader;
    // the others ask their command at each click.
    for (mrtButton* b : boutons_) {
        const BoutonCommande* e = entreeDu(b->objectName());
        if (e && e->profil)
            b->setEnabled(profilUtilisable);
    }
}

void Window1::creerCommandes() {
    commandes_ = new TableCommandes(&fenetres_, this);
    using R = RegleActivation;
    namespace F = Fenetres;
    const auto ajouter = [this](const char* nom, QString (*libelle)(const QString&), const char* raccourci,
                                R regle, const QString& fenetre, std::function<void()> executer) {
        Commande c;
        c.nom = QString::fromLatin1(nom);
        c.libelle = libelle;
        c.raccourci = raccourci;
        c.regle = regle;
        c.fenetre = fenetre;
        c.executer = std::move(executer);
        return commandes_->Ajouter(std::move(c));
    };
    // The menu bar's commands.
    ajouter("AideAideenligne", &lsMenus::kMenuSiteWeb, "", R::Toujours, {},
            [this] { _AideAideenligne_Action(); });
    ajouter("AideFAQ", &lsMenus::kMenuForum, "", R::Toujours, {}, [this] { _AideFAQ_Action(); });
    ajouter("AideVerifierMisesAJour", &lsMenus::kMenuVerifierMisesAJour, "", R::Toujours,
            F::kRechercheVersion, [this] { _AideVerifierMisesAJour_Action(); });
    ajouter("AideFaireUnDon", &lsMenus::kMenuFaireUnDon, "", R::Toujours, {},
            [this] { _AideFaireUnDon_Action(); });
    ajouter("AppleAbout", &lsMenus::kMenuAProposDe, "", R::Toujours, F::kAPropos, [this] {
        _AppleAbout_Action();
    })->setMenuRole(QAction::AboutRole);
    ajouter("FichierExporter", &lsMenus::kMenuExporter, "", R::Profil, F::kExporterAncien,
            [this] { _FichierExporter_Action(); });
    // The toolbar's commands without a shortcut of the menu bar's own have one: Import, Publish,
    // Statistics here, Edit, Export and Mobile below.
    ajouter("FichierImporter", &lsMenus::kMenuImporter, "Cmd+Shift+I", R::Profil, F::kImporter,
            [this] { _FichierImporter_Action(); });
    ajouter("FichierImprimer", &lsCommuns::kImprimer, "Cmd+P", R::Profil, F::kImprimer,
            [this] { _FichierImprimer_Action(); });
    ajouter("FichierMigrerLesBases", &lsPrincipal::kMigrerLesBases, "", R::Toujours, F::kMigration,
            [this] { _FichierMigrerLesBases_Action(); });
    ajouter("FichierPublier", &lsMenus::kMenuPublier, "Cmd+Shift+P", R::Profil, F::kPublier,
            [this] { _FichierPublier_Action(); });
    ajouter("FichierSauvegarder", &lsMenus::kMenuSauvegarder, "", R::Toujours, F::kSauvegarde,
            [this] { _FichierSauvegarder_Action(); });
    ajouter("FilePreferences", &lsMenus::kMenuPreferences, "", R::Toujours, F::kPreferences, [this] {
        _FilePreferences_Action();
    })->setMenuRole(QAction::PreferencesRole);
    // The standard quit follows a false result: closing the main window.
    ajouter("FileQuit", &lsMenus::kMenuQuitter, "Cmd+Q", R::Toujours, {}, [this] {
        if (!_FileQuit_Action())
            close();
    })->setMenuRole(QAction::QuitRole);
    ajouter("FilmsAjouter", &lsMenus::kMenuAjouter, "Cmd+N", R::Profil, F::kEditeurFilm,
            [this] { _FilmsAjouter_Action(); });
    ajouter("FilmsEmprunts", &lsMenus::kMenuEmprunts, "Cmd+E", R::Profil, F::kEmprunts,
            [this] { _FilmsEmprunts_Action(); });
    ajouter("FilmsInternet", &lsMenus::kMenuInternet, "Cmd+I", R::Selection, F::kRechercheInternet,
            [this] { _FilmsInternet_Action(); });
    ajouter("FilmsJaquette", &lsMenus::kMenuJaquette, "Cmd+J", R::Selection, F::kJaquette,
            [this] { _FilmsJaquette_Action(); });
    ajouter("FilmsMAJLiens", &lsMenus::kMenuMAJLiens, "Cmd+L", R::Toujours, F::kMAJLiens,
            [this] { _FilmsMAJLiens_Action(); });
    ajouter("FilmsRechercher", &lsMenus::kMenuRecherche, "Cmd+F", R::Profil, F::kRechercheAvancee,
            [this] { _FilmsRechercher_Action(); });
    ajouter("FilmsRenommerEmprunteur", &lsMenus::kMenuRenommerUnEmprunteur, "", R::Profil,
            F::kRenommerEmprunteur, [this] { _FilmsRenommerEmprunteur_Action(); });
    ajouter("FilmsSortir", &lsMenus::kMenuSortir, "Cmd+-", R::Selection, F::kSortieFilms,
            [this] { _FilmsSortir_Action(); });
    ajouter("FilmsStatistiques", &lsMenus::kMenuStatistiques, "Cmd+Shift+S", R::Profil, F::kStatistiques,
            [this] { _FilmsStatistiques_Action(); });
    ajouter("FilmsVoirlefilm", &lsMenus::kMenuVoirLeFilm, "Cmd+M", R::Media, {},
            [this] { _FilmsVoirlefilm_Action(); });
    ajouter("FilmsVoirlabandeannonce", &lsMenus::kMenuVoirLaBA, "Cmd+T", R::BandeAnnonce, {},
            [this] { _FilmsVoirlabandeannonce_Action(); });
    // The edit-mode items belong to the film editor: enabled only while it has taken them.
    ajouter("ModeEditionFilm", &lsCommuns::kFilm, "Cmd+Shift+A", R::Preneur, {}, {});
    ajouter("ModeEditionAffiche", &lsCommuns::kAffiche, "Cmd+Shift+B", R::Preneur, {}, {});
    ajouter("ModeEditionInformationSupport", &lsPrincipal::kInformationsSupport, "Cmd+Shift+C", R::Preneur,
            {}, {});
    ajouter("ModeEditionEntreeSortie", &lsImportExport::kEntreeSortie, "Cmd+Shift+D", R::Preneur, {}, {});

    // The toolbar's own commands.
    {
        Commande c;
        c.nom = QStringLiteral("Editer");
        // The key that edits the current item in the desktop's lists.
        c.raccourci = "F2";
        c.regle = R::Selection;
        c.condition = [this](const EtatCommandes& e) {
            return disponible(e.selection == 1 ? F::kEditeurFilm : F::kEditionMultiple);
        };
        c.executer = [this] {
            const int selection = NombreSelectionnes();
            if (selection == 1) {
                modifierFilm(PremierFilmSelectionne());
            } else if (selection > 1) {
                // The editor redraws the rows it has written itself, before it tells their count.
                ouvrir(F::kEditionMultiple);
            }
        };
        commandes_->Ajouter(std::move(c));
    }
    // A twin of a menu command: its text, rule and window, no shortcut, and what it does of its own.
    const auto jumeau = [this](const char* nom, const char* modele, std::function<void()> executer) {
        Commande c = *commandes_->Trouver(QString::fromLatin1(modele));
        c.nom = QString::fromLatin1(nom);
        c.raccourci = "";
        c.executer = std::move(executer);
        return commandes_->Ajouter(std::move(c));
    };
    jumeau("Ajouter", "FilmsAjouter",
           [this] { editerFilm(QStringLiteral("Ajouter"), QStringLiteral("-1")); });
    jumeau("Internet", "FilmsInternet", [this] { RechercheInternet(); });
    jumeau("Jaquette", "FilmsJaquette", [this] { ouvrir(F::kJaquette); });
    jumeau("Statistiques", "FilmsStatistiques", [this] { ouvrir(F::kStatistiques); });
    // The counters stay as they are: only the menu's loans command writes them again.
    jumeau("Emprunts", "FilmsEmprunts", [this] { emprunts(); });
    jumeau("Supprimer", "FilmsSortir", [this] {
        DemandeFenetre d;
        d.Requete<DemandeSortie>().attendre = true;
        ouvrir(F::kSortieFilms, d);
    });
    const auto effacerPuisOuvrir = [this](const QString& fenetre) {
        return [this, fenetre] {
            StatusBar()->setLeftMessage(QString());
            ouvrir(fenetre);
        };
    };
    ajouter("Exporter", &lsMenus::kMenuExporter, "Cmd+Shift+E", R::Profil, F::kExporter,
            effacerPuisOuvrir(F::kExporter));
    ajouter("Mobile", nullptr, "Cmd+Shift+M", R::Profil, F::kMobile, effacerPuisOuvrir(F::kMobile));
    // The side controls' own commands: their donation pages are not the Help menu's.
    jumeau("Preferences", "FilePreferences", [this] { ouvrir(F::kPreferences); });
    jumeau("Don", "AideFaireUnDon", [this] {
        const bool anglais = Commun::LangueAnglaise();
        if (services_.OuvrirUrl)
            services_.OuvrirUrl(
                PageSite(anglais, anglais ? QStringLiteral("/donation.php") : QStringLiteral("/don.php")));
    });
    {
        // Only a saved search's row can be deleted.
        Commande c;
        c.nom = QStringLiteral("SupprimerRecherche");
        c.libelle = &lsPrincipal::kSupprimerCetteRecherche;
        c.regle = R::Profil;
        c.condition = [this](const EtatCommandes&) {
            if (!lbLibrarie_ || !lbLibrarie_->selectionModel())
                return false;
            const QModelIndexList choisie = lbLibrarie_->selectionModel()->selectedRows();
            return !choisie.isEmpty() && choisie.first().row() > indiceRecherche;
        };
        c.executer = [this] { SupprimerSmartSearch(); };
        commandes_->Ajouter(std::move(c));
    }
    // The film list's context menu's own commands.
    ajouter("ExporterSelection", &lsMenus::kMenuExporter, "", R::Selection, F::kExporterSelection,
            [this] { ouvrir(F::kExporterSelection); });
    ajouter("ImprimerSelection", &lsCommuns::kImprimer, "", R::Selection, F::kImprimerSelection,
            [this] { imprimerSelection(); });
    ajouter("EditionMultiple", nullptr, "", R::Selection, F::kEditionMultiple,
            [this] { ouvrir(F::kEditionMultiple); });
    ajouter("ModifierColonnes", nullptr, "", R::Toujours, F::kPreferences, [this] {
        DemandeFenetre d;
        d.Requete<DemandePreferences>().page = Fenetres::kPagePreferencesColonnes;
        ouvrir(F::kPreferences, d);
    });
}

// --- Host of the other windows ---------------------------------------------------------------------

bool Window1::disponible(const QString& fenetre) const {
    return fenetres_.Disponible(fenetre);
}

bool Window1::OuvrirFenetre(const QString& nom, DemandeFenetre& demande) {
    // A window reads the films as the last command left them: the list's setters write what they have left
    // first, or an editor would read a film before its write and save it back as it was.
    FinirEcriture();
    return fenetres_.Ouvrir(nom, *this, demande);
}

void Window1::ouvrir(const QString& fenetre, DemandeFenetre& demande) {
    OuvrirFenetre(fenetre, demande);
}

void Window1::ouvrir(const QString& fenetre) {
    DemandeFenetre d;
    OuvrirFenetre(fenetre, d);
}

bool Window1::editerFilm(const QString& action, const QString& id) {
    DemandeFenetre d;
    d.Requete<DemandeEditeur>() = {action, id};
    ouvrir(Fenetres::kEditeurFilm, d);
    return d.Requete<DemandeEditeur>().enregistre;
}

void Window1::modifierFilm(qint64 id) {
    // A film the editor saved may have left a view that picks films by their fields, the quick search's
    // or, taken out, one that leaves out such films.
    const bool enregistre = editerFilm(QStringLiteral("Modifier"), QString::number(id));
    if (enregistre)
        RetirerSortisDeLaVue({id});
    // A save has counted the films already.
    mettreAJourFilms(FilmsSelectionnes(), !enregistre);
}

QList<qint64> Window1::FilmsSelectionnes() const {
    QList<int> lignes = lignesChoisies();
    QList<qint64> ids;
    ids.reserve(lignes.size());
    for (int ligne : lignes)
        ids << modeleListe_->FilmID(ligne);
    return ids;
}

const mrtDBSearch* Window1::RechercheCourante() const {
    const QModelIndexList choisie = lbLibrarie_->selectionModel()->selectedRows();
    return choisie.isEmpty() ? nullptr : RechercheLigne(choisie.first().row());
}

bool Window1::RafraichirListe() {
    return LBListeMiseAJour(RechercheCourante());
}

int Window1::LigneFilm(qint64 id) {
    return modeleListe_->RowOfFilm(id);
}

void Window1::AfficherDerniersAjouts() {
    lbLibrarie_->selectRow(kLigneDerniersAjouts);
    lbListe_->setFocus();
    efRechercheListe_->clear();
    LBListeMiseAJour(RechercheLigne(kLigneDerniersAjouts));
}

void Window1::MessageBarreEtat(const QString& message) {
    statusBar_->setLeftMessage(message);
}

// --- Menu commands ---------------------------------------------------------------------------------

QUrl Window1::PageSite(bool anglais, const QString& chemin) const {
    return QUrl((anglais ? services_.siteAnglais : services_.siteFrancais) + chemin);
}

bool Window1::_AideAideenligne_Action() {
    if (services_.OuvrirUrl)
        services_.OuvrirUrl(PageSite(Commun::LangueAnglaise(), QString()));
    return false;
}

bool Window1::_AideFAQ_Action() {
    if (services_.OuvrirUrl)
        services_.OuvrirUrl(PageSite(!Commun::LangueFrancaise(), QStringLiteral("/forums/")));
    return false;
}

bool Window1::_AideFaireUnDon_Action() {
    const bool anglais = Commun::LangueAnglaise();
    if (services_.OuvrirUrl)
        services_.OuvrirUrl(PageSite(anglais, anglais ? QStringLiteral("/make-a-donation/")
                                                      : QStringLiteral("/faire-un-don/")));
    return false;
}

bool Window1::_AideVerifierMisesAJour_Action() {
    ouvrir(Fenetres::kRechercheVersion);
    if (VersionAffiche)
        ouvrir(Fenetres::kNouvelleVersion);
    return false;
}

bool Window1::_FichierExporter_Action() {
    StatusBar()->setLeftMessage(QString());
    ouvrir(Fenetres::kExporterAncien);
    return false;
}

bool Window1::_FichierImporter_Action() {
    StatusBar()->setLeftMessage(QString());
    ouvrir(Fenetres::kImporter);
    return false;
}

bool Window1::_FichierImprimer_Action() {
    enregistrerReglagesListe();
    ouvrir(Fenetres::kImprimer);
    return false;
}

bool Window1::_FichierMigrerLesBases_Action() {
    ouvrir(Fenetres::kMigration);
    return false;
}

bool Window1::_FichierPublier_Action() {
    StatusBar()->setLeftMessage(QString());
    ouvrir(Fenetres::kPublier);
    return false;
}

bool Window1::_FichierSauvegarder_Action() {
    ouvrir(Fenetres::kSauvegarde);
    return true;
}

bool Window1::_FilmsAjouter_Action() {
    StatusBar()->setLeftMessage(QString());
    editerFilm(QStringLiteral("Ajouter"), QStringLiteral("-1"));
    return false;
}

void Window1::emprunts() {
    // Its Print button asks for the print of the current loans itself once it has closed.
    ouvrir(Fenetres::kEmprunts);
}

bool Window1::_FilmsEmprunts_Action() {
    StatusBar()->setLeftMessage(QString());
    emprunts();
    SwitcherModeListe(true);
    return false;
}

bool Window1::_FilmsInternet_Action() {
    StatusBar()->setLeftMessage(QString());
    RechercheInternet();
    return false;
}

bool Window1::_FilmsJaquette_Action() {
    StatusBar()->setLeftMessage(QString());
    ouvrir(Fenetres::kJaquette);
    return false;
}

bool Window1::_FilmsMAJLiens_Action() {
    ouvrir(Fenetres::kMAJLiens);
    return false;
}

bool Window1::_FilmsRechercher_Action() {
    AjouterSmartSearch();
    return false;
}

bool Window1::_FilmsRenommerEmprunteur_Action() {
    StatusBar()->setLeftMessage(QString());
    ouvrir(Fenetres::kRenommerEmprunteur);
    return true;
}

bool Window1::_FilmsSortir_Action() {
    DemandeFenetre d;
    d.Requete<DemandeSortie>().attendre = false;
    ouvrir(Fenetres::kSortieFilms, d);
    return false;
}

bool Window1::_FilmsStatistiques_Action() {
    StatusBar()->setLeftMessage(QString());
    ouvrir(Fenetres::kStatistiques);
    return false;
}

namespace {

// The film's link of kind `champType`/`champChemin`; a film that cannot be read is reported.
void ouvrirLien(const Window1::Services& s, RapportErreurs& erreurs, qint64 id, const char* champType,
                const char* champChemin) {
    if (id < 0 || !Commun::currentDB)
        return;
    const auto film = Commun::currentDB->ReadID(QString::number(id), false);
    if (Commun::currentDB->errorCode() != 0 || !film) {
        erreurs.Erreur(Commun::currentDB->errorCode(), lsCommuns::kFichierIntrouvable(),
                       Commun::currentDB->errorMessage());
        return;
    }
    if (s.OuvrirMedia)
        s.OuvrirMedia(film->GetValue(QLatin1String(champType)).toString(),
                      film->GetValue(QLatin1String(champChemin)).toString());
}

} // namespace

bool Window1::_FilmsVoirlabandeannonce_Action() {
    ouvrirLien(services_, erreurs_, PremierFilmSelectionne(), "BAType", "BAChemin");
    return false;
}

bool Window1::_FilmsVoirlefilm_Action() {
    ouvrirLien(services_, erreurs_, PremierFilmSelectionne(), "MediaType", "MediaChemin");
    return false;
}

void Window1::BoutonOutil_Action(const QString& nom) {
    // Its command runs only when it can act in the state of the moment; otherwise the click does nothing.
    const QString commande = CommandeDuBouton(nom);
    if (!commande.isEmpty()) {
        Event_EnableMenuItems();
        commandes_->Executer(commande);
    }
}

void Window1::lierBoutons() {
    // Each click of a toolbar button asks its command; the buttons that need the database are disabled
    // while there is none (activerBoutons). The saved-search buttons are enabled with their commands.
    for (mrtButton* b : boutons_) {
        const QString nom = b->objectName();
        connect(b, &mrtButton::Action, this, [this, nom] { BoutonOutil_Action(nom); });
        // The shortcut that does the same shows in the tooltip; a screen reader reads the command's name.
        QAction* clavier = commandes_->Action(commandeClavier(nom));
        if (!clavier || clavier->shortcut().isEmpty())
            continue;
        // A command that no menu holds takes its shortcut from the window.
        if (!ItemMenu(clavier->objectName()))
            addAction(clavier);
        const QString libelle = b->toolTip();
        b->setToolTip(
            QStringLiteral("%1 (%2)").arg(libelle, clavier->shortcut().toString(QKeySequence::NativeText)));
        b->setAccessibleName(libelle);
    }
    for (QPushButton* b : {pbAddSmartSearch_, pbRemoveSmartSearch_}) {
        QAction* action = commandes_->Action(CommandeDuBouton(b->objectName()));
        b->setEnabled(action->isEnabled());
        connect(action, &QAction::changed, b, [b, action] { b->setEnabled(action->isEnabled()); });
        connect(b, &QPushButton::clicked, action, &QAction::trigger);
    }
}
