/*
 * Turns a cover format into the sizes of its faces, then into preview, print and text forms of
 * those sizes. Sizes start as print pixels, from a fixed table or from the user's custom sizes
 * clamped to their bounds, and CalculerGeometrie divides them by a scale. TailleApercu,
 * ApercuDansPlace and PlaceApercu then take the result in that order: rescale, shrink to fit,
 * centre. The functions share no changing state, so each result depends on the arguments and on
 * constants.
 */
#include "jaquettes/GeometrieJaquette.h"

#include "core/CommunNombres.h"
#include "core/lsCommuns.h"
#include "detailview/lsImpression.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

struct Codes {
    FormatJaquette format;
    const char* code;
};

// Read in both directions by CodeFormat and FormatDepuisCode, so a code written by one is
// understood by the other. A format without an entry here would be written as "DVD" and come back
// as that.
constexpr std::array<Codes, 8> kCodes{{{FormatJaquette::DVD, "DVD"},
                                       {FormatJaquette::DVDSlim, "DVDSlim"},
                                       {FormatJaquette::CDStandard, "CDStandard"},
                                       {FormatJaquette::CD, "CD"},
                                       {FormatJaquette::CD1FaceBoitier, "CD1FaceBoitier"},
                                       {FormatJaquette::CD1Face, "CD1Face"},
                                       {FormatJaquette::VHS, "VHS"},
                                       {FormatJaquette::Personnalise, "Personnalise"}}};

// Print-pixel sizes of a fixed format: back, spine, front (width × height) and the cover's height.
struct Fixe {
    qint64 vl, vh, tl, th, rl, rh, hauteur;
    int tranches;
};

// A face or spine that a fixed format lacks has width 0 but may keep a height (CD1Face has a front
// of 0 × 1500), so test the width to know whether it exists. DVDSlim and Personnalise share the
// final return; for Personnalise these are placeholders, as CalculerGeometrie overwrites each
// field.
Fixe fixe(FormatJaquette f) {
    switch (f) {
    case FormatJaquette::DVD:
        return {1535, 2160, 163, 2160, 1535, 2160, 2160, 1};
    case FormatJaquette::VHS:
        return {1426, 2314, 358, 2314, 1426, 2314, 2314, 1};
    case FormatJaquette::CD:
        return {1440, 1440, 0, 1440, 1440, 1440, 1440, 0};
    case FormatJaquette::CDStandard:
        return {1617, 1386, 77, 1386, 1416, 1416, 1416, 2};
    case FormatJaquette::CD1Face:
        return {1500, 1500, 0, 1500, 0, 1500, 1500, 0};
    case FormatJaquette::CD1FaceBoitier:
        return {1440, 1440, 0, 1440, 0, 1440, 1440, 0};
    case FormatJaquette::DVDSlim:
    case FormatJaquette::Personnalise:
        break;
    }
    return {1535, 2160, 81, 2160, 1535, 2160, 2160, 1};
}

qint64 diviser(qint64 pixels, double echelle) {
    return static_cast<qint64>(std::trunc(static_cast<double>(pixels) / echelle));
}

// The bounds go through the same truncating conversion as sizes entered in millimetres, so a size
// converted from exactly the minimum or maximum is left unchanged.
qint64 borner(qint64 pixels, BornesMm bornes) {
    return std::clamp(pixels, PixelsDepuisMm(bornes.mini), PixelsDepuisMm(bornes.maxi));
}

QString ligne(const QString& face, qint64 largeur, qint64 hauteur, const QString& separateur) {
    return face + u' ' + lsImpression::kLxH() + QStringLiteral(" : ") + Centimetres(largeur, separateur) +
           QStringLiteral(" cm x ") + Centimetres(hauteur, separateur) + QStringLiteral(" cm");
}

} // namespace

// A value absent from the table gives "DVD", so the caller always gets a usable code.
QString CodeFormat(FormatJaquette format) {
    for (const Codes& c : kCodes)
        if (c.format == format)
            return QString::fromLatin1(c.code);
    return QStringLiteral("DVD");
}

