#pragma once

#include "controls/gui/imSplitter.h"
#include "controls/gui/mrtButton.h"
#include "controls/gui/mrtStatusBar.h"
#include "db/mrtDBDisplay.h"
#include "db/mrtDatabase.h"
#include "hote/HotePrincipal.h"

#include <QImage>
#include <QMainWindow>
#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

struct ActionsPageDetail;
class ColonnesReglables;
class DispositionPrincipale;
class EcritureChamps;
class QFrame;
class QLabel;
class QLineEdit;
class RapportErreurs;
class RegistreFenetres;
class ReglagesProfil;
class TableCommandes;
struct DemandeFenetre;
class QPushButton;
class mrtDBSearch;
class mrtFilmListModel;
class mrtFilmListDelegate;
class mrtDBRecord;
struct BaseProfilCible;
struct EntreeMenuListe;
class QTableView;
class QTableWidget;
class SegmentsOrientation;
class QAction;
class QMenu;
class VueDetail;
class mrtDBRecord;
class QUrl;

// The main window of the catalogue: source list, film list, detail view, toolbar, quick search and
// status bar. It is the host of every window that shows or changes films (HotePrincipal): those
// windows are opened through the registry of openers it is given, and its commands come from one
// table shared by the menu bar, the toolbar, the side buttons and the context menus.
class Window1 : public QMainWindow, public HotePrincipal {
    Q_OBJECT
public:
    // What the window asks of the program besides the preferences, the error reports and the
    // windows' openers. Every member may be left empty.
    struct Services {
        QString versionCourte = QStringLiteral(MRT_VERSION);
        bool versionBeta = false;
        // The preferences read again and applied (a profile switch, or the start-up).
        std::function<void(bool atLaunch)> AffectePreferences;
        // A list was read while the profile's database was not connected.
        std::function<void()> BaseRetrouvee;
        std::function<bool()> PremierFilmDemande; // the setup wizard asked for a first film
        std::function<void()> LirePositionFenetres;
        std::function<void()> EcrirePositionFenetres;
        std::function<QRect()> ZoneDisponible; // the main screen's available area
        std::function<QDateTime()> Maintenant;
        // An http(s) address in the browser; a media link ("URL", "Fichier", "Dossier") opened.
        std::function<void(const QUrl&)> OuvrirUrl;
        std::function<void(const QString& type, const QString& chemin)> OuvrirMedia;
        // Moves a file to the Trash: 0 done, anything else refused (none: refused).
        std::function<int(const QString& chemin)> MoveToTrash;
        // A new, unconnected database object for copies and moves (none: the program's own).
        std::function<std::unique_ptr<mrtDatabase>()> NouvelleBase;
        // The maker's web sites (base addresses without a trailing "/").
        QString siteFrancais;
        QString siteAnglais;
    };

    Window1(Services services, ReglagesProfil& reglages, RapportErreurs& erreurs,
            const RegistreFenetres& fenetres, QWidget* parent = nullptr);
    ~Window1() override;

    // --- Host of the other windows ---------------------------------------------------------------
    // The parent of the windows opened over it. Shown, it makes its detail view first: the view's making
    // replaces the window's native window, and a window opened before would stay transient for the
    // native window that went (not kept above, not blocking it).
    QWidget* FenetreHote() override;
    TableCommandes* Commandes() override { return commandes_; }
    bool OuvrirFenetre(const QString& nom, DemandeFenetre& demande) override;
    bool FenetreDisponible(const QString& nom) const override { return disponible(nom); }
    QList<qint64> FilmsSelectionnes() const override;
    const mrtDBSearch* RechercheCourante() const override;
    bool RafraichirListe() override;
    bool RetirerSortisDeLaVue(const QList<qint64>& ids, bool supprimes = false) override;
    int LigneFilm(qint64 id) override;
    QString TitreFilm(qint64 id) override;
    void AfficherDerniersAjouts() override;
    void MessageBarreEtat(const QString& message) override;

