#pragma once

#include <QObject>

// A platform theme may hand the application's font through the GUI layer alone (qt6ct does, when its settings
// change while the program runs), which sets it without telling the widgets: this passes it on to every
// window, as QApplication::setFont does, so that every control takes it (the program colours its texts
// through palettes, never a style sheet, which would hold a control at its old font); the texts set at a size
// of their form's design (DonnerPoliceAEchelle) take it at the new factor. Installed on the application.
class PoliceDesFenetres : public QObject {
protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
};
