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

    QLabel* StaticText3() const { return staticText3_; }
    QProgressBar* PBProgression() const { return pbProgression_; }
    QLabel* STProgression() const { return stProgression_; }
    QLabel* StaticText4() const { return staticText4_; }
    QLabel* StaticText1() const { return staticText1_; }
    QLabel* CLogo() const { return cLogo_; }
    // The picture shown as logo ("logo_marovinta_2013" or, in a beta build, "logo_marovinta_beta").
    QString NomLogo() const { return nomLogo_; }

    // Shows the window and paints it at once.
    void AfficherMaintenant();
    // Replaces the status line and paints it at once.
    void AfficherProgression(const QString& texte);
    // Shows the progress bar with the busy pattern (maximum 0) and paints it at once.
    void AfficherBarreOccupee();

protected:
    void reject() override {}
    void closeEvent(QCloseEvent* event) override;

private:
    FormulaireFixe formulaire_{this};
    QLabel* staticText3_;
    QProgressBar* pbProgression_;
    QLabel* stProgression_;
    QLabel* staticText4_;
    QLabel* staticText1_;
    QLabel* cLogo_;
    QString nomLogo_;
    bool fermetureAutorisee_ = false;

public:
    // Closes and releases the window (the start-up's own close).
    void Fermer();
};
