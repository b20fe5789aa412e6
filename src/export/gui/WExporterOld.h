#pragma once

#include "db/ParametresConnexion.h"
#include "export/ExportFilms.h"
#include "export/gui/ControlesExport.h"
#include "process/RapportTravail.h"

#include <QDateTime>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

struct SortiesPage;
class FormulaireFixe;
class HotePrincipal;
class PBRechercheLibrairie;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class SourceListe;
class mrtDatabase;
class mrtLBTrace;
class mrtTextField;
struct DemandeFenetre;

// What the legacy export window works with besides its form. Every member may be left empty.
struct ServicesExporterOld {
    ParametresConnexion connexion;
    QString separateurDecimal = QStringLiteral(",");
    // The active profile's name, for the backup's file names.
    QString profil;
    // The films selected in the main list, copied when the window opens.
    QList<qint64> selection;
    std::shared_ptr<const SourceListe> sourceListe;
    std::function<std::optional<mrtDBSearch>(int ligne)> rechercheLigne;
    // The folder asked for (title, action caption); empty: cancelled. None: a folder dialog.
    std::function<QString(QWidget* parent, const QString& titre, const QString& action)> choisirDossier;
    // An alert within the window; none: a message box.
    std::function<void(QWidget* parent, const QString& message)> alerte;
    // Asked before the outputs of an earlier export in the folder chosen (their names) are replaced; true
    // replaces them. None: a question box.
    std::function<bool(QWidget* parent, const QStringList& noms)> confirmerRemplacement;
    std::function<QDateTime()> maintenant;
    // The work of one timer tick, in milliseconds (one film at least).
    int trancheMs = 30;
};

// The older export window: the options page (formats on three tabs, the films, Export and Full
// Backup), then the progress page where the run goes a slice of films per tick of its timer on the
// interface thread, with its trace list.
class WExporterOld : public QDialog {
    Q_OBJECT
public:
    explicit WExporterOld(ServicesExporterOld services, QWidget* parent = nullptr);
    ~WExporterOld() override;

    // The File menu's opener: a sheet over the main window, returning at once.
    static void Ouvrir(HotePrincipal& hote, DemandeFenetre& demande, ServicesExporterOld services);

    void PBExporter_Action();
    void PBSauvegarde_Action();
    void PBArreter_Action() { bStopper_ = true; }
    // Presets the selection with films, loans and posters ticked (does not show the window).
    void ExporterSelection();
    // True from the start of a run until its end lines.
    bool EnCours() const { return enCours_; }
    bool bSauvegarde() const { return bSauvegarde_; }
    QString RepertoireExportation() const { return repertoire_; }

