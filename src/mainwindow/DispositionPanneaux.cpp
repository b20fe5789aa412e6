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

    p.zone.moveTop(kHautPanneaux);
    if (NormaliserOrientation(orientation) == QStringLiteral("Horizontal")) {
        p.liste.moveTop(Z + kHautPanneaux);
        p.liste.setWidth(W - S);
        p.liste.setHeight(static_cast<int>((H - B) / 2.0 - kHautPanneaux - Z));
        p.verrousListe.droite = true;
        p.verrousListe.bas = false;
        const int lw = p.liste.width(), lh = p.liste.height();

        p.zone.setWidth(lw);
        p.verrousZone.droite = true;

        p.barreVVisible = false;
        p.barreH = QRect(L, lh + Z + kHautPanneaux, lw, p.barreH.height());
        p.barreHVisible = true;

        p.detail = QRect(L + 2, Z + lh + kHautPanneaux + kEpaisseurBarre, lw,
                         T - lh - kEpaisseurBarre - kHautPanneaux - Z);
        p.verrousDetail.droite = true;
        p.verrousDetail.haut = false;
    } else {
        p.liste.setWidth(static_cast<int>((W - S - kEpaisseurBarre) / 2.0));
        p.liste.setHeight(T - kHautPanneaux - Z);
        p.liste.moveTop(Z + kHautPanneaux);
        p.verrousListe.droite = false;
        p.verrousListe.bas = true;
        const int lw = p.liste.width(), lh = p.liste.height();

        p.zone.setWidth(lw);
        p.verrousZone.droite = false;

        p.barreHVisible = false;
        // The bar is as high as the list, from the zone's top; the detail view beside it runs on to the
        // status bar.
        p.barreV = QRect(L + lw, kHautPanneaux, p.barreV.width(), lh);
        p.barreVVisible = true;

        p.detail = QRect(L + lw + kEpaisseurBarre, kHautPanneaux, W - lw - S - kEpaisseurBarre, Z + lh);
        p.verrousDetail.haut = true;
    }
    return p;
}

int DefautBarreH(int hauteurFenetre, int hauteurStatut) {
    return static_cast<int>(35 + (hauteurFenetre - hauteurStatut - 45) / 2.0);
}

int DefautBarreV(int largeurFenetre, int largeurSources) {
    return static_cast<int>((largeurFenetre - largeurSources - 10) / 2.0 + largeurSources);
}

} // namespace DispositionPanneaux
