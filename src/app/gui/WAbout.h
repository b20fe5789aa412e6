#pragma once

#include "app/VersionApp.h"
#include "controls/gui/FormulaireFixe.h"

#include <QDialog>

class QLabel;
class QProgressBar;

// The splash window shown while the program starts: logo, description, version, copyright line and a
// status line with a progress bar. It offers no way to close it; only the start-up closes it.
class WAbout : public QDialog {
    Q_OBJECT
public:
    WAbout(const VersionApp& version, const QString& ligneCopyright, QWidget* parent = nullptr);

    // Shows the window and paints it at once.
    void AfficherMaintenant();
    // Replaces the status line and paints it at once.
    void AfficherProgression(const QString& texte);
    // Shows the progress bar with the busy pattern (maximum 0) and paints it at once.
    void AfficherBarreOccupee();
    // Closes and releases the window (the start-up's own close).
    void Fermer();

protected:
    void reject() override {}
    void closeEvent(QCloseEvent* event) override;

private:
    FormulaireFixe formulaire_{this};
    QProgressBar* pbProgression_;
    QLabel* stProgression_;
    bool fermetureAutorisee_ = false;
};
