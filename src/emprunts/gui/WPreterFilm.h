#pragma once

#include "controls/gui/FormulaireFixe.h"

#include <QDialog>

class HotePrincipal;
class RapportErreurs;
class ReglagesProfil;
struct ContexteFenetre;
struct DemandeFenetre;
class QLabel;
class QPushButton;
class mrtComboBox;
class mrtTextField;
class mrtTopTitle;

// Lends the film selected in the main window to a borrower on a date: a sheet with the known
// borrowers and today's date. OK writes the loan; Cancel writes nothing.
// What the lend dialog is asked: the film's ID; none: the first selected film.
struct DemandePret {
    QString id;
};

class WPreterFilm : public QDialog {
    Q_OBJECT
public:
    // `id`: the film to lend.
    WPreterFilm(qint64 id, QWidget* parent = nullptr, const ContexteFenetre* contexte = nullptr);

    // The opener: the film of `demande.id`, or else the first selected film of `hote`.
    static void Ouvrir(HotePrincipal& hote, DemandeFenetre& demande);

    void PBOK_Action();
    void PBAnnuler_Action();
    // OK follows the borrower and the date.
    void ActualiserOK();

    mrtTopTitle* Canvas1() const { return canvas1_; }
    QLabel* Label1() const { return label1_; }
    QLabel* Label2() const { return label2_; }
    mrtComboBox* CBEmprunteur() const { return cbEmprunteur_; }
    mrtTextField* EFDateEmprunt() const { return efDateEmprunt_; }
    QPushButton* PBAnnuler() const { return pbAnnuler_; }
    QPushButton* PBOK() const { return pbOK_; }

private:
    void CreateControls();
    // The borrower as the field shows it.
    QString emprunteur() const;

    qint64 id_;
    RapportErreurs& erreurs_;
    ReglagesProfil& reglages_;
    QString format_;
    FormulaireFixe forme_{this};
    mrtTopTitle* canvas1_ = nullptr;
    QLabel* label1_ = nullptr;
    QLabel* label2_ = nullptr;
    mrtComboBox* cbEmprunteur_ = nullptr;
    mrtTextField* efDateEmprunt_ = nullptr;
    QPushButton* pbAnnuler_ = nullptr;
    QPushButton* pbOK_ = nullptr;
};
