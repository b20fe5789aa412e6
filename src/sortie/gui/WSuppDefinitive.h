#pragma once

#include "controls/gui/FormulaireFixe.h"

#include <QDialog>

class QCheckBox;
class ReglagesProfil;
class QLabel;
class QPushButton;

// The last question before films are deleted for good: names them, warns that their history goes
// with them, and offers to stop asking in this profile. It deletes nothing itself.
class WSuppDefinitive : public QDialog {
    Q_OBJECT
public:
    // `designation`: the film's title between apostrophes, or "%1 movie(s)" filled.
    WSuppDefinitive(const QString& designation, QWidget* parent = nullptr);

    // Shows a fresh dialog modally; true only when "Remove" was pressed. With the box ticked, either
    // button turns the confirmation off for the active profile and writes the preferences (`reglages`;
    // none: the program's).
    static bool DemanderConfirmation(const QString& designation, QWidget* parent = nullptr,
                                     ReglagesProfil* reglages = nullptr);

    bool bConfirmer = false;
    ReglagesProfil* reglages = nullptr;

    QLabel* StaticText1() const { return staticText1_; }
    QLabel* StaticText2() const { return staticText2_; }
    QCheckBox* CBNePlusConfirmer() const { return cbNePlusConfirmer_; }
    QPushButton* PBSupprimer() const { return pbSupprimer_; }
    QPushButton* PBNePasSupprimer() const { return pbNePasSupprimer_; }

    void PBSupprimer_Action();
    void PBNePasSupprimer_Action();

public Q_SLOTS:
    void reject() override;

private:
    void retenirChoix();

    FormulaireFixe formulaire_{this};
    QLabel* staticText1_ = nullptr;
    QLabel* staticText2_ = nullptr;
    QCheckBox* cbNePlusConfirmer_ = nullptr;
    QPushButton* pbSupprimer_ = nullptr;
    QPushButton* pbNePasSupprimer_ = nullptr;
};
