/*
 * Computes where anchored controls go when their container is resized, and how small the container
 * may become before they collide. Width and height are worked out separately.
 */
#include "controls/Ancrage.h"

#include <algorithm>

QRect AppliquerVerrous(const QRect& controle, const Verrous& v, const QSize& avant, const QSize& apres) {
    const int dw = apres.width() - avant.width();
    const int dh = apres.height() - avant.height();
    QRect r = controle;
    // With a container going from 100 to 130 wide, a control at 10 of width 20 moves to 40 if
    // locked right only, or widens to 50 if locked on both sides.
    if (v.droite) {
        if (v.gauche)
            r.setWidth(r.width() + dw);
        else
            r.moveLeft(r.left() + dw);
    }
    if (v.bas) {
        if (v.haut)
            r.setHeight(r.height() + dh);
        else
            r.moveTop(r.top() + dh);
    }
    return r;
}

QSize MinimumAncre(const QList<PlaceAncree>& places, const QSize& D) {
    QSize mini(0, 0);
    for (const PlaceAncree& a : places) {
        const QRect& ra = a.place;
        // A 150-wide control with a minimum of 40 in a 200-wide container can lose 110, so the
        // least width is 90.
        if (a.verrous.gauche && a.verrous.droite)
            mini.setWidth(std::max(mini.width(), D.width() - ra.width() + std::max(a.minimum.width(), 0)));
        if (a.verrous.haut && a.verrous.bas)
            mini.setHeight(
                std::max(mini.height(), D.height() - ra.height() + std::max(a.minimum.height(), 0)));
        for (const PlaceAncree& b : places) {
            if (&a == &b)
                continue;
            const QRect rb = b.ecart >= 0 ? b.cedee : b.place;
            const int ecart = std::max(b.ecart, 0);
            // Controls that already overlap in the design set no limit on each other.
            if (ra.intersects(rb))
                continue;
            // QRect::right() is the last pixel inside, hence the -1: edges at 49 and 80 leave 30
            // free pixels, and a width of 200 with an `ecart` of 5 gives 175.
            if (ra.top() <= rb.bottom() && rb.top() <= ra.bottom() && ra.right() < rb.left() &&
                b.verrous.droite && !b.verrous.gauche && !a.verrous.droite)
                mini.setWidth(std::max(mini.width(), D.width() - (rb.left() - ra.right() - 1) + ecart));
            if (ra.left() <= rb.right() && rb.left() <= ra.right() && ra.bottom() < rb.top() &&
                b.verrous.bas && !b.verrous.haut && !a.verrous.bas)
                mini.setHeight(std::max(mini.height(), D.height() - (rb.top() - ra.bottom() - 1)));
        }
    }
    return mini;
}