    QStackedWidget* PagePanel1() const { return pagePanel1_; }
    QTabWidget* TabPanel1() const { return tabPanel1_; }
    QPushButton* PBExporter() const { return pbExporter_; }
    QPushButton* PBAnnuler() const { return pbAnnuler_; }
    QPushButton* PBSauvegarde() const { return pbSauvegarde_; }
    QPushButton* PBArreter() const { return pbArreter_; }
    QPushButton* PBFermer() const { return pbFermer_; }
    QLabel* STTitreFilm() const { return stTitreFilm_; }
    QLabel* Canvas1() const { return canvas1_; }
    QProgressBar* ProgressBar1() const { return progressBar1_; }
    QLabel* STCompteur() const { return stCompteur_; }
    mrtLBTrace* LBErreurs() const { return lbErreurs_; }
    QLabel* STErreurs() const { return stErreurs_; }
    QRadioButton* RBExporterResultatRecherche() const { return rbResultatRecherche_; }
    QRadioButton* RBExporterSelection() const { return rbSelection_; }
    PBRechercheLibrairie* PBRecherche() const { return pbRecherche_; }
    QCheckBox* CBExporterFilms() const { return xml_.films; }
    mrtTextField* EFNomFichierFilms() const { return xml_.nomFilms; }
    QCheckBox* CBExporterEmprunts() const { return xml_.emprunts; }
    mrtTextField* EFNomFichierEmprunts() const { return xml_.nomEmprunts; }
    QCheckBox* CBInclureNomFilm() const { return xml_.titre; }
    QCheckBox* CBExporterAffiches() const { return xml_.affiches; }
    mrtTextField* EFSousDossierAffiches() const { return xml_.nomAffiches; }
    QCheckBox* CBRedimensionnerAffiches() const { return xml_.redimensionner; }
    mrtTextField* EFAfficheLargeurMax() const { return xml_.largeur; }
    mrtTextField* EFAfficheHauteurMax() const { return xml_.hauteur; }
    QLabel* STCroix() const { return xml_.croix; }
    QCheckBox* CBExporterFilmsCSV() const { return csv_.films; }
    mrtTextField* EFNomFichierFilmsCSV() const { return csv_.nomFilms; }
    QCheckBox* CBExporterEmpruntsCSV() const { return csv_.emprunts; }
    mrtTextField* EFNomFichierEmpruntsCSV() const { return csv_.nomEmprunts; }
    QCheckBox* CBInclureNomFilmCSV() const { return csv_.titre; }
    QCheckBox* CBExporterAffichesCSV() const { return csv_.affiches; }
    mrtTextField* EFSousDossierAffichesCSV() const { return csv_.nomAffiches; }
    QCheckBox* CBRedimensionnerAffichesCSV() const { return csv_.redimensionner; }
    mrtTextField* EFAfficheLargeurMaxCSV() const { return csv_.largeur; }
    mrtTextField* EFAfficheHauteurMaxCSV() const { return csv_.hauteur; }
    QLabel* STCroixCSV() const { return csv_.croix; }
    QComboBox* PMSeparateurCSV() const { return optionsCSV_.separateur; }
    QComboBox* PMEncodageCSV() const { return optionsCSV_.encodage; }
    QCheckBox* CBLibellesCSV() const { return optionsCSV_.libelles; }
    QCheckBox* CBXBMCInclureAffiches() const { return mediaCenter_.inclureAffiches; }
    QCheckBox* CBXBMCInclureTagsCommentaires() const { return mediaCenter_.inclureTags; }
    QCheckBox* CBXBMCUtiliserLien() const { return mediaCenter_.utiliserLien; }
    QCheckBox* CBXBMCTitreVO() const { return mediaCenter_.titreVO; }
    QCheckBox* CBXBMCSousDossier() const { return mediaCenter_.sousDossier; }
    QCheckBox* CBXBMCCreerFichierISO() const { return mediaCenter_.creerISO; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // What a tick's run reports, as trace lines and the stop flag.
    class RapportTrace : public RapportTravail {
    public:
        explicit RapportTrace(WExporterOld& w) : w_(w) {}
        void Message(const QString& texte, int icone) override;
        void Progression(qint64, qint64, const QString&) override {}
        bool ArretDemande() const override { return w_.bStopper_; }

    private:
        WExporterOld& w_;
    };

    void CreateControls();
    void creerPage(PageSortiesExport& page, QWidget* parent, const QString& extension);
    void creerPageMediaCenter(QWidget* parent);
    void activerExporter();
    void TabPanel1_Change();
    QString choisirDossier(const QString& titre, const QString& action);
    bool remplacerAnciens(const QString& dossier, const SortiesPage& sorties);
    // Asks about another program's files where a media-centre run into `dossier` writes; false: cancelled.
    bool demanderFichiersDAutrui(const QString& dossier);
    OptionsMediaCenter autrui_; // its answer: only replaceOthers and remplacables are read
    void alerter(const QString& message);
    ParametresExport parametresRun() const;
    void LancerExport();
    void TimerExport_Action();
    void finir(bool erreur);
    void abandonner();
    void fermerProgression();

    ServicesExporterOld services_;
    std::unique_ptr<FormulaireFixe> formulaire_;
    bool bSauvegarde_ = false;
    bool bStopper_ = false;
    bool enCours_ = false;
    bool ouvert_ = false;
    bool presetSelection_ = false;
    QString repertoire_;
    std::unique_ptr<mrtDatabase> tempDB_;
    RapportTrace rapport_{*this};
    // The run under way, as it started, and the errors it told.
    ParametresExport parametresEnCours_;
    int erreursRun_ = 0;
    std::unique_ptr<ExportEnCours> run_;
    QTimer timerExport_;

    QStackedWidget* pagePanel1_ = nullptr;
    QTabWidget* tabPanel1_ = nullptr;
    QGroupBox* groupBox9_ = nullptr;
    QRadioButton* rbResultatRecherche_ = nullptr;
    QRadioButton* rbSelection_ = nullptr;
    PBRechercheLibrairie* pbRecherche_ = nullptr;
    QPushButton* pbSauvegarde_ = nullptr;
    QPushButton* pbAnnuler_ = nullptr;
    QPushButton* pbExporter_ = nullptr;
    QPushButton* pbArreter_ = nullptr;
    QPushButton* pbFermer_ = nullptr;
    QLabel* stTitreFilm_ = nullptr;
    QLabel* canvas1_ = nullptr;
    QProgressBar* progressBar1_ = nullptr;
    QLabel* stCompteur_ = nullptr;
    mrtLBTrace* lbErreurs_ = nullptr;
    QLabel* stErreurs_ = nullptr;
    PageSortiesExport xml_;
    PageSortiesExport csv_;
    PageMediaCenterExport mediaCenter_;
    OptionsCSVExport optionsCSV_;
};
