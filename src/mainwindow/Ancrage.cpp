/*
 * Shifts or stretches a rectangle by its container's growth, negative when it shrinks: from width
 * 400 to 500, a control locked only on the right moves 100 right.
 */
#include "mainwindow/Ancrage.h"

QRect AppliquerVerrous(const QRect& controle, const Verrous& v, const QSize& avant, const QSize& apres) {
    const int dw = apres.width() - avant.width();
    const int dh = apres.height() - avant.height();
    QRect r = controle;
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
