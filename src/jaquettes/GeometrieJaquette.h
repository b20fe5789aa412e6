#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

// The eight case formats of the cover window, in the order of their radio buttons' tests.
enum class FormatJaquette { DVD, DVDSlim, CDStandard, CD, CD1FaceBoitier, CD1Face, VHS, Personnalise };

// The stored form of a format ("DVD", "DVDSlim", "CDStandard", "CD", "CD1FaceBoitier", "CD1Face",
// "VHS", "Personnalise") and back; an unknown text gives none.
QString CodeFormat(FormatJaquette format);
std::optional<FormatJaquette> FormatDepuisCode(const QString& code);

// Print pixels: 300 dots per inch, taken as 118 per centimetre.
constexpr int kPixelsParCm = 118;

// The sizes of the custom format, in print pixels, with the faces it shows.
struct TaillesPerso {
    qint64 versoLargeur = 1535;
    qint64 versoHauteur = 2160;
    qint64 trancheLargeur = 163;
    qint64 trancheHauteur = 2160;
    qint64 rectoLargeur = 1535;
    qint64 rectoHauteur = 2160;
    qint64 hauteur = 2160;
    bool versoAfficher = true;
    bool trancheAfficher = true;
    bool rectoAfficher = true;
    bool hauteurUnique = false;

    bool operator==(const TaillesPerso&) const = default;
};

// The custom-size dialog's ranges, in millimetres.
struct BornesMm {
    int mini;
    int maxi;
};
constexpr BornesMm kBornesLargeurFace{100, 140};
constexpr BornesMm kBornesLargeurTranche{5, 30};
constexpr BornesMm kBornesHauteur{100, 200};

// Millimetres of the dialog to print pixels (v × 118 ÷ 10, truncated) and back (nearest millimetre).
qint64 PixelsDepuisMm(int mm);
int MmDepuisPixels(qint64 pixels);
// Each size brought within the dialog's range (in pixels), whatever it came from.
TaillesPerso BornerTailles(TaillesPerso tailles);

// The spine that is too narrow for its logo (below 153.4 print pixels).
bool TrancheTropEtroitePourLogo(qint64 largeurTranche);

// The parts of a cover in pixels of the cover picture (print pixels divided by the scale, truncated);
// a face the format lacks is 0 wide. The faces lie side by side from column 0: back, spine, front,
// or spine, back, spine, front for the standard CD case.
struct GeometrieJaquette {
    qint64 versoLargeur = 0;
    qint64 versoHauteur = 0;
    qint64 trancheLargeur = 0;
    qint64 trancheHauteur = 0;
    qint64 rectoLargeur = 0;
    qint64 rectoHauteur = 0;
    qint64 largeur = 0;
    qint64 hauteur = 0;
    int tranches = 1; // 2 for the standard CD case, 0 when the format has no spine

    // First column of the back, of the spine that follows the back, and of the front.
    qint64 GaucheVerso() const { return tranches == 2 ? trancheLargeur : 0; }
    qint64 GaucheTranche() const { return GaucheVerso() + versoLargeur; }
    qint64 GaucheRecto() const { return GaucheTranche() + trancheLargeur; }

    bool operator==(const GeometrieJaquette&) const = default;
};

GeometrieJaquette CalculerGeometrie(FormatJaquette format, const TaillesPerso& perso, double echelle);

// The preview canvas: the cover's size divided by (echelleApercu ÷ echelle), truncated, and its place
// centred in the preview group (window coordinates).
QSize TailleApercu(const GeometrieJaquette& geometrie, double echelleApercu, double echelle);
// The preview shrunk, in its proportions, to fit within `place`; one that fits stays as it is.
QSize ApercuDansPlace(const QSize& apercu, const QSize& place);
QPoint PlaceApercu(const QRect& groupe, const QSize& apercu);

// The three lines of the custom-size summary: back, spine, front, each "<face> (WxH) : <w> cm x <h> cm"
// with two decimals and the profile's separator, "(No side)" and "(no front)" for a face left out.
QStringList ResumePerso(const TaillesPerso& tailles, const QString& separateur);
// A length in print pixels as centimetres with two decimals and the profile's separator ("13,01").
QString Centimetres(qint64 pixels, const QString& separateur);
// A slider's millimetres as the dialog's value label ("12,70 cm").
QString LibelleMm(int mm, const QString& separateur);

// What a change of format does to the option controls.
enum class Coche { Garder, Cocher, Decocher };
struct EtatsFormat {
    bool tranche = true;     // the spine section and its band
    bool recto = true;       // the front section and its band
    bool logoTranche = true; // "Show logo" of the spine enabled
    Coche cocheLogoTranche = Coche::Garder;
    bool logosGeneral = true; // the "Logo" label and the DVD, DivX and Nero buttons (never "Blu-ray")
    bool logoVerso = true;    // "Show logo" of the back enabled
    Coche cocheLogoVerso = Coche::Garder;
    bool modifierPerso = false; // the "Edit" button of the custom format
};
EtatsFormat EtatsPourFormat(FormatJaquette format, const TaillesPerso& perso);

// Where a cover picture of print pixels (300 per inch) lands on a page of the given resolutions:
// from the page's top left corner, each axis scaled by its own resolution ÷ 300, so at its true size.
QRect CibleImpression(const QSize& image, double dpiX, double dpiY);
