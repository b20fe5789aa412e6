#include "mainwindow/PositionsFenetres.h"

#include "core/Commun.h"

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

void PositionsFenetres::Verifier(const QRect& disponible) {
    if (width < 0 || width > 32000)
        width = 0;
    if (height < 0 || height > 32000)
        height = 0;
    if (disponible.width() < left || disponible.height() < top)
        top = left = width = height = 0;
    if (disponible.width() < internetLeft || disponible.height() < internetTop)
        internetTop = internetLeft = internetWidth = internetHeight = 0;
}

QRect PlacerFenetrePrincipale(PositionsFenetres& p, const QSize& taille, const QRect& d) {
    if (p.width == 0) {
        return QRect(static_cast<int>((d.width() - taille.width()) / 2.0),
                     static_cast<int>((d.height() - taille.height()) / 2.0), taille.width(), taille.height());
    }
    if (p.top < d.top())
        p.top = d.top();
    if (p.left < d.left())
        p.left = d.left();
    if (d.width() < p.width)
        p.width = d.width();
    if (d.height() < p.height)
        p.height = d.height();
    if (d.width() < p.left + p.width)
        p.left = d.left();
    if (d.height() < p.top + p.height)
        p.top = d.top();
    return QRect(static_cast<int>(p.left), static_cast<int>(p.top), static_cast<int>(p.width),
                 static_cast<int>(p.height));
}
