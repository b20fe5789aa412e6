#pragma once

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