    // --- Properties ---------------------------------------------------------------------------
    bool bBandeAnnonce = false;
    bool bMedia = false;
    QStringList ChampsModeListe;
    int currentLibrairieIndex = 0;
    QPixmap image;
    int indiceDerniereRecherche = 0;
    int indiceRecherche = 0;
    int lastH = 0;
    QString sensVue = QStringLiteral("Horizontal");
    bool VersionAffiche = false;
    QString VersionDisponible;
    QString VersionInfoHTML;
    QString ZoneRechercheListe;

    // --- Controls -----------------------------------------------------------------------------
    QFrame* Rectangle1() const { return rectangle1_; }
    QLabel* CPaypal() const { return cPaypal_; }
    QLabel* CPreferences() const { return cPreferences_; }
    mrtStatusBar* StatusBar() const { return statusBar_; }
    QTimer* Timer1() const { return timer1_; }
    SegmentsOrientation* SCOrientation() const { return scOrientation_; }
    QTableView* LBListe() const { return lbListe_; }
    imSplitter* imSplitterV() const { return imSplitterV_; }
    imSplitter* imSplitterH() const { return imSplitterH_; }
    QWidget* HTMLViewerDetail() const { return htmlViewerDetail_; }
    QTableWidget* LBLibrarie() const { return lbLibrarie_; }
    QPushButton* PBSelectionProfil() const { return pbSelectionProfil_; }
    QWidget* CZoneRecherche() const { return cZoneRecherche_; }
    QLabel* CSelectionRecherche() const { return cSelectionRecherche_; }
    QLabel* CEffacerRecherche() const { return cEffacerRecherche_; }
    QLineEdit* EFRechercheListe() const { return efRechercheListe_; }
    QWidget* CSmartSearch() const { return cSmartSearch_; }
    QPushButton* PBRemoveSmartSearch() const { return pbRemoveSmartSearch_; }
    QPushButton* PBAddSmartSearch() const { return pbAddSmartSearch_; }
    mrtButton* mrtButtonAjouter() const { return boutons_[0]; }
    mrtButton* mrtButtonImprimer() const { return boutons_[1]; }
    mrtButton* mrtButtonSupprimer() const { return boutons_[2]; }
    mrtButton* mrtButtonEditer() const { return boutons_[3]; }
    mrtButton* mrtButtonInternet() const { return boutons_[4]; }
    mrtButton* mrtButtonJaquette() const { return boutons_[5]; }
    mrtButton* mrtButtonStats() const { return boutons_[6]; }
    mrtButton* mrtButtonEmprunts() const { return boutons_[7]; }
    mrtButton* mrtButtonImporter() const { return boutons_[8]; }
    mrtButton* mrtButton1Publier() const { return boutons_[9]; }
    mrtButton* mrtButtonExporter() const { return boutons_[10]; }
    mrtButton* mrtButton1Mobile() const { return boutons_[11]; }
    // The window's content area, in whose coordinates the form places the controls, and its layout.
    QWidget* Contenu() const { return contenu_; }
    DispositionPrincipale* Disposition() const { return disposition_; }
    // The film list's model (one column and no row until the list is built).
    mrtFilmListModel* ModeleListe() const { return modeleListe_; }

    // --- Opening and closing ------------------------------------------------------------------
    // The opening: places the window, runs the start-up of the active profile, applies the list
    // orientation, the quick search's hint and full screen, opens the start-up's backup reminder over the
    // window so made, then starts the version check timer and makes the first-film request.
    void Event_Open();
    // Saves the positions and the list settings; false: the close goes ahead.
    bool Event_CancelClose(bool appQuitting);
    void StatusBar_Open();

    // --- Orientation and panes ----------------------------------------------------------------
    void SwitcherOrientation(const QString& orientation);
    void SCOrientation_Action(int item);
    void imSplitterV_Open();
    void imSplitterH_Open();
    void imSplitterV_MouseUp(int x, int y);
    void imSplitterH_MouseUp(int x, int y);
    void Event_Resizing();
    void Event_Resized();
    void Event_Maximize();

