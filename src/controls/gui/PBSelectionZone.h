#pragma once

#include <QPushButton>

class QAction;
class QMenu;

// A push button whose caption is a disc's region zone, picked from the pop-up menu it opens.
class PBSelectionZone : public QPushButton {
    Q_OBJECT
public:
    explicit PBSelectionZone(QWidget* parent = nullptr);

    // The zones of the menu, in order; "-" is a separator.
    static const QStringList& Zones();

    // Fills `menu` with the zones, the one equal to the caption checked.
    void ConstruireMenu(QMenu* menu) const;
    // Applies a choice from that menu (null: dismissed).
    void Choisir(const QAction* choisi);

Q_SIGNALS:
    // Raised when the chosen zone differs from the caption, before the caption changes.
    void ValueChanged();
};