// The comparison is exact and case-sensitive. An unknown code gives no value rather than a
// default, which leaves the choice of fallback to the caller.
std::optional<FormatJaquette> FormatDepuisCode(const QString& code) {
    for (const Codes& c : kCodes)
        if (code == QLatin1String(c.code))
            return c.format;
    return std::nullopt;
}

qint64 PixelsDepuisMm(int mm) {
    return static_cast<qint64>(std::trunc(static_cast<double>(qint64(mm) * kPixelsParCm) / 10.0));
}

// Rounds to the nearest millimetre, whereas PixelsDepuisMm truncates: the fraction of a pixel lost
// there must not pull the result down to the millimetre below.
int MmDepuisPixels(qint64 pixels) {
    return static_cast<int>(std::lround(static_cast<double>(pixels) * 10.0 / kPixelsParCm));
}

// Works on a copy and leaves the two display flags as they are, so even the sizes of a hidden
// spine or front are clamped.
TaillesPerso BornerTailles(TaillesPerso t) {
    t.versoLargeur = borner(t.versoLargeur, kBornesLargeurFace);
    t.rectoLargeur = borner(t.rectoLargeur, kBornesLargeurFace);
    t.trancheLargeur = borner(t.trancheLargeur, kBornesLargeurTranche);
    t.versoHauteur = borner(t.versoHauteur, kBornesHauteur);
    t.trancheHauteur = borner(t.trancheHauteur, kBornesHauteur);
    t.rectoHauteur = borner(t.rectoHauteur, kBornesHauteur);
    t.hauteur = borner(t.hauteur, kBornesHauteur);
    return t;
}

// Expects print pixels before division by a scale: 153 is too narrow, 154 is not.
bool TrancheTropEtroitePourLogo(qint64 largeurTranche) {
    return static_cast<double>(largeurTranche) < 153.4;
}

GeometrieJaquette CalculerGeometrie(FormatJaquette format, const TaillesPerso& perso, double echelle) {
    Fixe f = fixe(format);
    if (format == FormatJaquette::Personnalise) {
        const TaillesPerso t = BornerTailles(perso);
        f.vl = t.versoLargeur;
        f.vh = t.versoHauteur;
        f.tl = t.trancheAfficher ? t.trancheLargeur : 0;
        f.th = t.trancheAfficher ? t.trancheHauteur : 0;
        f.rl = t.rectoAfficher ? t.rectoLargeur : 0;
        f.rh = t.rectoAfficher ? t.rectoHauteur : 0;
        // A hidden part counts as 0 here, so the cover is as tall as its tallest visible part.
        f.hauteur = std::max({f.vh, f.th, f.rh});
        f.tranches = t.trancheAfficher ? 1 : 0;
    }
    // Written as a negation so that NaN is caught along with zero and negative scales; the sizes
    // are then left undivided.
    if (!(echelle > 0))
        echelle = 1;
    GeometrieJaquette g;
    g.versoLargeur = diviser(f.vl, echelle);
    g.versoHauteur = diviser(f.vh, echelle);
    g.trancheLargeur = diviser(f.tl, echelle);
    g.trancheHauteur = diviser(f.th, echelle);
    g.rectoLargeur = diviser(f.rl, echelle);
    g.rectoHauteur = diviser(f.rh, echelle);
    g.hauteur = diviser(f.hauteur, echelle);
    g.tranches = f.tranches;
    // Adds the widths already truncated, so that the parts fill the cover exactly. A DVD at scale
    // 2 gives 767 + 81 + 767 = 1615, while halving the total of 3233 would give 1616 and leave a
    // column belonging to no part.
    g.largeur = g.versoLargeur + (f.tranches == 2 ? 2 : 1) * g.trancheLargeur + g.rectoLargeur;
    return g;
}

// `g` is already divided by `echelle`, so only the ratio of the two scales remains to be applied:
// a 1615 × 1080 geometry made at scale 2 gives 807 × 540 for a preview scale of 4. Both scales
// must be above zero, since the replacement by 1 in CalculerGeometrie stays local to it.
QSize TailleApercu(const GeometrieJaquette& g, double echelleApercu, double echelle) {
    const double r = echelleApercu / echelle;
    return {static_cast<int>(std::trunc(static_cast<double>(g.largeur) / r)),
            static_cast<int>(std::trunc(static_cast<double>(g.hauteur) / r))};
}