    // --- Operations of the start-up -----------------------------------------------------------
    // Backup reminder: offers the backup window when a backup is due (asked during the opening, at its end).
    void VerifierBackup();
    // The search held by a row of the source list (none for a heading).
    mrtDBSearch* RechercheLigne(int ligne) const;
    void DefinirRechercheLigne(int ligne, std::shared_ptr<mrtDBSearch> recherche);
    // === Film list (Window1Liste*.cpp) ==========================================================
    // Rebuilds the film list's columns (emptied) from the default list setting and lays the panes
    // out for its orientation.
    void InitialiseLBListe();
    // Hands the list's font and column widths to the program to be kept.
    void enregistrerReglagesListe();
    // The list's column widths as its setting keeps them: in the design's units, or the setting's shares
    // until the user drags a column.
    QString largeursColonnes() const;
    // Fills the film list with the films of a search and shows the counts; false when the database
    // could not be read (the list is then empty).
    bool LBListeMiseAJour(const mrtDBSearch* search);
    // Rewrites one row from a film record (state, texts, title key); the row keeps its place.
    void LBListeMettreAJourFilm(const mrtDBRecord& record, int row) override;
    void LBListeFormatterChamps(const mrtDBRecord& record, int row);
    // Recounts the films of the database and of each view of the source list.
    void MaJCompteurs() override;
    // False: focus on the list, display mode "Liste", first selected row on top; in every case
    // the counts with the selected number in the status bar.
    void SwitcherModeListe(bool flag);
    // The selected rows' film IDs into Commun::currentDB->selectedID, top row first.
    void MemoriseSelection();
    // Reads the selected rows again, sorts, focuses the list and recounts.
    void MettreAJourSelection() override;
    // Field setters over Commun::currentDB->selectedID, written in chunks on a timer; the rows of the
    // films written are read again once every film is, and failures are reported together.
    void MarquerSelection(const QString& vu);
    void NoterSelection(const QString& note);
    void PreterSelection(const QString& emprunteur);
    // True while a setter is still writing.
    bool EcritureEnCours() const;
    // Writes now what the setters have left, in the base they began in: before the profile changes,
    // before a window opens and when the window closes.
    void FinirEcriture();
    // The maker's sites the Help menu's pages hang from, as the preferences give them.
    void DefinirSitesEditeur(const QString& anglais, const QString& francais) {
        services_.siteAnglais = anglais;
        services_.siteFrancais = francais;
    }
    void RechercheInternet();
    void SortirFilm();
    // Copies or moves the selected films into the database of another profile.
    void CopierSelection(const QString& profil);
    void DeplacerSelection(const QString& profil);
    // List events.
    void LBListe_Change();
    void LBListe_DoubleClick();
    // A contextual click: the menu at `global`, then the chosen command. True when handled.
    bool LBListe_MouseDown(const QPoint& global, bool contextuel);
    // The same menu from the keyboard, under the current row (MenuAuClavier).
    void LBListe_MenuAuClavier();
    // The context menu's entries for the current selection, and the command of a chosen entry.
    QList<EntreeMenuListe> MenuListe() const;
    void ExecuterCommandeListe(const QString& tag, const QString& texte);
    mrtFilmListDelegate* DelegueListe() const { return delegueListe_; }
    // The list changed size: relative column widths ("1*") are shared out again.
    void LBListe_Resized();

private:
    void creerListe();
    // The context menu run by `ouvrir`, then the chosen command.
    void menuListe(const std::function<QAction*(QMenu&)>& ouvrir);
    QList<int> lignesChoisies() const;
    // Tells why a filling of the list from Commun::currentDB failed.
    void signalerListeIllisible();
    // Reads the rows of films `ids` again (those the list shows), sorts, focuses the list and recounts
    // (unless `compter` is false: a save that counted them).
    void mettreAJourFilms(const QList<qint64>& ids, bool compter = true, bool detail = true);
    QString texteCompteurs() const;
    QVariant valeurReglage(const QString& cle) const;
    void definirValeurReglage(const QString& cle, const QVariant& valeur);
    void ecrireReglages();
    QVariant valeurProfil(const QString& cle, const QString& profil = QString()) const;
    mrtDisplaySettings reglagesAffichage() const;
    void definirChamp(const QStringList& champs, const QVariantList& valeurs);
    BaseProfilCible baseProfil(const QString& profil) const;
    void afficherErreur(qint64 code, const QString& titre, const QString& detail);
    void alerte(const QString& message);
    void changerReglage(const QString& nom);

