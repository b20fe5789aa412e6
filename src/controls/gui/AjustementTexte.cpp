#include "controls/gui/AjustementTexte.h"
#include "core/gui/EchelleFormulaires.h"

#include <QLabel>
#include <QWidget>
#include <algorithm>

void AjusterTexte(QWidget* controle, int largeur, qreal proportionMini) {
    QFont f = controle->font();
    const bool pixels = f.pixelSize() > 0;
    const qreal depart = pixels ? f.pixelSize() : f.pointSizeF();
    if (depart <= 0)
        return;
    const qreal mini = std::max(depart * proportionMini, pixels ? 9.0 : 7.0);
    for (qreal taille = depart; controle->sizeHint().width() > largeur && taille > mini;) {
        taille -= pixels ? 1 : 0.5;
        pixels ? f.setPixelSize(int(taille)) : f.setPointSizeF(taille);
        controle->setFont(f);
        // Fitted again (a second pass, another text), it keeps the size it started from the first time.
        if (!controle->property(kTailleAvantAjustement).isValid())
            controle->setProperty(kTailleAvantAjustement, depart);
    }
}

QFont PetitePolice(QFont f) {
    f.setPointSizeF(f.pointSizeF() > 0 ? f.pointSizeF() * 0.85 : 10);
    return f;
}

QLabel* EtiquetteAjustee(QWidget* parent, const QString& texte, const QRect& place) {
    auto* l = new QLabel(texte, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setGeometry(AEchelle(place));
    AjusterTexte(l, l->width());
    return l;
}
