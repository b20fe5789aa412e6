/*
 * Scales a design's lengths and places into a new value, leaving the design reusable at another
 * factor.
 */
#include "controls/gui/GeometrieAuFacteur.h"

#include "core/gui/EchelleFormulaires.h"

GeometrieDessin GeometrieAuFacteur(const GeometrieDessin& dessin) {
    GeometrieDessin g;
    // Sized up front, since each length gives exactly one result.
    g.longueurs.reserve(dessin.longueurs.size());
    for (const int l : dessin.longueurs)
        g.longueurs << AEchelle(l);
    g.places.reserve(dessin.places.size());
    for (const QRect& p : dessin.places)
        g.places << AEchelle(p);
    return g;
}