    void appliquerLargeurs(const QString& largeurs);
    int largeurMinimale(int colonne) const;

    EcritureChamps* ecriture_ = nullptr;
    QList<qint64> ecrits_; // films of the setters' writes ended while another still ran
    // A lend is written or waits: the rows, read again only once every write has ended, still show its films
    // unlent.
    bool pretEnEcriture_ = false;
    bool pretEcrit_ = false;      // a write of the setters lends: a search on loans lists again once they end
    bool verrouEcriture_ = false; // a write of the setters ended on another program's lock
    QStringList champsEcrits_;    // by the setters under way: a view that picks films by one lists again
    mrtFilmListDelegate* delegueListe_ = nullptr;
    QString policeListe_;       // the font name as the setting gives it ("System" included)
    bool listeReglee_ = false;  // a list setting was loaded: there is something to store back
    QString largeursRelatives_; // the setting's widths while they hold a relative share
    // The film list's column widths in the design, and its rows, at the forms' factor.
    ColonnesReglables* colonnesListe_ = nullptr;
    // === End of the film list ====================================================================

public:
    // Enables or disables the commands that need a database.
    void ActiverCommandes(bool actives);
    bool CommandesActives() const { return commandesActives_; }

    // Timer1 fired: the automatic version request.
    void Timer1_Action();

    // --- Menu handlers --------------------------------------------------------------------------
    bool _AppleAbout_Action();
    bool _FilePreferences_Action();
    bool _FileQuit_Action();

    // ==== Detail view, menus, toolbar, source list, saved searches, profile selector, quick search ====
    // Detail view.
    VueDetail* VueHTML() const;
    void AfficherDetail() override;
    void AfficherHTML(int kind);
    // The page of a film read with its poster, with its loans and, when given, what could not be read.
    void AfficherDetailHTML(const mrtDBRecord& record, const mrtDBBorrowerList& prets,
                            const QString& avis = QString());
    // The page's actions that can be carried out now (their windows and services are there).
    ActionsPageDetail ActionsDetail() const;
    void HTMLViewerDetail_Open();
    // A request of the detail page; true when it named an action of the page.
    bool HTMLViewerDetail_CancelLoad(const QUrl& url);
    // The film ID of the list's first selected row, or -1.
    qint64 PremierFilmSelectionne() const;
    int NombreSelectionnes() const;

    // Menu bar: items by name (menus, commands and separators), binding and enabling.
    QMenuBar* MenuBar1() const;
    QAction* ItemMenu(const QString& nom) const;
    void AddMenuHandlers();
    // The enabling pass over every command of the table.
    void Event_EnableMenuItems();
    // Enables the Edit menu's items that can act on the focused control.
    void ActiverEdition();

    // Menu commands.
    bool _AideAideenligne_Action();
    bool _AideFaireUnDon_Action();
    bool _AideFAQ_Action();
    bool _AideVerifierMisesAJour_Action();
    bool _FichierExporter_Action();
    bool _FichierImporter_Action();
    bool _FichierImprimer_Action();
    bool _FichierMigrerLesBases_Action();
    bool _FichierPublier_Action();
    bool _FichierSauvegarder_Action();
    bool _FilmsAjouter_Action();
    bool _FilmsEmprunts_Action();
    bool _FilmsInternet_Action();
    bool _FilmsJaquette_Action();
    bool _FilmsMAJLiens_Action();
    bool _FilmsRechercher_Action();
    bool _FilmsRenommerEmprunteur_Action();
    bool _FilmsSortir_Action();
    bool _FilmsStatistiques_Action();
    bool _FilmsVoirlabandeannonce_Action();
    bool _FilmsVoirlefilm_Action();
    // The maker's page `chemin` on the site of the interface language (`anglais`: the English site).
    QUrl PageSite(bool anglais, const QString& chemin) const;

