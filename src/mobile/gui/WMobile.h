#pragma once

#include "db/ParametresConnexion.h"
#include "mobile/ConstructionMobile.h"

#include <QDialog>
#include <QList>
#include <functional>
#include <memory>

class FormulaireFixe;
class HTTPServer;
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
class QTimer;
class RapportErreurs;
class ReglagesProfil;
class SourceListe;
class mrtDBSearch;
class mrtTextField;
class mrtTopTitle;
struct DemandeFenetre;

// What the mobile window is asked for, beyond the context every window gets: the main window's
// source list (for the search chooser) and the search of one of its rows.
struct DemandeMobile {
    const SourceListe* sourceListe = nullptr;
    std::function<const mrtDBSearch*(int ligne)> rechercheLigne;
};

// The mobile window: page 1 builds "marovinta_mobile.data" from the chosen films with the chosen
// options (ConstructionMobile, in slices on a 10 ms timer), page 2 saves a copy of it or serves it
// to the companion application (HTTPServer).
class WMobile : public QDialog {
    Q_OBJECT
public:
    struct Services {
        ReglagesProfil* reglages = nullptr;
        RapportErreurs* erreurs = nullptr;
        ParametresConnexion connexion; // the active profile's database
        QString dossierMobile;         // the folder built into and served
        QList<qint64> selection;       // the films selected in the main list
        const SourceListe* sourceListe = nullptr;
        std::function<const mrtDBSearch*(int ligne)> rechercheLigne;
        // The folder a copy goes to (empty: cancelled); none: the folder dialog.
        std::function<QString(QWidget* parent)> choisirDossier;
        // Whether an existing copy is replaced; none: the replacement question.
        std::function<bool()> confirmerEcrasement;
    };

    explicit WMobile(Services services, QWidget* parent = nullptr);
    ~WMobile() override;

    // The opener the main window calls: the window as a sheet over it, returning at once.
    static void Ouvrir(HotePrincipal& hote, DemandeFenetre& demande);

    // --- Handlers ---
    void PBSuivant_Action();
    void TimerMobile_Action();
    void PBPartageFichier_Action();
    void PBDemarrer_Action();
    void PBArreter_Action();
    void TimerHTTP_Action();
    void PBFermer_Action();
    void EtatServeur(bool demarre);
    bool ConfirmerEcrasementMobile();

    // The options the form gives.
    OptionsMobile Options() const;
    HTTPServer* Serveur() const { return server_.get(); }

    // --- Controls ---
    mrtTopTitle* mrtTopTitle1() const { return titre_; }
    QStackedWidget* PagePanel1() const { return pages_; }
    QPushButton* PBSuivant() const { return pbSuivant_; }
    QPushButton* PBAnnuler1() const { return pbAnnuler1_; }
    QGroupBox* GBOptions() const { return gbOptions_; }
    QComboBox* PMTailleMaxAffiche() const { return pmTaille_; }
    QLabel* STPixels() const { return stPixels_; }
    QCheckBox* CBInclureAffiches() const { return cbInclure_; }
    QCheckBox* CBAfficherLesArticlesALaFin() const { return cbArticles_; }
    QRadioButton* RBTitreArticleMode1() const { return rbMode1_; }
    QLabel* STAfficher() const { return stAfficher_; }
    QRadioButton* RBTitreArticleMode2() const { return rbMode2_; }
    QCheckBox* CBSupprimerXBMC() const { return cbXBMC_; }
    QCheckBox* CBReduireAffiches() const { return cbReduire_; }
    QGroupBox* GBSelection() const { return gbSelection_; }
    QRadioButton* RBExporterSelection() const { return rbSelection_; }
    QRadioButton* RBExporterResultatRecherche() const { return rbRecherche_; }
    PBRechercheLibrairie* PBRecherche() const { return pbRecherche_; }
    QProgressBar* ProgressBarMobile() const { return progression_; }
    QPushButton* PBFermer() const { return pbFermer_; }
    QLabel* CEtat() const { return cEtat_; }
    QLabel* STEtat() const { return stEtat_; }
    QLabel* STCompteurs() const { return stCompteurs_; }
    QGroupBox* GroupBox3() const { return groupBox3_; }
    QLabel* STPort() const { return stPort_; }
    mrtTextField* EFPort() const { return efPort_; }
    QLabel* STDetail() const { return stDetail_; }
    QLabel* STAdresse() const { return stAdresse_; }
    QLabel* STInfoCnxAdresse() const { return stInfoAdresse_; }
    QLabel* STPortCnx() const { return stPortCnx_; }
    QLabel* STInfoCnxPort() const { return stInfoPort_; }
    QLabel* STLibellePartage() const { return stPartage_; }
    QPushButton* PBPartageFichier() const { return pbPartage_; }
    QPushButton* PBDemarrer() const { return pbDemarrer_; }
    QPushButton* PBArreter() const { return pbArreter_; }
    QLabel* STTransfert() const { return stTransfert_; }
    QProgressBar* PBTransfert() const { return pbTransfert_; }
    QTimer* TimerHTTP() const { return timerHTTP_; }
    QTimer* TimerMobile() const { return timerMobile_; }

