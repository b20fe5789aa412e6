/*
 * Scales the forms' design to the application's font: Points reads a font's size, FacteurPour
 * divides it by the design's 10 and Facteur does both for the current font. The AEchelle overloads
 * ask for the factor at each call, so a result kept by a caller does not follow a later change of
 * font.
 */
#include "core/gui/EchelleFormulaires.h"

#include <QFont>
#include <QGuiApplication>
#include <QScreen>

namespace EchelleFormulaires {

// 15 points give 1.5; 8 points, or the 0 of a font without a size, give 1: forms never shrink.
qreal FacteurPour(qreal points) {
    return points > kPointsConception ? points / kPointsConception : 1;
}

qreal PointsDesPixels(qreal pixels) {
    // The screen's logical dots per inch turn pixels into points.
    const QScreen* ecran = QGuiApplication::primaryScreen();
    const qreal ppp = ecran && ecran->logicalDotsPerInchY() > 0 ? ecran->logicalDotsPerInchY() : 96;
    return pixels * 72.0 / ppp;
}

qreal Points(const QFont& police) {
    if (police.pointSizeF() > 0)
        return police.pointSizeF();
    return police.pixelSize() > 0 ? PointsDesPixels(police.pixelSize()) : 0;
}

qreal Facteur() {
    return FacteurPour(Points(QGuiApplication::font()));
}

} // namespace EchelleFormulaires

QFont PoliceAEchelle(QFont base, qreal points) {
    base.setPointSizeF(points * EchelleFormulaires::Facteur());
    return base;
}

int AEchelle(int longueur) {
    return qRound(longueur * EchelleFormulaires::Facteur());
}

QPoint AEchelle(const QPoint& point) {
    return QPoint(AEchelle(point.x()), AEchelle(point.y()));
}

QSize AEchelle(const QSize& taille) {
    return QSize(AEchelle(taille.width()), AEchelle(taille.height()));
}

QRect AEchelle(const QRect& place) {
    const QPoint coin = AEchelle(place.topLeft());
    // Not bottomRight(), which QRect puts one pixel short. At factor 1.5, x 3 and width 3 give
    // edges 5 and 9, so width 4; scaling the width alone would give 5 and overlap a neighbour
    // placed at 6, scaled to 9.
    const QPoint fin = AEchelle(place.topLeft() + QPoint(place.width(), place.height()));
    return QRect(coin, QSize(fin.x() - coin.x(), fin.y() - coin.y()));
}