    // Toolbar: the command of button `nom`, and the command of each button and side control.
    void BoutonOutil_Action(const QString& nom);
    static QString CommandeDuBouton(const QString& nom);

    // Source list and saved searches.
    void LBLibrarie_Open();
    bool LBLibrarie_CellClick(int ligne);
    // The release of a press that showed a view: when a drag took the selection to another view, that view is
    // shown, so that the list and the selected row agree.
    void LBLibrarie_Relache();
    // Up or Down (`pas` -1 or 1): selects and shows the next view or saved search that way, over the
    // headings.
    void LBLibrarie_Fleche(int pas);
    void LBLibrarie_Change();
    QMenu* LBLibrarie_ConstructContextualMenu();
    void LBLibrarie_ContextualMenuAction(const QString& tag);
    void InitialiseListeRecherche();
    void AjouterSmartSearch();
    void SupprimerSmartSearch();
    // Shows a search that has no row of its own in the "Last search" row.
    void AfficherRechercheUnique(std::shared_ptr<mrtDBSearch> recherche);
    bool EstEntete(int ligne) const;
    // Asks before deleting a published search; true: go ahead. Tests replace it.
    std::function<bool(const QString& message, const QString& explication)> ConfirmerSuppression;

    // Profile selector.
    // The profiles' menu of the profile button, filled as it opens.
    void RemplirMenuProfils(QMenu* menu) const;
    void ChoisirProfil(const QString& profil);

    // Quick search.
    QMenu* MenuChampsRecherche() const;
    void CSelectionRecherche_MouseDown();
    void ChoisirChampRecherche(const QString& colonne);
    void EFRechercheListe_TextChange();
    void CEffacerRecherche_MouseDown();
    // Refills the film list with the selected view narrowed by the quick search.
    void RemplirRechercheRapide();
    // The zone black and the chooser's dark picture in the dark appearance, white otherwise.
    void AppliquerApparenceRecherche();
    // ==== end of the block ====

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* objet, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Tab and Shift+Tab go round the form's order; a hidden or disabled stop is passed.
    bool focusNextPrevChild(bool next) override;

private:
    void creerCommandes();
    void lierBoutons();
    // Enables the toolbar buttons that need a usable profile and database, or disables them.
    void activerBoutons(bool profilUtilisable);
    // The editor, through the registered opener.
    // The film editor for `action` on film `id`; true when it saved the film.
    bool editerFilm(const QString& action, const QString& id);
    // The editor on film `id`, then its row, and the view when the film may have left it.
    void modifierFilm(qint64 id);
    void ouvrir(const QString& fenetre, DemandeFenetre& demande);
    void ouvrir(const QString& fenetre);
    bool disponible(const QString& fenetre) const;
    void emprunts();
    void imprimerSelection();
    // True while the detail page prints: the window then closes once the print is over.
    bool fermerApresImpression();
    // The saved-search editor on `recherche`, a copy of the search of row `ligneSauvee` when it edits a
    // saved one (-1 for a new search): 0 cancelled, 1 built, 2 built and saved, in `fichier`'s file.
    int editerRecherche(mrtDBSearch& recherche, int ligneSauvee = -1, QString* fichier = nullptr);
    // The source-list row whose view the press being held showed; -1 when none.
    int ligneAppuyee_ = -1;
    bool vueReprise_ = false; // the source list selects again the view shown, a row without one chosen

    // Installs `filtre` on `objet`; the window deletes its filters first when it is destroyed, so no
    // filter runs on a half-destroyed window while its controls are deleted.
    void installerFiltre(QObject* objet, QObject* filtre);

