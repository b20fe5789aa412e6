#pragma once

#include "controls/gui/FormulaireFixe.h"
#include "hote/Fenetres.h"
#include "sauvegarde/Migration.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class ReglagesProfil;

// The migration assistant: the profiles with their database's type and place, the external SQLite
// files ticked for a copy into the program's databases folder, and the automatic backup settings.
class WMigrationSandbox : public QDialog {
    Q_OBJECT
public:
    WMigrationSandbox(ReglagesProfil* reglages, ServicesMigration services, QWidget* parent = nullptr);

    // The opener: the window shown modally over the main window, with the databases folder that
    // `dossierBases` gives. When the active profile was migrated, `baseActiveDeplacee` follows it to
    // its new file once the window has closed.
    static RegistreFenetres::Ouvreur Ouvreur(std::function<QString()> dossierBases,
                                             std::function<void()> baseActiveDeplacee = {});

    void MigrerBases();
    // Escape cancels before the run; after it, it closes as Close does.
    void reject() override;
    QTableWidget* LBMigration() const { return lbMigration_; }
    QCheckBox* CBSauvegardeAuto() const { return cbSauvegardeAuto_; }
    QComboBox* PMFrequenceSauvegarde() const { return pmFrequence_; }
    QPushButton* PBMigrer() const { return pbMigrer_; }
    QPushButton* PBAnnuler() const { return pbAnnuler_; }
    QPushButton* PBFermer() const { return pbFermer_; }
    QStackedWidget* PPBoutons() const { return ppBoutons_; }
    const QList<LigneMigration>& Lignes() const { return lignes_; }

private:
    void remplir();
    void afficherLignes();
    void fermer();

    ReglagesProfil& reglages_;
    ServicesMigration services_;
    FormulaireFixe form_;
    QList<LigneMigration> lignes_;
    QTableWidget* lbMigration_ = nullptr;
    QCheckBox* cbSauvegardeAuto_ = nullptr;
    QComboBox* pmFrequence_ = nullptr;
    QStackedWidget* ppBoutons_ = nullptr;
    QPushButton* pbAnnuler_ = nullptr;
    QPushButton* pbMigrer_ = nullptr;
    QPushButton* pbFermer_ = nullptr;
};
