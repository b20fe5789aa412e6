#pragma once

#include "controls/gui/FormulaireFixe.h"

#include <QDialog>
#include <functional>

class MagasinProfils;
class QCheckBox;
class QPushButton;
class QRadioButton;
class mrtTextField;

// What the new-profile dialog asks of the program.
struct ServicesNomProfil {
    // An alert over the dialog; by default a message box.
    std::function<void(QWidget* parent, const QString& message)> alerte;
    // A folder for an external database, or "" when cancelled; by default the folder chooser.
    std::function<QString(QWidget* parent)> choisirDossier;
    // The profiles whose names a new one must not take; none: the program's.
    MagasinProfils* magasin = nullptr;
};

// Asks for the name of a new profile and the kind of its database; creates nothing itself.
class wProfil : public QDialog {
    Q_OBJECT
public:
    using Services = ServicesNomProfil;

    explicit wProfil(QWidget* parent = nullptr, Services services = {});

    // Shows the dialog over `parent` with `nom` proposed. Returns the accepted name, or "" on Cancel.
    // `type` receives "LocalSQL" or "MySQL", `emplacement` "Externe" when a folder was chosen (then
    // `dossier` receives it) and "Interne" otherwise.
    static QString ChoisirNomTemplate(QWidget* parent, const QString& nom, QString& type,
                                      QString& emplacement, QString& dossier, Services services = {});

    void PBEnregistrer_Action();
    void PBAnnuler_Action();
    void RBLocalSQL_Action();
    void RBMySQL_Action();
    void CBBaseExterne_Action(bool coche);

    mrtTextField* EFNomModele = nullptr;
    QRadioButton* RBLocalSQL = nullptr;
    QRadioButton* RBMySQL = nullptr;
    QCheckBox* CBBaseExterne = nullptr;
    QPushButton* PBAnnuler = nullptr;
    QPushButton* PBEnregistrer = nullptr;

    QString theResult;
    QString theFormat = QStringLiteral("LocalSQL");
    QString thePath;

private:
    Services services_;
    FormulaireFixe formulaire_{this};
};
