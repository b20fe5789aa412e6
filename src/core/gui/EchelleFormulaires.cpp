#include "core/gui/EchelleFormulaires.h"

#include <QFont>
#include <QGuiApplication>
#include <QScreen>

namespace EchelleFormulaires {

qreal FacteurPour(qreal points) {
    return points > kPointsConception ? points / kPointsConception : 1;
}

qreal Points(const QFont& police) {
    if (police.pointSizeF() > 0)
        return police.pointSizeF();
    if (police.pixelSize() <= 0)
        return 0;
    // The screen's logical dots per inch turn a font's pixels into points.
    const QScreen* ecran = QGuiApplication::primaryScreen();
    const qreal ppp = ecran && ecran->logicalDotsPerInchY() > 0 ? ecran->logicalDotsPerInchY() : 96;
    return police.pixelSize() * 72.0 / ppp;
}

qreal Facteur() {
    return FacteurPour(Points(QGuiApplication::font()));
}

} // namespace EchelleFormulaires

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
    const QPoint fin = AEchelle(place.topLeft() + QPoint(place.width(), place.height()));
    return QRect(coin, QSize(fin.x() - coin.x(), fin.y() - coin.y()));
}
