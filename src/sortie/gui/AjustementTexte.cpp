/*
 * Fits captions into fixed places by reducing their fonts.
 */
#include "sortie/gui/AjustementTexte.h"

#include <QLabel>
#include <QWidget>

void AjusterTexte(QWidget* controle, int largeur) {
    QFont police = controle->font();
    // A font sized in pixels reports -1 here and is left as it is.
    if (police.pointSizeF() <= 0)
        return;
    while (controle->sizeHint().width() > largeur && police.pointSizeF() > 7) {
        police.setPointSizeF(police.pointSizeF() - 0.5);
        controle->setFont(police);
    }
}

QFont PetitePolice(QFont f) {
    // A 12-point font becomes 10.2; one without a point size gets 10.
    f.setPointSizeF(f.pointSizeF() > 0 ? f.pointSizeF() * 0.85 : 10);
    return f;
}

QLabel* EtiquetteAjustee(QWidget* parent, const QString& texte, const QRect& place) {
    auto* l = new QLabel(texte, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setGeometry(place);
    AjusterTexte(l, place.width());
    return l;
}
