#pragma once

#include "controls/Ancrage.h"

#include <QRect>
#include <QString>

// Geometry of the main window's right-hand panes: the quick-search zone, the film list, the two splitter
// bars and the detail view, laid out for the "Horizontal" (detail below the list) or "Vertical"
// (detail beside the list) orientation.
struct Panneaux {
    QRect zone, liste, barreH, barreV, detail;
    Verrous verrousZone, verrousListe, verrousDetail;
    bool barreHVisible = true;
    bool barreVVisible = true;
};

// The sizes the layout depends on.
struct MesuresFenetre {
    int largeur = 0;        // W: the window's width
    int hauteur = 0;        // H: the window's height
    int largeurSources = 0; // S: width of the source list
    int hauteurZone = 0;    // Z: height of the quick-search zone
    int hauteurStatut = 0;  // B: height of the status bar
    int hautStatut = 0;     // T: top of the status bar
    // The design's lengths of the layout, at the forms' factor.
    int hautPanneaux = 35;   // the panes' top below the window's
    int epaisseurBarre = 10; // a bar's thickness, the gap left for it between list and detail view
    int decalageDetail = 2;  // the detail view's left edge right of the list's, below it
};

namespace DispositionPanneaux {

inline constexpr int kHautPanneaux = 35;
inline constexpr int kEpaisseurBarre = 10;

// "Horizontal" for that text, "Vertical" for any other, the empty text included.
QString NormaliserOrientation(const QString& orientation);

// Lays the panes out for the orientation; sides the layout does not name keep what `actuels` holds.
// In both orientations the detail view ends at the top of the status bar.
Panneaux Disposer(const QString& orientation, const Panneaux& actuels, const MesuresFenetre& m);

// Default splitter positions for a window of that size: top of the horizontal bar, left of the vertical bar.
// `haut` and `barre`: the panes' top and a bar's thickness, the design's at the forms' factor.
int DefautBarreH(int hauteurFenetre, int hauteurStatut, int haut = kHautPanneaux,
                 int barre = kEpaisseurBarre);
int DefautBarreV(int largeurFenetre, int largeurSources, int barre = kEpaisseurBarre);

} // namespace DispositionPanneaux
