#pragma once

#include <QList>
#include <QMargins>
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

    // The largest window side kept.
    static constexpr qint64 kDimensionMax = 32000;

    // Brings values read from a file within reason: a main-window side outside 0..kDimensionMax is
    // dropped (0); a window off the available area, or an internet window with such a side, loses its
    // place and size; a splitter bar outside the window as it opens, or a mode other than "Liste" and
    // "Edition", takes its value in `defauts`; the column widths keep their range (LimitesListe).
    void Verifier(const QRect& disponible, const PositionsFenetres& defauts);
    void Verifier(const QRect& disponible); // with the defaults of a new PositionsFenetres
    // The same over several screens' available areas, the main screen's first: each window is checked
    // against the screen it was left on (ZoneDe).
    void Verifier(const QList<QRect>& zones, const PositionsFenetres& defauts);

    // Of the screens' available areas (the main screen's first), the one the main window's saved place
    // lies on most; the first when it lies on none or none is saved.
    QRect ZoneDe(const QList<QRect>& zones) const;
};

// Where the main window's content goes at opening, its frame `cadre` around it. Without a saved position
// (width 0) it keeps `taille` and its frame is centred in the available size, measured from the screen's
// origin `origine`, and kept inside the available area; otherwise the saved bounds, their frame corrected to
// fit the available area, which may lie anywhere on the desktop (the corrected values are written back into
// `positions`).
QRect PlacerFenetrePrincipale(PositionsFenetres& positions, const QSize& taille, const QRect& disponible,
                              const QMargins& cadre = {}, const QPoint& origine = {});
