#pragma once

#include "preferences/FicheProfil.h"
#include "preferences/PageGenerale.h"
#include "preferences/SessionPreferences.h"
#include "preferences/gui/ControlesPreferences.h"
#include "preferences/gui/TBPrefs.h"

#include "controls/gui/FormulaireFixe.h"
#include "controls/gui/PBRechercheLibrairie.h"
#include "controls/gui/PBSelectionZone.h"
#include "controls/gui/mrtRoundedMessage.h"
#include "controls/gui/mrtTextField.h"
#include "hote/ContexteFenetre.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QUrl>
#include <functional>
#include <optional>

class HotePrincipal;
class MagasinProfils;
struct DemandeFenetre;

// The preferences window: six pages under a toolbar of page buttons, and OK below. Opened on page 0
// every page can be reached and OK stores everything; opened on another page only that page can.
class WPrefs3 : public QDialog {
    Q_OBJECT
public:
    // The main list's look, copied into the default list-column setting when the window opens.
    using ApparenceListe = ::ApparenceListe;
    struct Services {
        SessionPreferences::Services session;
        // Sets the main window up again from the preferences file (after a complete OK).
        std::function<void()> appliquer;
        // Finishes the main window's writes still under way, in the database they began in (before that
        // file is closed or goes). None: nothing is pending.
        std::function<void()> finirEcritures;
        // Rebuilds the main list's columns and refills the view shown (after OK on the column page).
        std::function<void()> reconstruireListe;
        // The main list's look; none: the default setting keeps its own.
        std::function<ApparenceListe()> apparenceListe;

        // The profiles page's dialogs and outside actions; empty: the real ones.
        std::function<QString(QWidget* parent, const QString& nom, QString& type, QString& emplacement,
                              QString& dossier)>
            nouveauProfil;
        std::function<bool(QWidget* parent, bool interne)> confirmerSuppression;
        std::function<void(QWidget* parent, const QString& message)> alerte;
        // The script manager over the cached list of the maker's site; none: "Update list" is disabled.
        std::function<void(QWidget* parent)> gestionScripts;
        std::function<QString(QWidget* parent, const QString& titre, const QString& depart)> choisirDossier;
        std::function<QString(QWidget* parent, const QString& titre)> choisirFichier;
        std::function<void(const QUrl& adresse)> ouvrirAdresse;
        // The publishing wizard for a profile over `magasin`, `theme` in and out; false when the user
        // abandoned it. `fichiersEcrits` tells whether the site's files were written. None: the Publishing
        // tab's settings button is disabled.
        std::function<bool(MagasinProfils& magasin, const QString& profil, QString& theme,
                           bool& fichiersEcrits)>
            assistantPublication;
        // The theme editor for a saved theme; none: the web-site templates page's "Edit" is disabled.
        std::function<void(QWidget* parent, const QString& theme)> editerSite;
        // The main window's source list: the Publishing tab's list button offers its fixed views and
        // saved searches. None: the button offers none, and a profile's stored list is kept as it is.
        const SourceListe* sourceListe = nullptr;
        // The profiles and their values; none: the program's.
        MagasinProfils* magasin = nullptr;
    };

    WPrefs3(int page, Services services, QWidget* parent = nullptr);
    ~WPrefs3() override;

    // The opener of the window registry: page 0 (all pages) or the page asked for, modal.
    static void Ouvrir(HotePrincipal& hote, DemandeFenetre& demande, Services services);

