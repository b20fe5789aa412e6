/*
 * Moves the saved window places between the `Commun` globals and a plain record, repairs the
 * values in that record, and works out where the main window opens. Verifier settles sides,
 * places, splitter bars and mode against the screens' available areas; PlacerFenetrePrincipale
 * then fits the window's frame into one area. A width of 0 is the mark they share for a main
 * window without a saved place.
 */
#include "mainwindow/PositionsFenetres.h"

#include "core/Commun.h"
#include "prefs/LimitesListe.h"

#include <algorithm>

// A plain copy with no checks: whatever the globals hold arrives as is. A field added here needs
// its counterpart in VersGlobals, or its value is lost on the way back.
PositionsFenetres PositionsFenetres::DepuisGlobals() {
    using namespace Commun;
    PositionsFenetres p;
    p.top = gPositionFenetrePrincipale_top;
    p.left = gPositionFenetrePrincipale_left;
    p.width = gPositionFenetrePrincipale_width;
    p.height = gPositionFenetrePrincipale_height;
    p.splitterDetail = gPositionFenetrePrincipale_splitterDetail;
    p.splitterListe = gPositionFenetrePrincipale_splitterListe;
    p.splitterListeH = gPositionFenetrePrincipale_splitterListeH;
    p.splitterListeV = gPositionFenetrePrincipale_splitterListeV;
    p.curID = gCurID;
    p.mode = gModeAffichage;
    p.colonnes = gColonneListe;
    p.internetTop = gPositionFenetreInternet_top;
    p.internetLeft = gPositionFenetreInternet_left;
    p.internetWidth = gPositionFenetreInternet_width;
    p.internetHeight = gPositionFenetreInternet_height;
    return p;
}

void PositionsFenetres::VersGlobals() const {
    using namespace Commun;
    gPositionFenetrePrincipale_top = top;
    gPositionFenetrePrincipale_left = left;
    gPositionFenetrePrincipale_width = width;
    gPositionFenetrePrincipale_height = height;
    gPositionFenetrePrincipale_splitterDetail = splitterDetail;
    gPositionFenetrePrincipale_splitterListe = splitterListe;
    gPositionFenetrePrincipale_splitterListeH = splitterListeH;
    gPositionFenetrePrincipale_splitterListeV = splitterListeV;
    gCurID = curID;
    gModeAffichage = mode;
    gColonneListe = colonnes;
    gPositionFenetreInternet_top = internetTop;
    gPositionFenetreInternet_left = internetLeft;
    gPositionFenetreInternet_width = internetWidth;
    gPositionFenetreInternet_height = internetHeight;
}

namespace {

bool dimensionSaine(qint64 d) {
    return d >= 0 && d <= PositionsFenetres::kDimensionMax;
}

// A window of that place and size that lies off the available area: past its right or bottom side as
// the positions have always been checked, or wholly left of it or above it.
bool horsZone(qint64 left, qint64 top, qint64 width, qint64 height, const QRect& d) {
    // The far limits come from left plus width because QRect::right() is one less. The tests are
    // strict: with an area from 0 to 1920, a left of 1920 passes and 1921 does not.
    return d.left() + d.width() < left || d.top() + d.height() < top || left + width < d.left() ||
           top + height < d.top();
}

// The area among `zones` that a window of that place and size covers most; the first when none.
QRect zoneDe(const QList<QRect>& zones, qint64 left, qint64 top, qint64 width, qint64 height) {
    if (zones.isEmpty())
        return {};
    qsizetype meilleure = 0;
    qint64 plus = 0;
    for (qsizetype i = 0; i < zones.size(); ++i) {
        const QRect& z = zones[i];
        const qint64 l = std::max<qint64>(left, z.left()),
                     r = std::min<qint64>(left + width, z.left() + z.width());
        const qint64 t = std::max<qint64>(top, z.top()),
                     b = std::min<qint64>(top + height, z.top() + z.height());
        // Both spans must be positive, since two negative ones would multiply to a positive area.
        // A tie keeps the earlier area. With areas 0..1440 and 1440..3360, a window 1000 wide at
        // 1300 covers 140 of the first and 860 of the second, so the second wins.
        if (r > l && b > t && (r - l) * (b - t) > plus) {
            plus = (r - l) * (b - t);
            meilleure = i;
        }
    }
    return zones[meilleure];
}

} // namespace

void PositionsFenetres::Verifier(const QRect& disponible, const PositionsFenetres& defauts) {
    Verifier(QList<QRect>{disponible}, defauts);
}

