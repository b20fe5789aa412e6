#pragma once

#include "controls/gui/FormulaireFixe.h"
#include "db/ParametresConnexion.h"
#include "process/gui/LBProcess.h"
#include "process/gui/ProcessWindow.h"
#include "sauvegarde/MiseAJourLiens.h"

#include <atomic>
#include <memory>

class HotePrincipal;
class LBProcess;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
struct DemandeFenetre;

// The link-path update: a text replaced at the start, the end or anywhere in the media and trailer
// paths of every film, on a connection of its own; each change is listed.
class WUpdatePath : public ProcessWindow {
    Q_OBJECT
public:
    explicit WUpdatePath(ParametresConnexion connexion, QWidget* parent = nullptr);

    // Shows the window modally over the main window; returns once it is closed, after the host's list,
    // counters and detail page read the links again when a run changed films.
    static void Ouvrir(HotePrincipal& hote, DemandeFenetre& demande);
    // Whether a run has written films (read once the run has ended).
    bool FilmsEcrits() const { return *ecrits_; }

    LBProcess* LBMessages() const { return lbMessages_; }
    QGroupBox* GBSettings() const { return gbSettings_; }
    QCheckBox* CBLinkToMovie() const { return cbLinkToMovie_; }
    QCheckBox* CBLinkToTrailer() const { return cbLinkToTrailer_; }
    QLineEdit* EFSearch() const { return efSearch_; }
    QLineEdit* EFReplace() const { return efReplace_; }
    QComboBox* PMOperator() const { return pmOperator_; }
    using ProcessWindow::ProcessStart;

protected:
    void Open() override;
    void ProcessWillStart() override;
    TravailProcess ProcessTravail() override;
    void ProcessCancelPushed() override { close(); }
    void ProcessClosePushed() override { close(); }

private:
    void regleDemarrage();

    ParametresConnexion connexion_;
    FormulaireFixe form_;
    OptionsLiens options_;
    LBProcess* lbMessages_ = nullptr;
    QGroupBox* gbSettings_ = nullptr;
    QCheckBox* cbLinkToTrailer_ = nullptr;
    QCheckBox* cbLinkToMovie_ = nullptr;
    QLineEdit* efSearch_ = nullptr;
    QComboBox* pmOperator_ = nullptr;
    QLineEdit* efReplace_ = nullptr;
    std::shared_ptr<std::atomic<bool>> ecrits_ = std::make_shared<std::atomic<bool>>(false);
};
