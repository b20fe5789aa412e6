#pragma once

#include "controls/gui/FormulaireFixe.h"
#include "process/gui/LBProcess.h"
#include "process/gui/ProcessWindow.h"
#include "sauvegarde/Sauvegarde.h"

#include <QDateTime>
#include <functional>
#include <memory>

class HotePrincipal;
class QCheckBox;
class QComboBox;
class QLabel;
class QTableWidget;
class ReglagesProfil;
struct DemandeFenetre;

// The backup window: every profile with its last backup and the outcome of the run, the automatic
// backup settings, and the run that backs up every profile into a folder chosen when it starts.
class WBackup : public ProcessWindow {
    Q_OBJECT
public:
    struct Services {
        ReglagesProfil* reglages = nullptr;
        // The folder of the run, chosen over the window from `depart`; empty when cancelled. None: the
        // platform's folder dialog.
        std::function<QString(QWidget* parent, const QString& depart)> choisirDossier;
    };

    WBackup(Services services, QWidget* parent = nullptr);

    // Shows the backup window as a sheet over the main window.
    static void Ouvrir(HotePrincipal& hote, DemandeFenetre& demande);

    QTableWidget* LBBackup() const { return lbBackup_; }
    QCheckBox* CBSauvegardeAuto() const { return cbSauvegardeAuto_; }
    QComboBox* PMFrequenceSauvegarde() const { return pmFrequence_; }
    QLabel* STSauvegardeDate() const { return stSauvegardeDate_; }
    QList<LigneSauvegarde> processDict() const { return lignes_->Copie(); }
    using ProcessWindow::ProcessStart;

protected:
    void Open() override;
    void ProcessWillStart() override;
    TravailProcess ProcessTravail() override;
    void ProcessUpdateUI() override;
    void ProcessDidEnd() override;
    void ProcessCancelPushed() override;
    void ProcessClosePushed() override;
    void Close() override;

private:
    void UpdateList();
    void enregistrerReglages();
    void garderReglages();

    Services services_;
    ReglagesProfil& reglages_;
    bool reglagesGardes_ = false;
    FormulaireFixe form_;
    QTableWidget* lbBackup_ = nullptr;
    QCheckBox* cbSauvegardeAuto_ = nullptr;
    QComboBox* pmFrequence_ = nullptr;
    QLabel* stSauvegardeDate_ = nullptr;
    std::shared_ptr<LignesSauvegarde> lignes_ = std::make_shared<LignesSauvegarde>();
    QList<ProfilASauvegarder> profils_;
    QString backupFolder_;
    QDateTime backupDate_;
};
