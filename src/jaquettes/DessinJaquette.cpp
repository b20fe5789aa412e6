#include "jaquettes/DessinJaquette.h"

#include "db/mrtDBRecord.h"

#include <QPainter>

namespace {

QRect zone(qint64 gauche, qint64 largeur, qint64 hauteur) {
    return QRect(static_cast<int>(gauche), 0, static_cast<int>(largeur), static_cast<int>(hauteur));
}

} // namespace

void DessineRecto(QImage& jaquette, const GeometrieJaquette& g, const CoverSettings& r, const mrtDBRecord&,
                  double) {
    if (jaquette.isNull())
        return;
    QPainter p(&jaquette);
    // What lies before the front and under it is white until the spines and the back are drawn.
    p.fillRect(zone(0, g.GaucheRecto(), g.hauteur), Qt::white);
    p.fillRect(QRect(static_cast<int>(g.GaucheRecto()), static_cast<int>(g.rectoHauteur),
                     static_cast<int>(g.rectoLargeur), static_cast<int>(g.hauteur - g.rectoHauteur)),
               Qt::white);
    if (g.rectoLargeur > 0)
        p.fillRect(zone(g.GaucheRecto(), g.rectoLargeur, g.rectoHauteur), r.fondRecto);
}

void DessineTrancheNew(QImage& jaquette, const GeometrieJaquette& g, const CoverSettings& r,
                       const mrtDBRecord&, double, bool premiere) {
    if (jaquette.isNull() || g.trancheLargeur <= 0 || g.tranches == 0)
        return;
    const qint64 gauche = premiere && g.tranches == 2 ? 0 : g.GaucheTranche();
    QPainter p(&jaquette);
    p.fillRect(zone(gauche, g.trancheLargeur, g.trancheHauteur), r.fondTranche);
}

void DessineTranche(QImage& jaquette, const GeometrieJaquette& g, const CoverSettings& r,
                    const mrtDBRecord& film, double echelle) {
    if (g.tranches == 2) {
        DessineTrancheNew(jaquette, g, r, film, echelle, true);
        DessineTrancheNew(jaquette, g, r, film, echelle, false);
    } else {
        DessineTrancheNew(jaquette, g, r, film, echelle, false);
    }
}

MesuresVerso DessineVerso(QImage& jaquette, const GeometrieJaquette& g, const CoverSettings& r,
                          const mrtDBRecord&, double) {
    if (jaquette.isNull())
        return {};
    QPainter p(&jaquette);
    p.fillRect(zone(g.GaucheVerso(), g.versoLargeur, g.versoHauteur), r.fondVerso);
    return {};
}

MesuresVerso DessineJaquette(QImage& jaquette, const GeometrieJaquette& g, const CoverSettings& r,
                             const mrtDBRecord& film, double echelle) {
    DessineRecto(jaquette, g, r, film, echelle);
    DessineTranche(jaquette, g, r, film, echelle);
    return DessineVerso(jaquette, g, r, film, echelle);
}
