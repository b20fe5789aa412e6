#pragma once

#include <QByteArray>
#include <QFont>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <optional>

// The forms are laid out in pixels for an interface font of kPointsConception points. A larger font from
// the platform theme scales the whole interface by its size against that one, as a larger dots-per-inch
// setting does, and the application's fonts shrink by the same factor, so that texts show at the user's
// size in forms that grew with them. The theme and Qt may hand their fonts again at full size while the
// program runs (a platform theme as the event loop starts or its settings change, a new style, a theme
// change): they are brought back to scale before anything is drawn with them. Made before any window
// exists; undone when it goes.
class EchellePolice : public QObject {
public:
    static constexpr qreal kPointsConception = 10;

    EchellePolice();
    ~EchellePolice() override;
    EchellePolice(const EchellePolice&) = delete;
    EchellePolice& operator=(const EchellePolice&) = delete;

    // How much the interface grows for the font's size (1 for a font no larger than the design's).
    qreal Facteur() const { return facteur_; }
    // The factor for an interface font of `points`.
    static qreal FacteurPour(qreal points);
    // The factor of the scale that holds now (1 when none does).
    static qreal FacteurCourant();
    // The size to give a font so that it shows at `points`, a size the user chose, whatever the scale.
    static qreal PointsAffiches(qreal points) { return points / FacteurCourant(); }
    // The size at which `police` shows, in the user's points.
    static qreal PointsMontres(const QFont& police) { return police.pointSizeF() * FacteurCourant(); }

    // Brings the fonts the theme or Qt gave again at full size back to scale, now.
    void Reappliquer();

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void plusTard();

    qreal facteur_ = 1;
    qreal facteurAvant_ = 1; // the one the user set (QT_SCALE_FACTOR)
    QFont policeAvant_;
    QList<QPair<QByteArray, QFont>> policesClassesAvant_; // the theme's fonts of the menus, tooltips...
    // What this scale gave the application (none yet: a QFont made now would be the application's) and the
    // classes it gave a font of their own.
    std::optional<QFont> posee_;
    QHash<QByteArray, QFont> poseesClasses_;
    bool enCours_ = false;
    bool prevu_ = false;
};
