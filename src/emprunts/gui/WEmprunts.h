#pragma once

#include "controls/gui/FormulaireFixe.h"

#include <QDialog>
#include <memory>

class HotePrincipal;
struct DemandeFenetre;
class ModeleHistorique;
class ModelePrets;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTableView;
class QTimer;
class TacheHistorique;
class mrtTextField;
class RapportErreurs;
class ReglagesProfil;
struct ContexteFenetre;
class mrtTopTitle;

// The loans window: the films lent at present, with ticks to return them on a date, a request to
// print the current loans, and on a second page the whole loan history, read by a background job.
class WEmprunts : public QDialog {
    Q_OBJECT
public:
    // `hote` (may be none) is refreshed after a return and tells whether the current loans can be printed.
    explicit WEmprunts(HotePrincipal* hote, QWidget* parent = nullptr,
                       const ContexteFenetre* contexte = nullptr);
    ~WEmprunts() override;

    // The opener: the window over `hote`, modal; returns once it has closed, after asking for the print
    // of the current loans when Print closed it.
    static void Ouvrir(HotePrincipal& hote, DemandeFenetre& demande);
    // After Print: the list's settings stored and the print window asked of the host on the current loans.
    void DemanderImpression(HotePrincipal& hote, const DemandeFenetre& demande) const;

    // --- The current loans ----------------------------------------------------------------------
    void RemplirListeEmprunts();
    void AfficherEtat();
    void LBemprunts_Change();
    void PBCocher_Action();
    void PBDecocher_Action();
    // Returns the ticked films on the typed date, then closes.
    void PBValider_Action();
    void PBAnnuler_Action();
    void PBImprimer_Action();

    // --- The history ----------------------------------------------------------------------------
    void PBHistorique_Action();
    void TimerHistorique_Action();
    void PBRetour_Action();
    void PBAnnuler1_Action();
    bool HistoriqueEnCours() const;

    // --- Controls -------------------------------------------------------------------------------
    mrtTopTitle* TopTitle() const { return topTitle_; }
    QStackedWidget* PagePanel1() const { return pages_; }
    QTableView* LBemprunts() const { return lbEmprunts_; }
    ModelePrets* Prets() const { return prets_; }
    QPushButton* PBValider() const { return pbValider_; }
    QPushButton* PBAnnuler() const { return pbAnnuler_; }
    QLabel* STDateRetour() const { return stDateRetour_; }
    mrtTextField* EFDateRetour() const { return efDateRetour_; }
    QLabel* STEtat() const { return stEtat_; }
    QPushButton* PBImprimer() const { return pbImprimer_; }
    QLabel* STJoursEmprunts() const { return stJoursEmprunts_; }
    QPushButton* PBHistorique() const { return pbHistorique_; }
    QPushButton* PBDecocher() const { return pbDecocher_; }
    QPushButton* PBCocher() const { return pbCocher_; }
    QPushButton* PBRetour() const { return pbRetour_; }
    QTableView* LBHistorique() const { return lbHistorique_; }
    ModeleHistorique* Historique() const { return historique_; }
    QLabel* STEtatHistorique() const { return stEtatHistorique_; }
    QProgressBar* ProgressBar1() const { return progressBar1_; }
    QPushButton* PBAnnuler1() const { return pbAnnuler1_; }

    void reject() override;

private:
    void CreateControls();
    QWidget* creerPageEmprunts();
    QWidget* creerPageHistorique();
    void arreterHistorique();

    HotePrincipal* hote_;
    bool impressionDemandee_ = false;
    RapportErreurs& erreurs_;
    ReglagesProfil& reglages_;
    QString format_;
    // Made by the first display and kept, with its thread and connection, for the next ones.
    std::unique_ptr<TacheHistorique> tache_;
    FormulaireFixe forme_{this};

    mrtTopTitle* topTitle_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QTableView* lbEmprunts_ = nullptr;
    ModelePrets* prets_ = nullptr;
    QPushButton* pbValider_ = nullptr;
    QPushButton* pbAnnuler_ = nullptr;
    QLabel* stDateRetour_ = nullptr;
    mrtTextField* efDateRetour_ = nullptr;
    QLabel* stEtat_ = nullptr;
    QFrame* separator1_ = nullptr;
    QPushButton* pbImprimer_ = nullptr;
    QLabel* stJoursEmprunts_ = nullptr;
    QPushButton* pbHistorique_ = nullptr;
    QPushButton* pbRetour_ = nullptr;
    QFrame* separator2_ = nullptr;
    QTableView* lbHistorique_ = nullptr;
    ModeleHistorique* historique_ = nullptr;
    QLabel* stEtatHistorique_ = nullptr;
    QProgressBar* progressBar1_ = nullptr;
    QPushButton* pbAnnuler1_ = nullptr;
    QPushButton* pbDecocher_ = nullptr;
    QPushButton* pbCocher_ = nullptr;
    QTimer* timerHistorique_ = nullptr;
};
