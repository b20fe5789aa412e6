#pragma once

#include "controls/gui/FormulaireFixe.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTabWidget;
class WEdition;
class mrtTextField;
class mrtTopTitle;

// The link dialog: a web address, a file or a folder for the film link or the trailer link of the
// open editor (its sModifierMedia says which). OK writes the kind and then the path into the editor;
// Cancel writes nothing.
class WAjoutLien : public QDialog {
    Q_OBJECT
public:
    explicit WAjoutLien(WEdition* editeur);

    mrtTopTitle* mrtTopTitle1() const { return topTitle_; }
    QTabWidget* TabPanelTypeLien() const { return tabPanel_; }
    mrtTextField* EFChemin() const { return efChemin_; }
    QLabel* EFFichier() const { return efFichier_; }
    QLabel* EFDossier() const { return efDossier_; }
    QPushButton* PBFichier() const { return pbFichier_; }
    QPushButton* PBDossier() const { return pbDossier_; }
    QPushButton* PBValider() const { return pbValider_; }
    QPushButton* PBAnnuler() const { return pbAnnuler_; }

    void PBFichier_Action();
    void PBDossier_Action();
    void PBValider_Action();
    void PBAnnuler_Action();
    // Shows a chosen path, or "(no selection)" for an empty one.
    static void MontrerChoix(QLabel* etiquette, const QString& chemin);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Event_Open();
    bool lienBA() const;

    WEdition* editeur_;
    FormulaireFixe formulaire_{this};
    mrtTopTitle* topTitle_ = nullptr;
    QTabWidget* tabPanel_ = nullptr;
    mrtTextField* efChemin_ = nullptr;
    QLabel* efFichier_ = nullptr;
    QLabel* efDossier_ = nullptr;
    QPushButton* pbFichier_ = nullptr;
    QPushButton* pbDossier_ = nullptr;
    QPushButton* pbValider_ = nullptr;
    QPushButton* pbAnnuler_ = nullptr;
};
