/*
 * Sizes the fonts of controls, by shrinking one until its text fits a width or by scaling it from
 * a design size. Both leave their starting size on the control as a dynamic property.
 * SuivrePolicesAEchelle reads the two back to give each control that has a design size its font at
 * the current factor.
 */
#include "controls/gui/AjustementTexte.h"
#include "core/gui/EchelleFormulaires.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>

void AjusterTexte(QWidget* controle, int largeur, qreal proportionMini) {
    // A font set in pixels reports -1 points and is left alone.
    QFont f = controle->font();
    const qreal depart = f.pointSizeF();
    if (depart <= 0)
        return;
    const qreal mini = std::max(depart * proportionMini, 7.0);
    // The hint is read again after each half point. The last step may pass under the floor: from 9
    // with 0.8, the floor is 7.2 and the size can end at 7.
    for (qreal taille = depart; controle->sizeHint().width() > largeur && taille > mini;) {
        taille -= 0.5;
        f.setPointSizeF(taille);
        controle->setFont(f);
        // Fitted again (a second pass, another text), it keeps the size it started from the first time.
        if (!controle->property(kTailleAvantAjustement).isValid())
            controle->setProperty(kTailleAvantAjustement, depart);
    }
}

void DonnerPoliceAEchelle(QWidget* controle, qreal points) {
    controle->setProperty(kPointsConception, points);
    controle->setFont(PoliceAEchelle(controle->font(), points));
}

void DonnerPetitePolice(QWidget* controle) {
    DonnerPoliceAEchelle(controle, EchelleFormulaires::kPointsConception * 0.85);
}

void DonnerPetiteSysteme(QWidget* controle) {
    DonnerPoliceAEchelle(controle, EchelleFormulaires::kPointsConception - 1);
}

void SuivrePolicesAEchelle() {
    for (QWidget* controle : QApplication::allWidgets()) {
        if (!controle->property(kPointsConception).isValid())
            continue;
        const QFont f = PoliceAvantAjustement(controle);
        // A caption shrunk to fit keeps its letters while the factor stays; its form fits it again at a new
        // one.
        const QVariant avant = controle->property(kTailleAvantAjustement);
        if (avant.isValid()) {
            // Same starting size, so the factor has not moved.
            if (qFuzzyCompare(avant.toReal(), f.pointSizeF()))
                continue;
            // An invalid value removes the property, so the next fitting records its new start.
            controle->setProperty(kTailleAvantAjustement, QVariant());
        }
        controle->setFont(f);
    }
}

void DonnerPoliceAEchelle(QWidget* controle, const QFont& conception) {
    // First, since the other overload builds on the control's current font.
    controle->setFont(conception);
    DonnerPoliceAEchelle(controle, EchelleFormulaires::Points(conception));
}

QFont PoliceAvantAjustement(const QWidget* controle) {
    const QVariant points = controle->property(kPointsConception);
    return points.isValid() ? PoliceAEchelle(controle->font(), points.toReal()) : QFont();
}
