/*
 * Lays out the main window's panes around a horizontal or a vertical splitter bar, at the current
 * form scale. DeclarerVolets supplies the widgets and the bars' ranges; until then the placing
 * methods leave the panes alone. Orienter chooses the bar and puts it at its calculated place, and
 * setGeometry answers each new rectangle. Both end in PlacerVolets, which takes the active bar's
 * present position as its input and derives the panes from it.
 */
#include "mainwindow/gui/DispositionPrincipale.h"

#include "controls/gui/GeometrieAuFacteur.h"
#include "controls/gui/imSplitter.h"
#include "core/gui/EchelleFormulaires.h"
#include "mainwindow/DispositionPanneaux.h"

#include <QWidget>
#include <algorithm>

namespace {

// The design's lengths of the panes: their top below the window's, the search zone's height, a bar's
// thickness, and how far right of the list the detail view begins below it.
constexpr int kHaut = DispositionPanneaux::kHautPanneaux;
constexpr int kZone = 24;
constexpr int kBarre = DispositionPanneaux::kEpaisseurBarre;
constexpr int kDecalageDetail = 2;

// A null bar is let through because setGeometry applies the ranges even before any pane is
// declared.
void regler(imSplitter* barre, const DispositionPrincipale::Portee& p) {
    if (!barre)
        return;
    barre->MinBeforeArea = p.minAvant;
    barre->MinAfterArea = p.minApres;
    barre->DockBeforeSize = p.dockAvant;
    barre->DockAfterSize = p.dockApres;
}

QList<int> longueurs(const DispositionPrincipale::Portee& p) {
    return {p.minAvant, p.minApres, p.dockAvant, p.dockApres};
}

// Reads back four lengths in the order in which longueurs() wrote them; the two must change
// together.
DispositionPrincipale::Portee portee(const QList<int>& l, qsizetype i) {
    return {l.at(i), l.at(i + 1), l.at(i + 2), l.at(i + 3)};
}

} // namespace

DispositionPrincipale::DispositionPrincipale(QWidget* parent, const QSize& dessin)
    : DispositionAncree(parent, dessin) {}

DispositionPrincipale::Mesures DispositionPrincipale::MesuresAuFacteur() const {
    // The lengths travel as one flat list, so the indexes below depend on this order: 0 to 3 are
    // the constants, 4 and 5 the summed minimums of the vertical and horizontal bars, 6 to 9 the
    // horizontal bar's range, 10 to 13 the vertical one's. A length inserted in the middle shifts
    // all that follow.
    GeometrieDessin dessin{{kHaut, kZone, kBarre, kDecalageDetail, v_.porteeV.minAvant + v_.porteeV.minApres,
                            v_.porteeH.minAvant + v_.porteeH.minApres},
                           {v_.dessinH, v_.dessinV}};
    dessin.longueurs << longueurs(v_.porteeH) << longueurs(v_.porteeV);
    const GeometrieDessin g = GeometrieAuFacteur(dessin);
    const QList<int>& l = g.longueurs;
    return {l.at(0),        l.at(1),        l.at(2),
            l.at(3),        portee(l, 6),   portee(l, 10),
            g.places.at(0), g.places.at(1), QSize(l.at(4), l.at(5))};
}

void DispositionPrincipale::DeclarerVolets(const Volets& volets) {
    v_ = volets;
    appliquerPortees(MesuresAuFacteur());
    invalidate();
}

void DispositionPrincipale::appliquerPortees(const Mesures& m) {
    regler(v_.barreH, m.porteeH);
    regler(v_.barreV, m.porteeV);
}

int DispositionPrincipale::PositionCalculee(bool horizontale) const {
    if (!v_.liste || !place_.isValid())
        return 0;
    const Mesures echelle = MesuresAuFacteur();
    MesuresFenetre m;
    m.largeur = place_.width();
    m.hauteur = place_.height();
    m.largeurSources = v_.sources->width();
    m.hauteurZone = echelle.zone;
    m.hauteurStatut = v_.statut->height();
    m.hautStatut = v_.statut->y() - place_.y();
    m.hautPanneaux = echelle.haut;
    m.epaisseurBarre = echelle.barre;
    Panneaux p;
    // Only the list's left edge is given; its other values stay 0.
    p.liste = QRect(m.largeurSources, 0, 0, 0);
    const Panneaux d = DispositionPanneaux::Disposer(
        horizontale ? QStringLiteral("Horizontal") : QStringLiteral("Vertical"), p, m);
    return horizontale ? d.barreH.top() : d.barreV.left();
}

