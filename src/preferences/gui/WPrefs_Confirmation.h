#pragma once

#include "controls/gui/FormulaireFixe.h"

#include <QDialog>

class QLabel;
class QPushButton;

// Confirms the removal of a profile, saying beforehand what becomes of its database.
class WPrefs_Confirmation : public QDialog {
    Q_OBJECT
public:
    // `interne`: the profile's database is a file the application made, which goes with it.
    WPrefs_Confirmation(bool interne, QWidget* parent = nullptr);

    // Shows the dialog over `parent`; true when the user chose "Remove".
    static bool Confirmer(bool interne, QWidget* parent);

    QLabel* STMessageAvertissement = nullptr;
    QPushButton* PBSupprimer = nullptr;
    QPushButton* PBAnnuler = nullptr;

private:
    FormulaireFixe formulaire_{this};
};