// Only ever shrinks: a preview that fits keeps its size. Otherwise the tighter side decides, so
// 807 × 540 in a 400 × 400 place becomes 400 × 267.
QSize ApercuDansPlace(const QSize& apercu, const QSize& place) {
    if (apercu.width() <= place.width() && apercu.height() <= place.height())
        return apercu;
    return apercu.scaled(place, Qt::KeepAspectRatio);
}

QPoint PlaceApercu(const QRect& groupe, const QSize& apercu) {
    return {static_cast<int>(std::trunc(groupe.left() + (groupe.width() - apercu.width()) / 2.0)),
            static_cast<int>(std::trunc(groupe.top() + (groupe.height() - apercu.height()) / 2.0))};
}

// QString::number writes a dot whatever the locale, which gives ConversionDecimale a constant
// input form to convert to `separateur`.
QString Centimetres(qint64 pixels, const QString& separateur) {
    const double cm = static_cast<double>(pixels) / kPixelsParCm;
    return Commun::ConversionDecimale(QString::number(cm, 'f', 6), QStringLiteral("SQL2UI"), separateur);
}

// Dividing by 10.0 rather than 10 keeps the millimetre digit: 155 gives 15.5 before the separator
// is converted.
QString LibelleMm(int mm, const QString& separateur) {
    return Commun::ConversionDecimale(QString::number(mm / 10.0, 'f', 1), QStringLiteral("SQL2UI"),
                                      separateur) +
           QStringLiteral(" cm");
}

// Always three lines, in the order back, spine, front; a hidden part gets its "none" text instead
// of being dropped, so positions stay fixed. The sizes are shown as received, without clamping.
QStringList ResumePerso(const TaillesPerso& t, const QString& separateur) {
    return {ligne(lsCommuns::kVerso(), t.versoLargeur, t.versoHauteur, separateur),
            t.trancheAfficher ? ligne(lsCommuns::kTranche(), t.trancheLargeur, t.trancheHauteur, separateur)
                              : lsImpression::kPasDeTranche(),
            t.rectoAfficher ? ligne(lsCommuns::kRecto(), t.rectoLargeur, t.rectoHauteur, separateur)
                            : lsImpression::kPasDeRecto()};
}

// Each case writes only what differs from the defaults of EtatsFormat, so changing a default
// affects the formats that do not set that field.
EtatsFormat EtatsPourFormat(FormatJaquette format, const TaillesPerso& perso) {
    EtatsFormat e;
    switch (format) {
    case FormatJaquette::DVD:
        break;
    case FormatJaquette::DVDSlim:
    case FormatJaquette::CDStandard:
        e.logoTranche = false;
        e.cocheLogoTranche = Coche::Decocher;
        break;
    case FormatJaquette::CD:
        e.tranche = false;
        break;
    case FormatJaquette::CD1FaceBoitier:
    case FormatJaquette::CD1Face:
        e.tranche = false;
        e.recto = false;
        break;
    case FormatJaquette::VHS:
        e.logoTranche = false;
        e.cocheLogoTranche = Coche::Decocher;
        e.logosGeneral = false;
        e.logoVerso = false;
        e.cocheLogoVerso = Coche::Decocher;
        break;
    case FormatJaquette::Personnalise:
        e.tranche = perso.trancheAfficher;
        e.recto = perso.rectoAfficher;
        // Tests the width as given, before any clamping and even when the spine is hidden.
        if (TrancheTropEtroitePourLogo(perso.trancheLargeur)) {
            e.logoTranche = false;
            e.cocheLogoTranche = Coche::Decocher;
        }
        e.cocheLogoVerso = Coche::Cocher;
        e.modifierPerso = true;
        break;
    }
    return e;
}

// The picture counts as 300 pixels per inch, and each axis is converted with its own resolution,
// so the printed size holds on a device whose two resolutions differ. At 600 dpi, 3233 × 2160
// pixels become 6466 × 4320 dots.
QRect CibleImpression(const QSize& image, double dpiX, double dpiY) {
    return {0, 0, static_cast<int>(std::trunc(image.width() * dpiX / 300.0)),
            static_cast<int>(std::trunc(image.height() * dpiY / 300.0))};
}
