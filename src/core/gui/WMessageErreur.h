#pragma once

#include "core/MessageErreur.h"

#include <QDialog>

class QLabel;
class QPushButton;

// The error window: stop icon (information icon and title for a notice), bold title, detail, code line
// and one OK button, which is the only way out (no close box; Escape does nothing). Fixed at the size its
// layout gives at its font (following a font handed while it shows), centred on the front window's screen,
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
    void centrer();

    QLabel* STTitre = nullptr;
    QPushButton* PBOK = nullptr;
    QLabel* Canvas1 = nullptr;
    QLabel* STDetail = nullptr;
    QLabel* STCode = nullptr;
};
