#pragma once

#include <QList>
#include <QRect>
#include <QSize>

// The sides of a control that keep their distance to the same side of its container on a resize.
struct Verrous {
    bool gauche = true;
    bool haut = true;
    bool droite = false;
    bool bas = false;
};

// The control's new bounds after its container went from `avant` to `apres`: a side locked alone keeps
// its distance (the control moves), two opposite locked sides stretch it, no lock on an axis keeps it.
QRect AppliquerVerrous(const QRect& controle, const Verrous& verrous, const QSize& avant, const QSize& apres);

// A control of an anchored container, at the container's scale: its place, its locked sides, and, for one
// that gives way on its left so as to stand `ecart` right of the controls there, the place it narrows to.
struct PlaceAncree {
    QRect place;
    Verrous verrous;
    int ecart = -1; // none below 0
    QRect cedee;    // with an `ecart`: `place` narrowed as far as the control lets it
    QSize minimum;  // the least size of one that stretches (a container of controls that need their room)
};

// The least size of a container of size `dessin` that holds `places`: below it two of them, side by side or
// one above the other, would come onto each other as the far one follows the far edge and the near one does
// not; one that follows both edges of an axis shrinks with it, to its `minimum` at most.
QSize MinimumAncre(const QList<PlaceAncree>& places, const QSize& dessin);
