#include "sortie/gui/AjustementTexte.h"

#include <QWidget>

void AjusterTexte(QWidget* controle, int largeur) {
    QFont police = controle->font();
    if (police.pointSizeF() <= 0)
        return;
    while (controle->sizeHint().width() > largeur && police.pointSizeF() > 7) {
        police.setPointSizeF(police.pointSizeF() - 0.5);
        controle->setFont(police);
    }
}
