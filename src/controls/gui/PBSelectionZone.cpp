#include "controls/gui/PBSelectionZone.h"

#include "controls/gui/Accessibilite.h"
#include "controls/gui/MenuDuBouton.h"
#include <QMenu>

PBSelectionZone::PBSelectionZone(QWidget* parent) : QPushButton(parent) {
    Accessibilite::BoutonDeChoix(this);
    // Filled at each opening: the check mark follows the caption.
    MenuDuBouton(
        this, [this](QMenu* menu) { ConstruireMenu(menu); }, [this](QAction* choisi) { Choisir(choisi); });
}

const QStringList& PBSelectionZone::Zones() {
    static const QStringList zones{"1", "2",  "3",  "4",  "5", "6",   "-", "A", "B",
                                   "C", "AB", "AC", "BC", "-", "All", "-", "--"};
    return zones;
}

void PBSelectionZone::ConstruireMenu(QMenu* menu) const {
    for (const QString& zone : Zones()) {
        if (zone == QStringLiteral("-")) {
            menu->addSeparator();
            continue;
        }
        QAction* a = menu->addAction(zone);
        // Each zone is a choice, ticked or not. The caption is compared exactly: "all" is not "All".
        a->setCheckable(true);
        a->setChecked(zone == text());
    }
}

void PBSelectionZone::Choisir(const QAction* choisi) {
    if (!choisi || choisi->isSeparator() || choisi->text() == text())
        return;
    Q_EMIT ValueChanged();
    setText(choisi->text());
}
