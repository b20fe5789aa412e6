#pragma once

#include <QByteArray>
#include <QFont>
#include <QList>
#include <QPair>

// The forms are laid out in pixels for an interface font of kPointsConception points. A larger font from
// the platform theme scales the whole interface by its size against that one, as a larger dots-per-inch
// setting does, and the application's fonts shrink by the same factor, so that texts show at the user's
// size in forms that grew with them. Made before any window exists; undone when it goes.
class EchellePolice {
public:
    static constexpr qreal kPointsConception = 10;

    EchellePolice();
    ~EchellePolice();
    EchellePolice(const EchellePolice&) = delete;
    EchellePolice& operator=(const EchellePolice&) = delete;

    // How much the interface grows for the font's size (1 for a font no larger than the design's).
    qreal Facteur() const { return facteur_; }
    // The factor for an interface font of `points`.
    static qreal FacteurPour(qreal points);

private:
    qreal facteur_ = 1;
    qreal facteurAvant_ = 1; // the one the user set (QT_SCALE_FACTOR)
    QFont policeAvant_;
    QList<QPair<QByteArray, QFont>> policesClassesAvant_; // the theme's fonts of the menus, tooltips...
};
