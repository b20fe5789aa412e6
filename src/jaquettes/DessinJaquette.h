#pragma once

#include "jaquettes/CoverSettings.h"
#include "jaquettes/GeometrieJaquette.h"
#include "jaquettes/LignesVerso.h"

#include <QImage>

class mrtDBRecord;

// What the drawing of the back measured: the number of lines each long text of the film takes at the
// back's text width (every line while not measured).
struct MesuresVerso {
    qint64 synopsis = LignesVerso::kToutes;
    qint64 bonus = LignesVerso::kToutes;
    qint64 commentaires = LignesVerso::kToutes;
};

// The drawings of the cover's faces into the cover picture, from the settings and the film, at the
// scale the geometry was made with (`echelle` divides print pixels). A null picture draws nothing.
// The front draws first and wipes what lies outside it; the spines and the back draw over that.
void DessineRecto(QImage& jaquette, const GeometrieJaquette& geometrie, const CoverSettings& reglages,
                  const mrtDBRecord& film, double echelle);
// The spine, or both spines of the standard CD case.
void DessineTranche(QImage& jaquette, const GeometrieJaquette& geometrie, const CoverSettings& reglages,
                    const mrtDBRecord& film, double echelle);
// One spine: `premiere` is the spine at the cover's left edge of the standard CD case; otherwise the
// spine that follows the back.
void DessineTrancheNew(QImage& jaquette, const GeometrieJaquette& geometrie, const CoverSettings& reglages,
                       const mrtDBRecord& film, double echelle, bool premiere);
MesuresVerso DessineVerso(QImage& jaquette, const GeometrieJaquette& geometrie, const CoverSettings& reglages,
                          const mrtDBRecord& film, double echelle);
// Front, spine or spines, back, in this order.
MesuresVerso DessineJaquette(QImage& jaquette, const GeometrieJaquette& geometrie,
                             const CoverSettings& reglages, const mrtDBRecord& film, double echelle);