    // One accessor per control, named like it.
#define MRT_CONTROLE(Classe, Nom)                                                                            \
    Classe* Nom() const {                                                                                    \
        return controle<Classe>(QStringLiteral(#Nom));                                                       \
    }
#include "preferences/gui/WPrefs3Controles.def"
#undef MRT_CONTROLE
    // Every control by its name, in creation order.
    QStringList NomsControles() const {
        return formulaire_->Noms();
    }

    // The page buttons (empty until the toolbar opens).
    QAction* TBProfil = nullptr;
    QAction* TBGeneral = nullptr;
    QAction* TBScriptsInternet = nullptr;
    QAction* TBJaquette = nullptr;
    QAction* TBSite = nullptr;
    QAction* TBReglageListe = nullptr;

    QString dernierProfil;
    QString dernierReglageColonne;
    QString NomProfil;
    QString NomModelePub;
    QStringList ListeThemes;
    QStringList listeColonnes;
    qint64 indice = 0;

    // Height of the content below the toolbar.
    int HauteurContenu() const;
    const SessionPreferences& Session() const {
        return session_;
    }

    // Handlers of the frame, OK and Cancel, and the General page.
    void TBPrefs1_Open();
    void TBPrefs1_Action(QAction* item);
    void SelectionneFocus();
    void Event_Open();
    void PBOK_Action();
    void PBAnnuler_Action();
    void CBVerifierVersion_Open();
    void CBVerifierVersionScripts_Open();
    void CBSauvegardeAuto_Action();
    void PMLangueApp_Open();

    // The profile and list-column pages: which profile or setting they show. Loading their values into
    // the controls and storing them back belong to those pages' own logic.
    void ActiverProfil(const QString& nom, bool enregistrer);
    void EnregistrerProfil(const QString& nom);
    void ActiverReglageColonne(const QString& nom, bool enregistrer);
    void EnregistrerReglageColonne(const QString& nom);
    void InitialiserListeColonnes();
    void InitMenuThemes();
    // The Default tab's cover-template menu: "Default", then the templates of the folder.
    void InitMenuJaquettes();
    void PBAddReglage_Action();
    void PBRemoveReglage_Action();
    // The settings list: a setting's name edited in place. The end of an edit commits the edited row:
    // the store renames the setting, or the old name comes back.
    void LBListeReglages_DoubleClick();
    void LBListeReglages_CellAction(int ligne);

    // The internet sources page: the installed scripts, switched by moving their files.
    void InitListeScripts();
    void LBScripts_CellAction(int ligne, int colonne);
    void CocherTousScripts(bool actif);
    void BBMiseAJourListe_Action();

    // The cover-template and web-site-template pages: rename in place and removal.
    void LBTemplate_Open();
    void LBTemplate_CellLostFocus(int ligne);
    void PBSupprimer_Action();
    void LBSiteTemplate_Open();
    void LBSiteTemplate_CellLostFocus(int ligne);
    void BBSiteSupprimer_Action();

    // The profiles page: its tabs to and from a profile's values, the list's commands and the tabs'
    // buttons. The menus of the buttons are built and answered apart, so that they can be driven.
    FicheProfil::Valeurs ValeursProfil() const;
    void AfficherProfil(const FicheProfil::Valeurs& v);
    int ReductionAffiche = 0;
    void LBProfils_Change();
    void LBProfils_DoubleClick();
    void LBProfils_CellAction(int ligne);
    void LBProfils_ConstructContextualMenu(QMenu* menu);
    void LBProfils_ContextualMenuAction(const QAction* item);
    void PBAddProfile_Action();
    void PBRemoveProfile_Action();
    void PBDupliquer_Action();
    void TabPanel1_Change(int onglet);
    void RBLocalSQL_Action();
    void RBMySQL_Action();
    void PBTesterConnexion_Action();
    void PBCreerTables_Action();
    void PBVoirLeDossier_Action();
    void PBVerifierChemin_Action();
    void PBSauvegarderBase_Action();
    void PBRestaurerBase_Action();
    void SelectionSiteRecherche();
    void ConstruireMenuSiteRecherche(QMenu* menu) const;
    void ChoisirSiteRecherche(const QAction* item);
    void ConstruireMenuTailleAffiches(QMenu* menu) const;
    void ChoisirTailleAffiches(const QAction* item);
    void ConstruireMenuThemesSite(QMenu* menu) const;
    void ChoisirThemeSite(const QAction* item);
    void PBModifierReglages_Action();
    void STPubURLSite_Clic();
    void CBAfficherLesArticlesALaFin_Action();

    // The General page's values as its controls show them.
    PageGenerale::Valeurs ValeursGenerales() const;

protected:
    void reject() override;
    void changeEvent(QEvent* evenement) override;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    // Fits the menus' letters to their room at the font now.
    void ajusterMenus();
    void connecterProfils();
    void connecterPages();
    void connecterReglages();
    // Opens the name of a settings row for editing, its whole text selected.
    void editerReglage(QTableWidgetItem* item);
    // Removes the selected row of a template list and what `chemin` gives for its name (to the Trash).
    // The name removed, or "" when nothing was.
    QString supprimerModele(QTableWidget* liste,
                            const std::function<bool(const QString& nom, QString* pourquoi)>& jeter);
    // A cover template renamed `ancien` to `nouveau`, or removed ("Default"): the profiles that chose it
    // and the menu follow.
    void suivreJaquette(const QString& ancien, const QString& nouveau);
    void alerter(const QString& message);
    // The TMDb key typed: false, with the user told, when it is not one; kept once the file is written.
    bool verifierCleTMDb();
    void enregistrerCleTMDb();
    void rapporter(qint64 code, const QString& titre, const QString& detail);
    FicheProfil::Choix choixProfil() const;
    // The folder the backups went to last ("repertoire_sauvegarde"), or "" when it is not a folder.
    QString dossierSauvegardes() const;
    MagasinProfils& magasin() const;
    // The global values, read through the store.
    std::function<QVariant(const QString&)> globales() const;
    int ligneEditee_ = -1;
    // The shown profile's stored publishing list that the list button cannot show; a choice clears it.
    QString listeStockee_;
    // The shown profile's publishing address as stored, a login typed in it included; the label shows it
    // without.
    QString urlSite_;
    int reglageEdite_ = -1;

    template <class T> T* controle(const QString& nom) const {
        return formulaire_->Controle<T>(nom);
    }
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void _CreateControls1();
    void _CreateControls2();
    void _CreateControls3();
    void _CreateControls4();
    void _CreateControls5();
    // Registers `w` under `nom` and places it at `fenetre` (content coordinates), inside `parent`.
    template <class W> W* ajouter(W* w, const QString& nom, const QRect& fenetre);
    QWidget* page(int p) const;
    void definirHauteur(int hauteur);
    // The field each caption of the pages names.
    void nommerChamps();
    // The keyboard order of each page's controls.
    void ordreClavier();
    void remplirPages();
    void ouvrirControles();
    void fermer(bool accepte);
    void majFrequence();

    Services services_;
    SessionPreferences session_;
    QWidget* contenu_ = nullptr;
    int hauteurDessin_ = 0; // the content's height in the design's pixels
    // The form, in the coordinates of `contenu_`.
    std::optional<FormulaireFixe> formulaire_;
    QList<QWidget*> pagesPrefs_;
    QList<QWidget*> ongletsProfil_;
    QList<QWidget*> pagesBase_;
    bool ferme_ = false;
    QString cleTMDbLue_; // the TMDb key as the credential store gave it at opening
    // A database was restored over its file: the main window is set up again when the window closes.
    bool baseRestauree_ = false;
    // OK wrote the preferences file but not the list settings: the main window takes the file up when the
    // window closes, as every window that connects afterwards does.
    bool preferencesEcrites_ = false;
};