QRect PositionsFenetres::ZoneDe(const QList<QRect>& zones) const {
    return zoneDe(zones, left, top, width, height);
}

void PositionsFenetres::Verifier(const QList<QRect>& zones, const PositionsFenetres& defauts) {
    // The sides are settled first because ZoneDe multiplies them: a side of 0 covers nothing and
    // leads to the first area, while a huge one could overflow.
    if (!dimensionSaine(width))
        width = 0;
    if (!dimensionSaine(height))
        height = 0;
    const QRect disponible = ZoneDe(zones);
    if (horsZone(left, top, width, height, disponible))
        top = left = width = height = 0;
    if (!dimensionSaine(internetWidth) || !dimensionSaine(internetHeight) ||
        horsZone(internetLeft, internetTop, internetWidth, internetHeight,
                 zoneDe(zones, internetLeft, internetTop, internetWidth, internetHeight)))
        internetTop = internetLeft = internetWidth = internetHeight = 0;

    // The splitter bars lie within the window as it opens (no larger than the available area); a bar
    // outside it goes back to its default place.
    const qint64 largeur = width > 0 ? std::min<qint64>(width, disponible.width()) : disponible.width();
    const qint64 hauteur = height > 0 ? std::min<qint64>(height, disponible.height()) : disponible.height();
    // The maximum itself is allowed, and the default is taken without being checked against it: in
    // a window 800 high, a splitterListeH of 800 stays and 801 becomes the default.
    const auto dans = [](qint64& valeur, qint64 maximum, qint64 defaut) {
        if (valeur < 0 || valeur > maximum)
            valeur = defaut;
    };
    dans(splitterListeH, hauteur, defauts.splitterListeH);
    dans(splitterListeV, largeur, defauts.splitterListeV);
    // These two are held to the longer side: in a 1200 by 800 window, 1000 stays.
    dans(splitterDetail, std::max(largeur, hauteur), defauts.splitterDetail);
    dans(splitterListe, std::max(largeur, hauteur), defauts.splitterListe);

    if (mode != QLatin1String("Liste") && mode != QLatin1String("Edition"))
        mode = defauts.mode;
    colonnes = LimitesListe::Largeurs(colonnes, LimitesListe::kMaxColonnes);
}

void PositionsFenetres::Verifier(const QRect& disponible) {
    Verifier(disponible, PositionsFenetres());
}

QRect PlacerFenetrePrincipale(PositionsFenetres& p, const QSize& taille, const QRect& d,
                              const QMargins& cadre, const QPoint& origine) {
    const int autourL = cadre.left() + cadre.right();
    const int autourH = cadre.top() + cadre.bottom();
    if (p.width == 0) {
        // Centred; on a screen smaller than the window, brought into it as a saved position is.
        PositionsFenetres centre;
        // A separate record leaves `p` with its width of 0, still without a saved place. For an
        // area of 1440 by 875, a content of 1000 by 700 and a title bar of 28, left is 440 / 2 =
        // 220 and top is 73.5 cut to 73, plus 28 = 101.
        centre.left =
            origine.x() + static_cast<qint64>((d.width() - (taille.width() + autourL)) / 2.0) + cadre.left();
        centre.top =
            origine.y() + static_cast<qint64>((d.height() - (taille.height() + autourH)) / 2.0) + cadre.top();
        centre.width = taille.width();
        centre.height = taille.height();
        return PlacerFenetrePrincipale(centre, taille, d, cadre);
    }
    // The corrections apply to the frame, title bar included.
    qint64 top = p.top - cadre.top(), left = p.left - cadre.left();
    qint64 width = p.width + autourL, height = p.height + autourH;
    if (top < d.top())
        top = d.top();
    if (left < d.left())
        left = d.left();
    if (d.width() < width)
        width = d.width();
    if (d.height() < height)
        height = d.height();
    // The size was cut first, so the window fits once at the area's edge. It goes right to that
    // edge, not back by the excess: 1000 wide at 600 in an area 0..1440 would reach 1600, so left
    // becomes 0.
    if (d.left() + d.width() < left + width)
        left = d.left();
    if (d.top() + d.height() < top + height)
        top = d.top();
    p.top = top + cadre.top();
    p.left = left + cadre.left();
    p.width = width - autourL;
    p.height = height - autourH;
    return QRect(static_cast<int>(p.left), static_cast<int>(p.top), static_cast<int>(p.width),
                 static_cast<int>(p.height));
}
