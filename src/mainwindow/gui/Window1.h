#pragma once

#include "controls/gui/imSplitter.h"
#include "controls/gui/mrtButton.h"
#include "controls/gui/mrtDownArrow.h"
#include "controls/gui/mrtStatusBar.h"
#include "db/mrtDBDisplay.h"

#include <QMainWindow>
#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>

class ConteneurAncre;
class QFrame;
class QLabel;
class QLineEdit;
class QNetworkAccessManager;
class QPushButton;
class mrtDBSearch;
class mrtFilmListModel;
class QTableView;
class QTableWidget;
class SegmentsOrientation;

// The main window of the catalogue: source list, film list, detail view, toolbar, quick search and
// status bar. One instance per run, reached through Window1::Instance().
class Window1 : public QMainWindow {
    Q_OBJECT
public:
    // What the window asks of the rest of the program. Every member may be left empty.
    struct Services {
        QString versionCourte = QStringLiteral(MRT_VERSION);
        bool versionBeta = false;
        std::function<void(bool atLaunch)> AffectePreferences;
        std::function<bool()> PremierFilmDemande; // the setup wizard asked for a first film
        std::function<QVariant(const QString& cle)> GlobalValue;
        std::function<bool()> ModeLocal;
        // "orientation" of the default list setting; storing it writes the list settings file.
        std::function<QString()> OrientationListe;
        // The default list setting's columns ("colonnes") and column widths ("largeurs_colonnes").
        std::function<QStringList()> ColonnesListe;
        std::function<QString()> LargeursListe;
        // The display settings of the active profile (date format, decimal separator, currency...).
        std::function<mrtDisplaySettings()> ReglagesAffichage;
        std::function<void(const QString&)> EnregistrerOrientation;
        // Font name, size and column widths into the default list setting, then the file is written.
        std::function<void(const QString& police, double taille, const QString& largeurs)>
            EnregistrerReglagesListe;
        std::function<void()> LirePositionFenetres;
        std::function<void()> EcrirePositionFenetres;
        std::function<void()> OuvrirSauvegarde;  // the backup window, as a sheet
        std::function<void()> EditerPremierFilm; // the film editor for a new film
        std::function<void()> OuvrirPreferences;
        std::function<void()> OuvrirAPropos;
        std::function<void()> VerificationVersion; // the automatic version request, when Timer1 fires
        std::function<void()> OuvrirDon;           // the maker's donation page
        std::function<QRect()> ZoneDisponible;     // the main screen's available area
        std::function<QDateTime()> Maintenant;
    };

    explicit Window1(Services services, QWidget* parent = nullptr);
    ~Window1() override;

    // The one main window of the run (none before it is built).
    static Window1* Instance();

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
    mrtDownArrow* Canvas1() const { return canvas1_; }
    ConteneurAncre* CZoneRecherche() const { return cZoneRecherche_; }
    QLabel* CSelectionRecherche() const { return cSelectionRecherche_; }
    QLabel* CEffacerRecherche() const { return cEffacerRecherche_; }
    QLineEdit* EFRechercheListe() const { return efRechercheListe_; }
    ConteneurAncre* CSmartSearch() const { return cSmartSearch_; }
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
    QNetworkAccessManager* URLConnectionScripts() const { return urlConnectionScripts_; }
    QNetworkAccessManager* URLConnectionVersion() const { return urlConnectionVersion_; }
    // The window's content area, in whose coordinates the form places the controls.
    ConteneurAncre* Contenu() const { return contenu_; }
    // The film list's model (one column and no row until the list is built).
    mrtFilmListModel* ModeleListe() const { return modeleListe_; }

    // --- Opening and closing ------------------------------------------------------------------
    // The opening: places the window, runs the start-up of the active profile and applies the list
    // orientation, the version check timer, full screen and the first-film request.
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
    // Backup reminder: offers the backup window when a backup is due.
    void VerifierBackup();
    // Rebuilds the film list's columns (emptied) and lays the panes out for the list setting.
    void InitialiseLBListe();
    // Fills the film list with the films of a search and shows the counts; false when the database
    // could not be read (the list is then empty).
    bool LBListeMiseAJour(const mrtDBSearch* search);
    // Focus on the film list, display mode "Liste", counts in the status bar.
    void SwitcherModeListe(bool edition);
    // The search held by a row of the source list (none for a heading).
    mrtDBSearch* RechercheLigne(int ligne) const;
    void DefinirRechercheLigne(int ligne, std::shared_ptr<mrtDBSearch> recherche);
    // Recounts the films of the database and of each view of the source list.
    void MaJCompteurs();
    // Enables or disables the commands that need a database.
    void ActiverCommandes(bool actives);
    bool CommandesActives() const { return commandesActives_; }

    // Timer1 fired: the automatic version request.
    void Timer1_Action();

    // --- Film editor (Window1Edition.cpp) ------------------------------------------------------
    // Opens the film editor for a new film ("Ajouter") or the stored film `id`, as a sheet of the window.
    void OuvrirEditeur(const QString& action, const QString& id);

    // --- Menu handlers --------------------------------------------------------------------------
    bool _AppleAbout_Action();
    bool _FilePreferences_Action();
    bool _FileQuit_Action();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* objet, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void creerFormulaire();
    void creerMenus();
    void lierEvenements();
    void lierEdition();
    void redimensionne();
    QString largeursColonnes() const;

    Services services_;
    bool ouvert_ = false;
    bool commandesActives_ = true;
    QTimer* redimensionnementTermine_;

    ConteneurAncre* contenu_ = nullptr;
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
    mrtDownArrow* canvas1_ = nullptr;
    ConteneurAncre* cZoneRecherche_ = nullptr;
    QLabel* cSelectionRecherche_ = nullptr;
    QLabel* cEffacerRecherche_ = nullptr;
    QLineEdit* efRechercheListe_ = nullptr;
    ConteneurAncre* cSmartSearch_ = nullptr;
    QPushButton* pbRemoveSmartSearch_ = nullptr;
    QPushButton* pbAddSmartSearch_ = nullptr;
    mrtButton* boutons_[12] = {};
    QNetworkAccessManager* urlConnectionScripts_ = nullptr;
    QNetworkAccessManager* urlConnectionVersion_ = nullptr;

    std::map<int, std::shared_ptr<mrtDBSearch>> recherches_;

    static QPointer<Window1> instance_;
};
