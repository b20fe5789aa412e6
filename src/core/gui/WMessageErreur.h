#pragma once

#include "core/MessageErreur.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QScreen;

// The error window: stop icon (information icon and title for a notice), bold title, detail, code line
// and one OK button, which is the only way out (no close box; Escape does nothing). Fixed at the size its
// layout gives at its font (following a font handed while it shows), no taller than its screen's free area
// (a detail too long for it is cut), centred on the front window's screen,
// over `parent` (the window in front) and application-modal; it opens active, OK with the focus.
class WMessageErreur : public QDialog {
    Q_OBJECT

public:
    explicit WMessageErreur(const MErreurs::ContenuMessage& contenu, QWidget* parent = nullptr);

public Q_SLOTS:
    // Closing other than by OK is refused.
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    // The screen of the window in front, where the window opens.
    static QScreen* ecranDevant();
    void centrer();
    // Caps the window at the height of its screen's free area.
    void plafonner();

    QLabel* STTitre = nullptr;
    QPushButton* PBOK = nullptr;
    QLabel* Canvas1 = nullptr;
    QLabel* STDetail = nullptr;
    QLabel* STCode = nullptr;
};
