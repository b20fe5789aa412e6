#pragma once

#include "db/ParametresConnexion.h"
#include "export/ExportFilms.h"
#include "export/gui/ControlesExport.h"
#include "process/gui/LBProcess.h"
#include "process/gui/ProcessWindow.h"

#include <QDateTime>
#include <functional>
#include <memory>
#include <optional>

class HotePrincipal;
class LBProcess;
class PBRechercheLibrairie;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QTabWidget;
class SourceListe;
class mrtTextField;
class mrtTopTitle;
struct DemandeFenetre;

// What the export window works with besides its form. Every member may be left empty.
struct ServicesExporter {
    // The run's connection parameters, and the profile's decimal separator for the CSV prices.
    ParametresConnexion connexion;
    QString separateurDecimal = QStringLiteral(",");
    // The films selected in the main list, copied when the window opens.
    QList<qint64> selection;
    // The main window's source list for the library button, and the search a row holds.
    std::shared_ptr<const SourceListe> sourceListe;
    std::function<std::optional<mrtDBSearch>(int ligne)> rechercheLigne;
    // The destination folder asked for at the start; empty: cancelled. None: a folder dialog.
    std::function<QString(QWidget* parent)> choisirDossier;
    // The moment that dates the export folder; none: now.
    std::function<QDateTime()> maintenant;
};

// The export window: the films (a view or saved search, the main list's selection or every film),
// a format on one of three pages with its options, and one run on a worker of its own connection.
class WExporter : public ProcessWindow {
    Q_OBJECT
public:
    explicit WExporter(ServicesExporter services, QWidget* parent = nullptr);
    ~WExporter() override;

    // The openers: the toolbar's (a sheet over the main window, returning at once) and the list's
    // context menu's (preset for the selection, returning once the window has closed).
    static void Ouvrir(HotePrincipal& hote, DemandeFenetre& demande, ServicesExporter services);
    static void OuvrirSelection(HotePrincipal& hote, DemandeFenetre& demande, ServicesExporter services);

    void ResetExport();
    bool CheckSelection();
    // Presets the window for the selected films (does not show it).
    void ExporterSelection();
    // The run prepared by the last start (what the job runs).
    const ParametresExport& Parametres() const { return parametres_; }

    mrtTopTitle* CTopTitle() const { return cTopTitle_; }
    LBProcess* LBMessages() const { return lbMessages_; }
    QGroupBox* GroupBox1() const { return groupBox1_; }
    QRadioButton* RBExporterResultatRecherche() const { return rbResultatRecherche_; }
    QRadioButton* RBExporterSelection() const { return rbSelection_; }
    PBRechercheLibrairie* PBRecherche() const { return pbRecherche_; }
    QRadioButton* RBExportComplet() const { return rbComplet_; }
    QTabWidget* TabPanelExport() const { return tabPanelExport_; }
    QCheckBox* CBExporterFilmsXML() const { return xml_.films; }
    mrtTextField* EFNomFichierFilmsXML() const { return xml_.nomFilms; }
    QCheckBox* CBExporterEmpruntsXML() const { return xml_.emprunts; }
    mrtTextField* EFNomFichierEmpruntsXML() const { return xml_.nomEmprunts; }
    QCheckBox* CBExporterAffichesXML() const { return xml_.affiches; }
    mrtTextField* EFSousDossierAffichesXML() const { return xml_.nomAffiches; }
    QCheckBox* CBRedimensionnerAffichesXML() const { return xml_.redimensionner; }
    mrtTextField* EFAfficheLargeurMaxXML() const { return xml_.largeur; }
    mrtTextField* EFAfficheHauteurMaxXML() const { return xml_.hauteur; }
    QLabel* STCroix() const { return xml_.croix; }
    QCheckBox* CBInclureNomFilmXML() const { return xml_.titre; }
    QCheckBox* CBXBMCCreerFichierISO() const { return mediaCenter_.creerISO; }
    QCheckBox* CBXBMCUtiliserLien() const { return mediaCenter_.utiliserLien; }
    QCheckBox* CBXBMCSousDossier() const { return mediaCenter_.sousDossier; }
    QCheckBox* CBXBMCInclureAffiches() const { return mediaCenter_.inclureAffiches; }
    QCheckBox* CBXBMCInclureTagsCommentaires() const { return mediaCenter_.inclureTags; }
    QCheckBox* CBXBMCTitreVO() const { return mediaCenter_.titreVO; }
    QCheckBox* CBExporterFilmsCSV() const { return csv_.films; }
    mrtTextField* EFNomFichierFilmsCSV() const { return csv_.nomFilms; }
    QCheckBox* CBExporterEmpruntsCSV() const { return csv_.emprunts; }
    mrtTextField* EFNomFichierEmpruntsCSV() const { return csv_.nomEmprunts; }
    QCheckBox* CBExporterAffichesCSV() const { return csv_.affiches; }
    mrtTextField* EFSousDossierAffichesCSV() const { return csv_.nomAffiches; }
    QCheckBox* CBRedimensionnerAffichesCSV() const { return csv_.redimensionner; }
    mrtTextField* EFAfficheLargeurMaxCSV() const { return csv_.largeur; }
    mrtTextField* EFAfficheHauteurMaxCSV() const { return csv_.hauteur; }
    QLabel* STCroixCSV() const { return csv_.croix; }
    QCheckBox* CBInclureNomFilmCSV() const { return csv_.titre; }
    QComboBox* PMSeparateurCSV() const { return optionsCSV_.separateur; }
    QComboBox* PMEncodageCSV() const { return optionsCSV_.encodage; }
    QCheckBox* CBLibellesCSV() const { return optionsCSV_.libelles; }

    // The start button, as the tests press it.
    void Demarrer() { ProcessStart(); }

protected:
    void Open() override;
    void ProcessWillStart() override;
    TravailProcess ProcessTravail() override;
    void ProcessCancelPushed() override;
    void ProcessClosePushed() override;

private:
    void CreateControls();
    // The destination folder, from the folder chooser; empty when it is cancelled.
    QString choisirDossier();
    void creerPage(PageSortiesExport& page, QWidget* parent, const QString& extension);
    void creerPageMediaCenter(QWidget* parent);
    void verifierEtActiver();
    void RBExporterResultatRecherche_Action();
    void RBExporterSelection_Action();
    void RBExportComplet_Action();
    void TabPanelExport_Change();
    // Media centre: asks once whether files another program wrote beside the films are replaced;
    // false when the run is not to start (cancelled, or the films could not be read).
    bool demanderFichiersDAutrui();
    // Fills the run's outputs from the page shown.
    void lirePage(const PageSortiesExport& page);

    ServicesExporter services_;
    ParametresExport parametres_;
    std::unique_ptr<class FormulaireFixe> formulaire_;

    mrtTopTitle* cTopTitle_ = nullptr;
    LBProcess* lbMessages_ = nullptr;
    QGroupBox* groupBox1_ = nullptr;
    QRadioButton* rbResultatRecherche_ = nullptr;
    QRadioButton* rbSelection_ = nullptr;
    PBRechercheLibrairie* pbRecherche_ = nullptr;
    QRadioButton* rbComplet_ = nullptr;
    QTabWidget* tabPanelExport_ = nullptr;
    PageSortiesExport xml_;
    PageSortiesExport csv_;
    PageMediaCenterExport mediaCenter_;
    OptionsCSVExport optionsCSV_;
    bool presetSelection_ = false;
};
