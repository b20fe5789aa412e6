#pragma once

#include "import/ModeleApercu.h"
#include "import/SessionImport.h"
#include "process/gui/LBProcess.h"
#include "process/gui/ProcessWindow.h"

#include <QHash>
#include <QUrl>
#include <functional>
#include <memory>

struct DemandeFenetre;
class ColonnesReglables;
class FormulaireFixe;
class HotePrincipal;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class QTableView;
class ReglagesProfil;
class mrtTopTitle;

// What the import window is given: the host it refreshes after an import, the profile, and the
// dialogs (tests give their own).
struct ServicesImporter {
    HotePrincipal* hote = nullptr;
    const ReglagesProfil* reglages = nullptr;
    ParametresConnexion connexion;
    // Open-file dialog: title, filter; the empty text when cancelled.
    std::function<QString(QWidget* parent, const QString& titre, const QString& filtre)> choisirFichier;
    // Folder dialog: title (also its prompt); the empty text when cancelled.
    std::function<QString(QWidget* parent, const QString& titre)> choisirDossier;
    std::function<void(const QUrl&)> ouvrirUrl;
    // The maker's sites, where the help of the Ant Movie Catalog import lies.
    QUrl siteAnglais;
    QUrl siteFrancais;
};

// The import window: a source chosen on one of five tabs is read into a preview, whose ticked films
// are then stored with their posters and loans. Each read and the write are runs of the process window;
// the logic is the import session's.
class WImporter : public ProcessWindow {
    Q_OBJECT
public:
    WImporter(ServicesImporter services, QWidget* parent = nullptr);
    ~WImporter() override;

    // The opener the main window's registry calls: a sheet over the main window.
    static void Ouvrir(HotePrincipal& hote, DemandeFenetre& demande);
    // The opener with the program's site addresses and link handler.
    static std::function<void(HotePrincipal&, DemandeFenetre&)>
    Ouvreur(QUrl siteAnglais, QUrl siteFrancais, std::function<void(const QUrl&)> ouvrirUrl);

    const SessionImport& Session() const { return session_; }
    ModeleApercu* Apercu() const { return apercu_; }
    FormulaireFixe& Formulaire() const { return *form_; }
    // The address the help icon of the Ant Movie Catalog tab opens.
    QUrl AdresseAideAMC() const;

    // The start button's press, as the process bar gives it.
    void Demarrer() { ProcessStart(); }

protected:
    void Open() override;
    void Close() override;
    void ProcessWillStart() override;
    TravailProcess ProcessTravail() override;
    void ProcessDidEnd() override;
    void ProcessCancelPushed() override;
    void ProcessClosePushed() override;

private:
    void creerControles();
    void creerOngletsXMLCSV();
    void creerOngletsTitresScanAMC();
    void creerApercuEtMessages();

    void ResetImport();
    // The main window shows the latest additions and counts again, once.
    void montrerAjouts();
    bool CheckPreProcess() const;
    void FillListbox();
    ParametresImport parametresDuFormulaire() const;

    void TabPanelImport_Change();
    void choisirFilms(bool xml);
    void choisirEmprunts(bool xml);
    void choisirAffiches(bool xml);
    void PBListeTitresImporter_Action();
    void PMListeTitresEncodage_Change();
    void PBScanDiskImporterFilms_Action();
    void PBAMCImporterFilms_Action();

    // A source label: the chosen path in blue, or "(no selection)" in grey.
    // Shows the path chosen in `etiquette`, and tells it to a screen reader at the button that picks it.
    void montrerChemin(QLabel* etiquette, const QString& chemin);
    static bool aUnChemin(const QLabel* etiquette);
    QString fichier(const QString& titre, const QString& filtre);
    QString dossier(const QString& titre);

    ServicesImporter services_;
    SessionImport session_;
    std::unique_ptr<FormulaireFixe> form_;
    ModeleApercu* apercu_ = nullptr;
    ColonnesReglables* colonnesApercu_ = nullptr;
    // A run wrote films, and the main window has not been told.
    bool ajoutsAMontrer_ = false;

    mrtTopTitle* CTopTitle = nullptr;
    QStackedWidget* PPImport = nullptr;
    QTabWidget* TabPanelImport = nullptr;
    QPushButton* PBXMLImporterFilms = nullptr;
    QPushButton* PBXMLImporterEmprunts = nullptr;
    QPushButton* PBXMLImporterAffiches = nullptr;
    QLabel* STXMLImporterFilms = nullptr;
    QLabel* STXMLImporterEmprunts = nullptr;
    QLabel* STXMLImporterAffiches = nullptr;
    QCheckBox* CBXMLImporterForcerFilmVu = nullptr;
    QPushButton* PBCSVImporterFilms = nullptr;
    QPushButton* PBCSVImporterEmprunts = nullptr;
    QPushButton* PBCSVImporterAffiches = nullptr;
    QLabel* STCSVImporterFilms = nullptr;
    QLabel* STCSVImporterEmprunts = nullptr;
    QLabel* STCSVImporterAffiches = nullptr;
    QCheckBox* CBCSVImporterForcerFilmVu = nullptr;
    QCheckBox* CBCSVBIgnorerLigneUn = nullptr;
    QComboBox* PMCSVEncodage = nullptr;
    QComboBox* PMCSVSeparateur = nullptr;
    QLabel* STListeTitresImporter = nullptr;
    QPushButton* PBListeTitresImporter = nullptr;
    QListWidget* LBListeTitres = nullptr;
    QComboBox* PMListeTitresEncodage = nullptr;
    QLabel* STScanDisqueImporterFilms = nullptr;
    QPushButton* PBScanDiskImporterFilms = nullptr;
    QLineEdit* EFScanDisqueExtension = nullptr;
    QLabel* STAMCImporterFilms = nullptr;
    QHash<const QLabel*, QPushButton*> boutonsDesChemins_; // each path's label, the button that picks it
    QPushButton* PBAMCImporterFilms = nullptr;
    QComboBox* PMAMCFormatDate = nullptr;
    QComboBox* PMAMCSeparateur = nullptr;
    QRadioButton* RBAMCReferenceLabel = nullptr;
    QRadioButton* RBAMCReferenceNumero = nullptr;
    QRadioButton* RBAMCAdresseNePasUtiliser = nullptr;
    QRadioButton* RBAMCAdresseLienVersLeFilm = nullptr;
    QRadioButton* RBAMCAdresseBandeAnnonce = nullptr;
    QPushButton* CAMCHelp = nullptr;
    QTableView* LBImport = nullptr;
    QLabel* STStatistiques = nullptr;
    LBProcess* LBMessages = nullptr;
};
