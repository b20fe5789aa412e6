#pragma once

#include <QRect>
#include <QString>

// The window positions that the positions file keeps from one run to the next (the Commun globals).
struct PositionsFenetres {
    qint64 top = 0, left = 0, width = 0, height = 0; // main window; width 0: no position saved
    qint64 splitterDetail = 407, splitterListe = 413;
    qint64 splitterListeH = 0, splitterListeV = 0;
    qint64 curID = -1;
    QString mode = QStringLiteral("Liste");
    QString colonnes;
    qint64 internetTop = 0, internetLeft = 0, internetWidth = 0, internetHeight = 0;

    static PositionsFenetres DepuisGlobals();
    void VersGlobals() const;

    // Drops a main-window size outside 0..32000 and places outside the available area, as read from a file.
    void Verifier(const QRect& disponible);
};

// Where the main window goes at opening. Without a saved position (width 0) it keeps `taille` and is
// centred in the available size, measured from the screen's origin; otherwise the saved bounds, corrected
// to fit the available area (the corrected values are written back into `positions`).
QRect PlacerFenetrePrincipale(PositionsFenetres& positions, const QSize& taille, const QRect& disponible);