    void creerFormulaire();
    void creerMenus();
    void lierEvenements();
    void redimensionne();
    // The panes follow the window's size (while it is resized, and once it has settled); in the
    // vertical layout the bar stays at least `minimumBarreV` from the left.
    void suivreTaille(int minimumBarreV);
    // Gives the content, laid out while the window is hidden, the room the window has for it now.
    void disposerContenu();

    Services services_;
    ReglagesProfil& reglages_;
    RapportErreurs& erreurs_;
    const RegistreFenetres& fenetres_;
    TableCommandes* commandes_ = nullptr;
    std::vector<QPointer<QObject>> filtres_;
    bool ouvert_ = false;
    bool ouverture_ = false;       // Event_Open is running
    bool rappelEnAttente_ = false; // the backup reminder waits for the end of the opening
    bool commandesActives_ = true;
    bool fermetureEnAttente_ = false; // a close waits for the detail page's print
    QTimer* redimensionnementTermine_;

    QWidget* contenu_ = nullptr;
    DispositionPrincipale* disposition_ = nullptr;
    QFrame* rectangle1_ = nullptr;
    QLabel* cPaypal_ = nullptr;
    QLabel* cPreferences_ = nullptr;
    mrtStatusBar* statusBar_ = nullptr;
    QTimer* timer1_ = nullptr;
    SegmentsOrientation* scOrientation_ = nullptr;
    QTableView* lbListe_ = nullptr;
    mrtFilmListModel* modeleListe_ = nullptr;
    imSplitter* imSplitterV_ = nullptr;
    imSplitter* imSplitterH_ = nullptr;
    QWidget* htmlViewerDetail_ = nullptr;
    QTableWidget* lbLibrarie_ = nullptr;
    QPushButton* pbSelectionProfil_ = nullptr;
    QWidget* cZoneRecherche_ = nullptr;
    QLabel* cSelectionRecherche_ = nullptr;
    QLabel* cEffacerRecherche_ = nullptr;
    QLineEdit* efRechercheListe_ = nullptr;
    QWidget* cSmartSearch_ = nullptr;
    QPushButton* pbRemoveSmartSearch_ = nullptr;
    QPushButton* pbAddSmartSearch_ = nullptr;
    mrtButton* boutons_[12] = {};

    std::map<int, std::shared_ptr<mrtDBSearch>> recherches_;
    // The saved searches whose criterion the database refused while counting: told once, then no longer
    // counted. Kept whole, so that no other search takes the address of one.
    std::vector<std::shared_ptr<const mrtDBSearch>> refuseesAuCompte_;

    // Detail view, menus and source list.
    void creerBarreMenus();
    void lierCommandes();
    QString fichierPageDetail() const;
    void montrerPage(const QString& html);
    bool sombre() const;
    bool profilBooleen(const char* cle) const;
    // Film `id` returned from the detail page leaves the "Lent" view; a saved search on loans lists again.
    void quitterVueDesPrets(qint64 id);
    // After a lend or a return of film `id`, a search on loans leaves it when it no longer picks it.
    void suivrePrets(qint64 id);
    // Whether the view the list shows (its search, or the quick search typed) picks films by one of `champs`.
    bool vueChoisitPar(const QStringList& champs) const;
    // The status-bar message of the detail view, cleared once a film reads well again.
    void avisDetail(const QString& message);
    QString pageMontree_;
    QString avisDetail_;
    // The profile whose database the total of gNbDVDBase was counted on (none yet), and whether the
    // last count failed, to be made again once the database answers.
    std::optional<QString> profilTotal_;
    bool totalARefaire_ = false;
    // The saved searches' rows are counted after a recount, one a turn of the event loop, from this row on,
    // round to the first saved search, this many of them still: each count may read the whole collection.
    QTimer* comptesDiffere_ = nullptr;
    int prochainCompte_ = 0;
    int comptesRestants_ = 0;
    void compterLigne(mrtDatabase* base, int ligne, bool& perdu);
    void compterRechercheSuivante();
    bool rechercheEnCours_ = false;  // a quick search runs
    bool rechercheARefaire_ = false; // the field changed during it
};
