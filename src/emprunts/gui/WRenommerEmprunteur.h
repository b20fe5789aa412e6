#pragma once

#include "controls/gui/FormulaireFixe.h"
#include "emprunts/ErreurBase.h"

#include <QDialog>
#include <optional>

class HotePrincipal;
class RapportErreurs;
class ReglagesProfil;
struct ContexteFenetre;
struct DemandeFenetre;
class QComboBox;
class QLabel;
class QPushButton;
class mrtComboBox;
class mrtTopTitle;

// Renames a borrower in every loan, current and past: the old name is chosen among the known
// borrowers, the new one typed or chosen (choosing a known name merges the two borrowers).
class WRenommerEmprunteur : public QDialog {
    Q_OBJECT
public:
    // `hote` (may be none) shows the new name in its list and detail page, and the outcome in its status bar.
    explicit WRenommerEmprunteur(HotePrincipal* hote, QWidget* parent = nullptr,
                                 const ContexteFenetre* contexte = nullptr);

    static void Ouvrir(HotePrincipal& hote, DemandeFenetre& demande);

    void CBEmprunteurs_TextChanged();
    void PBRenommer_Action();
    void PBAnnuler_Action();

    QComboBox* PMEmprunteurs() const { return pmEmprunteurs_; }
    mrtComboBox* CBEmprunteurs() const { return cbEmprunteurs_; }
    QPushButton* PBRenommer() const { return pbRenommer_; }
    QPushButton* PBAnnuler() const { return pbAnnuler_; }

private:
    void CreateControls();
    // After a rename to `nom`: the list's rows, the counters, the detail page and the status bar.
    void MontrerNouveauNom(HotePrincipal& hote, const QString& nom);
    // The rows of the films lent to `nom` read again; a failure is shown.
    void relireLignes(HotePrincipal& hote, const QString& nom);

    HotePrincipal* hote_;
    // The borrowers could not be read: the window is not shown, the failure is.
    std::optional<ErreurBase> echecLecture_;
    RapportErreurs& erreurs_;
    ReglagesProfil& reglages_;
    FormulaireFixe formulaire_{this};
    mrtTopTitle* mrtTopTitle1_ = nullptr;
    QComboBox* pmEmprunteurs_ = nullptr;
    mrtComboBox* cbEmprunteurs_ = nullptr;
    QPushButton* pbRenommer_ = nullptr;
    QPushButton* pbAnnuler_ = nullptr;
};
