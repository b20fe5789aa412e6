#pragma once

#include <QList>
#include <QRect>

// The geometry of a layout that places its items itself around what the user moves (panes around a bar he
// drags, a bar's range), in its design's pixels: its lengths and its places.
struct GeometrieDessin {
    QList<int> longueurs;
    QList<QRect> places;
};

// `dessin` at the forms' factor of the moment, in the same order, as the form kit's layouts place theirs: a
// place's edges are scaled, so that items that touch in the design still touch.
GeometrieDessin GeometrieAuFacteur(const GeometrieDessin& dessin);
