#include "controls/gui/MenuDuBouton.h"

#include "controls/gui/Accessibilite.h"

#include <QMenu>
#include <QPushButton>

QMenu* MenuDuBouton(QPushButton* bouton, std::function<void(QMenu*)> remplir,
                    std::function<void(QAction*)> choisir) {
    auto* menu = new QMenu(bouton);
    QObject::connect(menu, &QMenu::aboutToShow, bouton, [menu, remplir = std::move(remplir)] {
        menu->clear();
        remplir(menu);
    });
    // The entry of the choice in force, which `remplir` ticks, is where the menu opens.
    Accessibilite::OuvrirSurLeChoix(menu);
    QObject::connect(menu, &QMenu::triggered, bouton, std::move(choisir));
    bouton->setMenu(menu);
    return menu;
}