    // The port a text gives: the whole number it begins with, 0 when none.
    static int PortDuTexte(const QString& texte);

    // Escape: Cancel on page 1, Close on page 2 (nothing while the server runs).
    void reject() override;

private:
    void creerFormulaire();
    void ouvrirControles();
    void activerPage1(bool actif);
    void reprendrePage1();
    void arreterServeur();
    void alerte(const QString& message);

    Services services_;
    std::unique_ptr<FormulaireFixe> formulaire_;
    std::unique_ptr<ConstructionMobile> construction_;
    std::unique_ptr<HTTPServer> server_;
    QString serverFiles;

    mrtTopTitle* titre_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QPushButton* pbSuivant_ = nullptr;
    QPushButton* pbAnnuler1_ = nullptr;
    QGroupBox* gbOptions_ = nullptr;
    QComboBox* pmTaille_ = nullptr;
    QLabel* stPixels_ = nullptr;
    QCheckBox* cbInclure_ = nullptr;
    QCheckBox* cbArticles_ = nullptr;
    QRadioButton* rbMode1_ = nullptr;
    QLabel* stAfficher_ = nullptr;
    QRadioButton* rbMode2_ = nullptr;
    QCheckBox* cbXBMC_ = nullptr;
    QCheckBox* cbReduire_ = nullptr;
    QGroupBox* gbSelection_ = nullptr;
    QRadioButton* rbSelection_ = nullptr;
    QRadioButton* rbRecherche_ = nullptr;
    PBRechercheLibrairie* pbRecherche_ = nullptr;
    QProgressBar* progression_ = nullptr;
    QPushButton* pbFermer_ = nullptr;
    QLabel* cEtat_ = nullptr;
    QLabel* stEtat_ = nullptr;
    QLabel* stCompteurs_ = nullptr;
    QGroupBox* groupBox3_ = nullptr;
    QLabel* stPort_ = nullptr;
    mrtTextField* efPort_ = nullptr;
    QLabel* stAide_ = nullptr;
    QLabel* stDetail_ = nullptr;
    QLabel* stAdresse_ = nullptr;
    QLabel* stInfoAdresse_ = nullptr;
    QLabel* stPortCnx_ = nullptr;
    QLabel* stInfoPort_ = nullptr;
    QLabel* stPartage_ = nullptr;
    QPushButton* pbPartage_ = nullptr;
    QPushButton* pbDemarrer_ = nullptr;
    QPushButton* pbArreter_ = nullptr;
    QLabel* stTransfert_ = nullptr;
    QProgressBar* pbTransfert_ = nullptr;
    QTimer* timerHTTP_ = nullptr;
    QTimer* timerMobile_ = nullptr;
};
