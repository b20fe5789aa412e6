#pragma once

#include "jaquettes/CoverSettings.h"
#include "jaquettes/GeometrieJaquette.h"
#include "jaquettes/LignesVerso.h"

#include <QFont>
#include <QHash>
#include <QImage>

#include <functional>

class QPaintDevice;
class mrtDBRecord;

// The text measures the drawings share.
namespace MesureTexte {
// A font whose size is given in pixels of `support`, never below 1.
QFont Police(const QString& nom, double taille, const QPaintDevice* support, bool gras = false,
             bool italique = false);
// The number of lines `texte` takes wrapped at `largeur` in `police` on `support`.
qint64 Lignes(const QFont& police, const QPaintDevice* support, const QString& texte, double largeur);
// `texte` less 8 characters, then 5 more at each round, "..." appended, until `lignes` gives no more
// than `maxi` (at least one); "..." alone at the end. Half a surrogate pair is never kept.
QString Raccourcir(QString texte, qint64 maxi, const std::function<qint64(const QString&)>& lignes);
// The same for the lines `texte` takes wrapped at `largeur`.
QString Raccourcir(const QFont& police, const QPaintDevice* support, QString texte, qint64 maxi,
                   double largeur);
// The words of a genre as the spine shows them, one per line: dashes and slashes become spaces, runs
// of spaces one; eleven words at most.
QStringList MotsGenre(QString genre);
} // namespace MesureTexte

// What the drawing of the back measured: the number of lines each long text of the film takes at the
// back's text width (every line while not measured).
struct MesuresVerso {
    qint64 synopsis = LignesVerso::kToutes;
    qint64 bonus = LignesVerso::kToutes;
    qint64 commentaires = LignesVerso::kToutes;
};

// The pictures the drawings scale (the film's poster, the logos), kept from one drawing to the next: a
// redraw with the same pictures and sizes scales nothing.
class CacheDessin {
public:
    // `image` fitted in the box (see Commun::ModifierEchelleImage); null for no picture, and when memory
    // ran out (not kept: the next drawing tries again).
    QImage Affiche(const QImage& image, int largeurMax, int hauteurMax);
    int Mises() const { return mises_; } // scalings made

private:
    struct Cle {
        qint64 image;
        int largeur;
        int hauteur;
        bool operator==(const Cle&) const = default;
    };
    friend size_t qHash(const Cle& c, size_t graine) {
        return qHashMulti(graine, c.image, c.largeur, c.hauteur);
    }
    QHash<Cle, QImage> copies_;
    int mises_ = 0;
};

// The drawings of the cover's faces into the cover picture, from the settings and the film, at the
// scale the geometry was made with (`echelle` divides print pixels). A null picture draws nothing. A
// picture that cannot be made or scaled for want of memory is left out, after the application's alert
// "Out of memory" (Commun::AlerteApplication).
// The front draws first and wipes what lies outside it; the spines and the back draw over that.
void DessineRecto(QImage& jaquette, const GeometrieJaquette& geometrie, const CoverSettings& reglages,
                  const mrtDBRecord& film, double echelle, CacheDessin* cache = nullptr);
// The spine, or both spines of the standard CD case.
void DessineTranche(QImage& jaquette, const GeometrieJaquette& geometrie, const CoverSettings& reglages,
                    const mrtDBRecord& film, double echelle, CacheDessin* cache = nullptr);
// One spine: `premiere` is the spine at the cover's left edge of the standard CD case; otherwise the
// spine that follows the back.
void DessineTrancheNew(QImage& jaquette, const GeometrieJaquette& geometrie, const CoverSettings& reglages,
                       const mrtDBRecord& film, double echelle, bool premiere, CacheDessin* cache = nullptr);
MesuresVerso DessineVerso(QImage& jaquette, const GeometrieJaquette& geometrie, const CoverSettings& reglages,
                          const mrtDBRecord& film, double echelle, CacheDessin* cache = nullptr);
// Front, spine or spines, back, in this order.
MesuresVerso DessineJaquette(QImage& jaquette, const GeometrieJaquette& geometrie,
                             const CoverSettings& reglages, const mrtDBRecord& film, double echelle,
                             CacheDessin* cache = nullptr);
