/*
 * Computes the panes by arithmetic on a copy of the current ones, without touching a widget. The
 * list is sized first; the zone, the bar and the detail view then take their measures from it, so
 * that order matters. Each orientation shows one bar and hides the other.
 */
#include "mainwindow/DispositionPanneaux.h"

namespace DispositionPanneaux {

QString NormaliserOrientation(const QString& orientation) {
    return orientation == QStringLiteral("Horizontal") ? QStringLiteral("Horizontal")
                                                       : QStringLiteral("Vertical");
}

Panneaux Disposer(const QString& orientation, const Panneaux& actuels, const MesuresFenetre& m) {
    Panneaux p = actuels;
    const int W = m.largeur, H = m.hauteur, S = m.largeurSources, Z = m.hauteurZone, B = m.hauteurStatut,
              T = m.hautStatut;
    const int L = p.liste.left();
    const int haut = m.hautPanneaux, barre = m.epaisseurBarre;

    p.zone.moveTop(haut);
    if (NormaliserOrientation(orientation) == QStringLiteral("Horizontal")) {
        p.liste.moveTop(Z + haut);
        p.liste.setWidth(W - S);
        // The list's bottom falls at half the height above the status bar: with H 800, B 20, haut
        // 35 and Z 30, it is 390 - 35 - 30 = 325 high and ends at 390.
        p.liste.setHeight(static_cast<int>((H - B) / 2.0 - haut - Z));
        p.verrousListe.droite = true;
        p.verrousListe.bas = false;
        const int lw = p.liste.width(), lh = p.liste.height();

        p.zone.setWidth(lw);
        p.verrousZone.droite = true;

        p.barreVVisible = false;
        p.barreH = QRect(L, lh + Z + haut, lw, p.barreH.height());
        p.barreHVisible = true;

        p.detail = QRect(L + m.decalageDetail, Z + lh + haut + barre, lw, T - lh - barre - haut - Z);
        p.verrousDetail.droite = true;
        p.verrousDetail.haut = false;
    } else {
        p.liste.setWidth(static_cast<int>((W - S - barre) / 2.0));
        p.liste.setHeight(T - haut - Z);
        p.liste.moveTop(Z + haut);
        p.verrousListe.droite = false;
        p.verrousListe.bas = true;
        const int lw = p.liste.width(), lh = p.liste.height();

        p.zone.setWidth(lw);
        p.verrousZone.droite = false;

        p.barreHVisible = false;
        // The bar is as high as the list, from the zone's top; the detail view beside it runs on to the
        // status bar.
        p.barreV = QRect(L + lw, haut, p.barreV.width(), lh);
        p.barreVVisible = true;

        // The width subtracts S while the left edge starts from L, so the right edge meets the
        // window's when the list starts at S.
        p.detail = QRect(L + lw + barre, haut, W - lw - S - barre, Z + lh);
        p.verrousDetail.haut = true;
    }
    return p;
}

int DefautBarreH(int hauteurFenetre, int hauteurStatut, int haut, int barre) {
    // For 800, 20, 35 and 10: 35 + 735 / 2.0 = 402.5, cut to 402.
    return static_cast<int>(haut + (hauteurFenetre - hauteurStatut - haut - barre) / 2.0);
}

int DefautBarreV(int largeurFenetre, int largeurSources, int barre) {
    return static_cast<int>((largeurFenetre - largeurSources - barre) / 2.0 + largeurSources);
}

} // namespace DispositionPanneaux