void DispositionPrincipale::Orienter(bool horizontale) {
    // Kept even when there are no panes yet, so that later placements know the orientation.
    horizontale_ = horizontale;
    if (!v_.liste)
        return;
    v_.barreH->setVisible(horizontale);
    v_.barreV->setVisible(!horizontale);
    imSplitter* barre = horizontale ? v_.barreH : v_.barreV;
    // The bar's former position is not kept: each call puts it back at the calculated one.
    const int position = PositionCalculee(horizontale);
    barre->move(horizontale ? barre->x() : position, horizontale ? position : barre->y());
    PlacerVolets();
}

void DispositionPrincipale::PlacerVolets() {
    const QRect r = place_;
    if (!v_.liste || !r.isValid())
        return;
    const Mesures m = MesuresAuFacteur();
    const int W = r.width(), haut = m.haut, Z = m.zone, barre = m.barre;
    const int S = v_.sources->width();
    const int T = v_.statut->y() - r.y();
    const auto placer = [&r](QWidget* w, int x, int y, int largeur, int hauteur) {
        // A bar close to an edge can make a length negative; it is held at 0.
        w->setGeometry(r.x() + x, r.y() + y, std::max(0, largeur), std::max(0, hauteur));
    };
    placer(v_.zone, S, haut, W - S, Z);
    // Until the first orientation the other bar shows at its design's place, its sides following the
    // content's as the design locks them.
    imSplitter* autre = horizontale_ ? v_.barreV : v_.barreH;
    if (!autre->isHidden()) {
        const Verrous verrous =
            horizontale_ ? Verrous{false, true, true, true} : Verrous{true, true, true, false};
        // Worked out from the design's rectangle each time, not from the last place, so rounding
        // does not build up over many resizes.
        const QRect p =
            AppliquerVerrous(horizontale_ ? m.dessinV : m.dessinH, verrous, TailleDessin(), r.size());
        placer(autre, p.x(), p.y(), p.width(), p.height());
    }
    if (horizontale_) {
        const int y = v_.barreH->y() - r.y();
        const int decalage = m.decalage;
        // The list fills the height between the search zone and the bar: with haut 50, Z 24 and y
        // 300 it gets 226. A bar 8 thick and a T of 600 then leave the detail view 292, from 308
        // down to the status bar.
        placer(v_.liste, S, haut + Z, W - S, y - haut - Z);
        placer(v_.barreH, S, y, W - S, barre);
        // Right of the list's left edge, it ends at the content's right edge.
        placer(v_.detail, S + decalage, y + barre, W - S - decalage, T - y - barre);
        return;
    }
    const int x = v_.barreV->x() - r.x();
    const int lh = T - haut - Z;
    // The zone was first placed over the full width; here it ends at the bar, like the list under
    // it.
    v_.zone->resize(std::max(0, x - S), Z);
    placer(v_.liste, S, haut + Z, x - S, lh);
    placer(v_.barreV, x, haut, barre, lh);
    // The detail view starts level with the search zone, not under it, hence the added Z.
    placer(v_.detail, x + barre, haut, W - x - barre, Z + lh);
}

QSize DispositionPrincipale::minimumSize() const {
    // Each bar keeps its whole range.
    return DispositionAncree::minimumSize().expandedTo(MesuresAuFacteur().volets);
}

void DispositionPrincipale::setGeometry(const QRect& rect) {
    const QRect avant = place_;
    // Stored before anything else because PlacerVolets works from it; the former rectangle is kept
    // to measure the change.
    place_ = rect;
    DispositionAncree::setGeometry(rect);
    // The ranges are renewed before the bars are brought into them further down.
    appliquerPortees(MesuresAuFacteur());
    // The vertical bar keeps its distance to the right edge.
    if (v_.barreV && !horizontale_ && avant.isValid() && rect.width() != avant.width())
        v_.barreV->move(v_.barreV->x() + rect.right() - avant.right(), v_.barreV->y());
    // At a new factor the bars' ranges are others: each bar is brought into its own.
    if (const qreal f = EchelleFormulaires::Facteur(); f != facteur_ && v_.liste) {
        // Noted only once there are panes, so a factor that changed earlier is still acted on.
        facteur_ = f;
        // The lower limit wins when the window is too small for both: with 300 and 250 the result
        // is 300. std::clamp does not allow such a pair.
        const auto borner = [](int p, int mini, int maxi) { return std::max(mini, std::min(p, maxi)); };
        v_.barreV->move(
            borner(v_.barreV->x(), v_.barreV->MinBeforeArea, rect.width() - v_.barreV->MinAfterArea),
            v_.barreV->y());
        v_.barreH->move(v_.barreH->x(), borner(v_.barreH->y(), v_.barreH->MinBeforeArea,
                                               rect.height() - v_.barreH->MinAfterArea));
    }
    // Comes after the base class and the bar moves, since it reads the bar's position, the status
    // bar's top and the source list's width.
    PlacerVolets();
    // A mere move of the rectangle sends no signal.
    if (avant.size() != rect.size())
        Q_EMIT Redimensionne();
}
