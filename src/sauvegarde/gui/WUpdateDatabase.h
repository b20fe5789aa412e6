#pragma once

#include "controls/gui/FormulaireFixe.h"
#include "db/ParametresConnexion.h"
#include "process/gui/LBProcess.h"
#include "process/gui/ProcessWindow.h"

class HotePrincipal;
class LBProcess;
struct DemandeFenetre;

// The repair of a database in the old format, offered when the connection asks for it: Update runs
// the repair on a connection of its own and lists what it changed.
class WUpdateDatabase : public ProcessWindow {
    Q_OBJECT
public:
    explicit WUpdateDatabase(ParametresConnexion connexion, QWidget* parent = nullptr);

    // Shows the repair window modally; returns once it is closed.
    static void Ouvrir(HotePrincipal& hote, DemandeFenetre& demande);

    LBProcess* LBMessages() const { return lbMessages_; }
    using ProcessWindow::ProcessStart;

protected:
    void Open() override;
    TravailProcess ProcessTravail() override;
    void ProcessCancelPushed() override { close(); }
    void ProcessClosePushed() override { close(); }

private:
    ParametresConnexion connexion_;
    FormulaireFixe form_;
    LBProcess* lbMessages_ = nullptr;
};
