/*
 * Pins down the numbers a cover is drawn and printed with: the pixel sizes of back, spine and
 * front for a format, the reduced preview, the millimetre conversions and the print rectangle. The
 * tests share no state and compare results with fixed integers, so a change of rounding shows as a
 * difference of one pixel. A geometry is computed first from format, custom sizes and scale, and
 * the preview functions then work from it. The last tests cover the options a format allows, the
 * line counts of the back, the font list and the format pictures.
 */
#include "jaquettes/GeometrieJaquette.h"
#include "jaquettes/ImagesFormats.h"
#include "jaquettes/LignesVerso.h"
#include "jaquettes/PolicesJaquette.h"

#include <gtest/gtest.h>

namespace {

// The scale is a divisor of the full-size pixels. trancheLargeur is the width of one spine, even
// where the format has two, so the columns do not always add up to largeur.
struct CasGeometrie {
    FormatJaquette format;
    double echelle;
    qint64 verso, versoH, tranche, recto, rectoH, largeur, hauteur;
};

TEST(GeometrieJaquette, ChaqueFormatAChaqueEchelle) {
    // A front that is absent has a width of 0 but still a height, as in the CD1Face row with 0 and
    // 625; the width is what tells whether the face is there.
    const CasGeometrie cas[] = {
        {FormatJaquette::DVD, 2.4, 639, 900, 67, 639, 900, 1345, 900},
        {FormatJaquette::DVD, 1, 1535, 2160, 163, 1535, 2160, 3233, 2160},
        {FormatJaquette::DVDSlim, 1, 1535, 2160, 81, 1535, 2160, 3151, 2160},
        {FormatJaquette::VHS, 1, 1426, 2314, 358, 1426, 2314, 3210, 2314},
        {FormatJaquette::VHS, 2.4, 594, 964, 149, 594, 964, 1337, 964},
        {FormatJaquette::CD, 1, 1440, 1440, 0, 1440, 1440, 2880, 1440},
        {FormatJaquette::CDStandard, 2.4, 673, 577, 32, 590, 590, 1327, 590},
        {FormatJaquette::CDStandard, 1, 1617, 1386, 77, 1416, 1416, 3187, 1416},
        {FormatJaquette::CD1FaceBoitier, 1, 1440, 1440, 0, 0, 1440, 1440, 1440},
        {FormatJaquette::CD1Face, 2.4, 625, 625, 0, 0, 625, 625, 625},
        {FormatJaquette::Personnalise, 1, 1535, 2160, 163, 1535, 2160, 3233, 2160},
    };
    for (const CasGeometrie& c : cas) {
        // Puts the row's format and scale into a failure message, since all rows fail on the same
        // source lines.
        SCOPED_TRACE(CodeFormat(c.format).toStdString() + " at " + std::to_string(c.echelle));
        const GeometrieJaquette g = CalculerGeometrie(c.format, TaillesPerso(), c.echelle);
        EXPECT_EQ(g.versoLargeur, c.verso);
        EXPECT_EQ(g.versoHauteur, c.versoH);
        EXPECT_EQ(g.trancheLargeur, c.tranche);
        EXPECT_EQ(g.rectoLargeur, c.recto);
        EXPECT_EQ(g.rectoHauteur, c.rectoH);
        EXPECT_EQ(g.largeur, c.largeur);
        EXPECT_EQ(g.hauteur, c.hauteur);
    }
}

TEST(GeometrieJaquette, LesFacesSeSuiventEtLeCDEntierADeuxTranches) {
    // CDStandard has a spine on both sides of the back, so the back starts at 77 and not at 0.
    // GaucheTranche is the spine between back and front, at 77 + 1617 = 1694.
    const GeometrieJaquette cd = CalculerGeometrie(FormatJaquette::CDStandard, TaillesPerso(), 1);
    EXPECT_EQ(cd.tranches, 2);
    EXPECT_EQ(cd.GaucheVerso(), 77);
    EXPECT_EQ(cd.GaucheTranche(), 77 + 1617);
    EXPECT_EQ(cd.GaucheRecto(), 77 + 1617 + 77);
    // With one spine the front starts after back and spine, 1535 + 163 = 1698 for DVD; CD has no
    // spine, so its front starts at the back's width.
    const std::pair<FormatJaquette, qint64> gauches[] = {{FormatJaquette::DVD, 1698},
                                                         {FormatJaquette::DVDSlim, 1616},
                                                         {FormatJaquette::VHS, 1784},
                                                         {FormatJaquette::CD, 1440},
                                                         {FormatJaquette::CDStandard, 1771}};
    for (auto [format, gauche] : gauches)
        EXPECT_EQ(CalculerGeometrie(format, TaillesPerso(), 1).GaucheRecto(), gauche)
            << CodeFormat(format).toStdString();
    EXPECT_EQ(CalculerGeometrie(FormatJaquette::DVD, TaillesPerso(), 1).GaucheVerso(), 0);
}

TEST(GeometrieJaquette, LeFormatPersonnaliseSuitSesFacesEtSesBornes) {
    TaillesPerso t;
    // Three different heights, so that the total can be seen to take the largest.
    t.versoHauteur = 2159;
    t.trancheHauteur = 1180;
    t.rectoHauteur = 1652;
    EXPECT_EQ(CalculerGeometrie(FormatJaquette::Personnalise, t, 1).hauteur, 2159);

    // A hidden face counts for nothing in the width, whatever size it still holds, so the cover
    // shrinks to the back alone.
    t.trancheAfficher = false;
    t.rectoAfficher = false;
    const GeometrieJaquette seul = CalculerGeometrie(FormatJaquette::Personnalise, t, 1);
    EXPECT_EQ(seul.trancheLargeur, 0);
    EXPECT_EQ(seul.trancheHauteur, 0);
    EXPECT_EQ(seul.rectoLargeur, 0);
    EXPECT_EQ(seul.largeur, 1535);

    // Sizes from outside the dialog's ranges are brought within them.
    TaillesPerso hors;
    // At 11.8 pixels per millimetre the limits met here are 100 mm (1180) and 200 mm (2360) for
    // the back and 5 mm (59) for the spine. A spine width of 0 is therefore raised, not hidden;
    // hiding goes through trancheAfficher.
    hors.versoLargeur = -40;
    hors.versoHauteur = 999999;
    hors.trancheLargeur = 0;
    const GeometrieJaquette bornee = CalculerGeometrie(FormatJaquette::Personnalise, hors, 1);
    EXPECT_EQ(bornee.versoLargeur, 1180);
    EXPECT_EQ(bornee.versoHauteur, 2360);
    EXPECT_EQ(bornee.trancheLargeur, 59);
}

TEST(GeometrieJaquette, ApercuTailleEtPlace) {
    const GeometrieJaquette a24 = CalculerGeometrie(FormatJaquette::DVD, TaillesPerso(), 2.4);
    // The last argument must be the scale the geometry was computed with: it is undone before the
    // preview's own is applied, 1345 * 2.4 / 4.8 = 672.5, cut to 672. Starting from scale 1 gives
    // 3233 / 4.8 = 673, as less was truncated beforehand.
    EXPECT_EQ(TailleApercu(a24, 4.8, 2.4), QSize(672, 450));
    EXPECT_EQ(TailleApercu(a24, 5.6, 2.4), QSize(576, 385));
    const GeometrieJaquette a1 = CalculerGeometrie(FormatJaquette::DVD, TaillesPerso(), 1);
    EXPECT_EQ(TailleApercu(a1, 4.8, 1), QSize(673, 450));
    // Centred in its place: 410 + (580 - 576) / 2 = 412 across and 65 + (600 - 385) / 2 = 172
    // down, the half pixel dropped.
    EXPECT_EQ(PlaceApercu(QRect(410, 65, 580, 600), QSize(576, 385)), QPoint(412, 172));
}

// A preview larger than its place shrinks in its proportions; one that fits is left alone.
TEST(GeometrieJaquette, ApercuDansSaPlace) {
    // The tighter side sets the ratio. 762x491 is limited by the width, 491 * 688 / 762 = 443;
    // 300x900 by the height, 300 * 576 / 900 = 192. An empty size comes back empty.
    const struct {
        QSize apercu;
        QSize place;
        QSize attendu;
    } cas[] = {
        {{672, 450}, {688, 576}, {672, 450}}, {{688, 576}, {688, 576}, {688, 576}},
        {{762, 491}, {688, 576}, {688, 443}}, {{653, 421}, {578, 576}, {578, 372}},
        {{300, 900}, {688, 576}, {192, 576}}, {{0, 0}, {688, 576}, {0, 0}},
    };
    for (const auto& c : cas)
        EXPECT_EQ(ApercuDansPlace(c.apercu, c.place), c.attendu)
            << c.apercu.width() << "x" << c.apercu.height();
}

TEST(GeometrieJaquette, MillimetresEtPixels) {
    // To pixels the product is truncated, 127 * 11.8 = 1498.6 giving 1498. The way back has to
    // round to the nearest, since 1498 / 11.8 = 126.9 would otherwise return 126.
    const std::pair<int, qint64> cas[] = {{127, 1498}, {13, 153},   {14, 165},   {130, 1534}, {183, 2159},
                                          {100, 1180}, {140, 1652}, {200, 2360}, {5, 59},     {30, 354}};
    for (auto [mm, px] : cas) {
        EXPECT_EQ(PixelsDepuisMm(mm), px) << mm;
        EXPECT_EQ(MmDepuisPixels(px), mm) << px;
    }
    // The default sizes are not whole millimetres: 163 pixels read as 14 mm, yet 14 mm convert to
    // 165. Passing a size through millimetres can change it.
    EXPECT_EQ(MmDepuisPixels(1535), 130);
    EXPECT_EQ(MmDepuisPixels(163), 14);
    EXPECT_EQ(MmDepuisPixels(2160), 183);
    // 153 pixels are 13 mm and 165 are 14 mm; the limit lies between them.
    EXPECT_TRUE(TrancheTropEtroitePourLogo(153));
    EXPECT_FALSE(TrancheTropEtroitePourLogo(165));
}

TEST(GeometrieJaquette, ResumeDesTaillesPersonnalisees) {
    // Worked out from the pixels at 118 per centimetre, not from rounded millimetres: 1535 / 118 =
    // 13,01 where 130 mm would read 13,00. The second argument is the decimal separator.
    EXPECT_EQ(ResumePerso(TaillesPerso(), QStringLiteral(",")),
              QStringList({"Back (WxH) : 13,01 cm x 18,31 cm", "Side (WxH) : 1,38 cm x 18,31 cm",
                           "Front (WxH) : 13,01 cm x 18,31 cm"}));
    TaillesPerso t;
    t.versoLargeur = t.rectoLargeur = 1534;
    t.versoHauteur = t.trancheHauteur = t.rectoHauteur = 2159;
    t.trancheLargeur = 165;
    t.rectoAfficher = false;
    EXPECT_EQ(
        ResumePerso(t, QStringLiteral(",")),
        QStringList({"Back (WxH) : 13,00 cm x 18,30 cm", "Side (WxH) : 1,40 cm x 18,30 cm", "(no front)"}));
    t.trancheAfficher = false;
    // A hidden face keeps its place in the list with a text of its own, so index 1 remains the
    // spine.
    EXPECT_EQ(ResumePerso(t, QStringLiteral(".")).at(1), QStringLiteral("(No side)"));
    // Takes millimetres, unlike ResumePerso, which starts from pixels.
    EXPECT_EQ(LibelleMm(127, QStringLiteral(",")), QStringLiteral("12,70 cm"));
    EXPECT_EQ(LibelleMm(5, QStringLiteral(".")), QStringLiteral("0.50 cm"));
}

TEST(GeometrieJaquette, EtatsDesOptionsParFormat) {
    struct Cas {
        FormatJaquette format;
        bool tranche, recto, logoTranche;
        Coche cocheLogoTranche;
        bool logos, logoVerso;
        Coche cocheLogoVerso;
    };
    // Whether an option is available and what becomes of its tick are separate expectations. CD
    // has no spine, yet its spine logo stays available and its tick is kept; VHS loses both logos
    // and their ticks.
    const Cas cas[] = {
        {FormatJaquette::DVD, true, true, true, Coche::Garder, true, true, Coche::Garder},
        {FormatJaquette::DVDSlim, true, true, false, Coche::Decocher, true, true, Coche::Garder},
        {FormatJaquette::CDStandard, true, true, false, Coche::Decocher, true, true, Coche::Garder},
        {FormatJaquette::CD, false, true, true, Coche::Garder, true, true, Coche::Garder},
        {FormatJaquette::CD1FaceBoitier, false, false, true, Coche::Garder, true, true, Coche::Garder},
        {FormatJaquette::CD1Face, false, false, true, Coche::Garder, true, true, Coche::Garder},
        {FormatJaquette::VHS, true, true, false, Coche::Decocher, false, false, Coche::Decocher},
        {FormatJaquette::Personnalise, true, true, true, Coche::Garder, true, true, Coche::Cocher},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(CodeFormat(c.format).toStdString());
        const EtatsFormat e = EtatsPourFormat(c.format, TaillesPerso());
        EXPECT_EQ(e.tranche, c.tranche);
        EXPECT_EQ(e.recto, c.recto);
        EXPECT_EQ(e.logoTranche, c.logoTranche);
        EXPECT_EQ(e.cocheLogoTranche, c.cocheLogoTranche);
        EXPECT_EQ(e.logosGeneral, c.logos);
        EXPECT_EQ(e.logoVerso, c.logoVerso);
        EXPECT_EQ(e.cocheLogoVerso, c.cocheLogoVerso);
        EXPECT_EQ(e.modifierPerso, c.format == FormatJaquette::Personnalise);
    }
    TaillesPerso etroite;
    // In the custom format the spine logo depends on the width: the default 163 allows it, 153
    // does not and also clears the tick.
    etroite.trancheLargeur = 153;
    etroite.rectoAfficher = false;
    const EtatsFormat e = EtatsPourFormat(FormatJaquette::Personnalise, etroite);
    EXPECT_FALSE(e.logoTranche);
    EXPECT_EQ(e.cocheLogoTranche, Coche::Decocher);
    EXPECT_FALSE(e.recto);
}

TEST(GeometrieJaquette, CodesDesFormats) {
    // A format added to the enumeration has to be added to this list by hand to be checked.
    for (FormatJaquette f : {FormatJaquette::DVD, FormatJaquette::DVDSlim, FormatJaquette::CDStandard,
                             FormatJaquette::CD, FormatJaquette::CD1FaceBoitier, FormatJaquette::CD1Face,
                             FormatJaquette::VHS, FormatJaquette::Personnalise})
        EXPECT_EQ(FormatDepuisCode(CodeFormat(f)), f);
    // Codes match in their exact letter case here, although a template file may hold "vhs".
    EXPECT_EQ(FormatDepuisCode(QStringLiteral("dvd")), std::nullopt);
}

TEST(GeometrieJaquette, ImpressionALaTailleReelleSurChaqueAxe) {
    // Pixels count as 300 per inch, and the two axes scale apart: at 600 by 300 the width doubles
    // to 6466 while the height stays 2160.
    EXPECT_EQ(CibleImpression(QSize(3233, 2160), 300, 300), QRect(0, 0, 3233, 2160));
    EXPECT_EQ(CibleImpression(QSize(3233, 2160), 600, 300), QRect(0, 0, 6466, 2160));
    EXPECT_EQ(CibleImpression(QSize(3233, 2160), 1200, 1200), QRect(0, 0, 12932, 8640));
}

TEST(LignesVerso, ComptesFlechesEtCorrections) {
    // The number at the start counts and the rest is ignored; text without one gives 0. A minus
    // sign gets through, so Corriger has to deal with negatives.
    EXPECT_EQ(LignesVerso::Valeur(QStringLiteral("12 lignes")), 12);
    EXPECT_EQ(LignesVerso::Valeur(QString()), 0);
    EXPECT_EQ(LignesVerso::Valeur(QStringLiteral("abc")), 0);
    EXPECT_EQ(LignesVerso::Valeur(QStringLiteral("-1")), -1);
    EXPECT_EQ(LignesVerso::Monter(3, 4), 4);
    // No value means there is nothing to change, as opposed to a new count equal to the limit.
    EXPECT_EQ(LignesVerso::Monter(4, 4), std::nullopt);
    EXPECT_EQ(LignesVerso::Descendre(1), 0);
    EXPECT_EQ(LignesVerso::Descendre(0), std::nullopt);
    EXPECT_EQ(LignesVerso::Corriger(15, 12), 12);
    // A negative count is corrected to the maximum, not to 0.
    EXPECT_EQ(LignesVerso::Corriger(-1, 12), 12);
    EXPECT_EQ(LignesVerso::Corriger(12, 12), std::nullopt);
}

TEST(PolicesJaquette, ToutesLesFamillesEtToujoursArial) {
    // Duplicates go, Arial is added when absent, and sorting ignores case: "alpha" comes before
    // "Arial" because l precedes r.
    EXPECT_EQ(PolicesJaquette(QStringList{"Zeta", "alpha", "DejaVu Sans", "alpha"}),
              QStringList({"alpha", "Arial", "DejaVu Sans", "Zeta"}));
    EXPECT_EQ(PolicesJaquette(QStringList{"Arial", "Beta"}), QStringList({"Arial", "Beta"}));
    EXPECT_EQ(PolicesJaquette(QStringList{}), QStringList({"Arial"}));
}

TEST(ImagesFormats, UneImageParFormatALaTailleDeSaTuile) {
    for (FormatJaquette f :
         {FormatJaquette::DVD, FormatJaquette::DVDSlim, FormatJaquette::CDStandard, FormatJaquette::CD,
          FormatJaquette::CD1FaceBoitier, FormatJaquette::CD1Face, FormatJaquette::VHS}) {
        const QImage& image = ImageFormat(f);
        EXPECT_EQ(image.size(), TailleImageFormat(f));
        EXPECT_EQ(&ImageFormat(f), &image); // made once, kept
        EXPECT_FALSE(NomImageFormat(f).isEmpty());
        // On a screen of twice the pixels: as many more, drawn at that size rather than stretched.
        const QImage& fine = ImageFormat(f, 2);
        EXPECT_EQ(fine.size(), TailleImageFormat(f) * 2);
        EXPECT_EQ(fine.devicePixelRatio(), 2);
        // The first reference is used again after the double-size picture was made, so keeping a
        // second picture must not move or free the first.
        EXPECT_NE(fine, image.scaled(image.size() * 2));
    }
    // The custom format has no picture, so a caller must expect a null image.
    EXPECT_TRUE(ImageFormat(FormatJaquette::Personnalise).isNull());
}

} // namespace
