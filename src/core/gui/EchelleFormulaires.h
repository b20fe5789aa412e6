#pragma once

#include <QFont>
#include <QRect>

// The forms are drawn in pixels for an interface font of kPointsConception points. At a larger application
// font their places and sizes grow by its size against that one, as dialog units do; the dots per inch
// stay Qt's, which scales everything on its own.
namespace EchelleFormulaires {

inline constexpr qreal kPointsConception = 10;

// The factor for an interface font of `points` (1 for a font no larger than the design's).
qreal FacteurPour(qreal points);
// The size of `police` in points, whether it is given in points or in pixels.
qreal Points(const QFont& police);
// The factor for the application's font now.
qreal Facteur();
// A size the design gives in its pixels (points of a 72-dpi screen), in points of the screen's.
qreal PointsDesPixels(qreal pixels);

} // namespace EchelleFormulaires

// `base` at a text size of the design, `points`, at the application's font: those points times
// EchelleFormulaires::Facteur(), as the form's places grow.
QFont PoliceAEchelle(QFont base, qreal points);

// A length, place or size of a form's design at the application's font (EchelleFormulaires::Facteur).
// A place's edges are scaled, so that controls that touch in the design still touch.
int AEchelle(int longueur);
QPoint AEchelle(const QPoint& point);
QSize AEchelle(const QSize& taille);
QRect AEchelle(const QRect& place);
inline QSize AEchelle(int largeur, int hauteur) {
    return AEchelle(QSize(largeur, hauteur));
}
inline QRect AEchelle(int x, int y, int largeur, int hauteur) {
    return AEchelle(QRect(x, y, largeur, hauteur));
}
