#pragma once

#include "stats/CompteurCategories.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <utility>

// The chart's state as the window keeps it: twelve parallel slots, of which a count writes the first
// eleven at most and leaves the others as they were; `nombreElement` tells how many are in use.
struct EtatGraphique {
    std::array<QString, 12> legende;
    std::array<qint64, 12> compteur{};
    std::array<double, 12> pourcentage{};
    qint64 nombreElement = 0;
    qint64 compteurAutre = 0;

    // Slots in use: nombreElement, at most eleven.
    int Utilises() const { return int(qMin<qint64>(nombreElement, 11)); }
    void Publier(const ResultatCategories& r);
    // The legend lines: each label cut to 30 characters and "..." (in place, as the window keeps it;
    // a surrogate pair across the cut is kept whole), then the share "(12.5%)" with the system's
    // decimal mark, or the count "(12)".
    QStringList LignesLegende(bool pourcentages);
    // The same lines in two parts: the label, and the figure after it, " (12.5%)".
    QList<std::pair<QString, QString>> PartiesLegende(bool pourcentages);
};

// Colour of slice and swatch i: from (255, 245, 235) for slice 0 to (105, 145, 135) for slice 10.
QColor CouleurTranche(int i);
