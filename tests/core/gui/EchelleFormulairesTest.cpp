// The forms grow with an application font larger than their design's, by its size against that one, whether
// the font is given in points or in pixels; the fonts themselves are left as they are.
#include "core/gui/EchelleFormulaires.h"

#include <QApplication>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

TEST(EchelleFormulaires, LesFormulairesGrandissentAvecLaPoliceDeLApplication) {
    const qreal pointsParPixel = 72.0 / QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    struct Cas {
        const char* nom;
        qreal points; // the application's font, in points (0: in pixels)
        int pixels;   // or in pixels
        qreal facteur;
        QRect place; // where the design's (10, 20, 100, 22) goes
    };
    const Cas cas[] = {
        {"smaller", 9, 0, 1, {10, 20, 100, 22}},
        {"the design's", 10, 0, 1, {10, 20, 100, 22}},
        {"larger", 13, 0, 1.3, {13, 26, 130, 29}},
        {"much larger", 16, 0, 1.6, {16, 32, 160, 35}},
        {"in pixels", 0, 20, 20 * pointsParPixel / 10, {}},
    };
    const QFont avant = QApplication::font();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QFont police(QStringLiteral("DejaVu Sans"));
        c.points > 0 ? police.setPointSizeF(c.points) : police.setPixelSize(c.pixels);
        QApplication::setFont(police);
        EXPECT_DOUBLE_EQ(EchelleFormulaires::Facteur(), c.facteur);
        EXPECT_EQ(QApplication::font(), police);
        if (c.place.isValid()) {
            EXPECT_EQ(AEchelle(10, 20, 100, 22), c.place);
        }
        EXPECT_EQ(AEchelle(QSize(100, 22)), AEchelle(10, 20, 100, 22).size());
    }
    QApplication::setFont(avant);
}

// Controls that touch in the design still touch, whatever the rounding of each.
TEST(EchelleFormulaires, DesPlacesQuiSeTouchentSeTouchentEncore) {
    const QFont avant = QApplication::font();
    QFont police = avant;
    police.setPointSizeF(13);
    QApplication::setFont(police);
    for (int x = 0; x < 40; ++x) {
        const QRect gauche = AEchelle(x, x, 7, 7);
        const QRect droite = AEchelle(x + 7, x + 7, 9, 9);
        EXPECT_EQ(gauche.right() + 1, droite.left()) << x;
        EXPECT_EQ(gauche.bottom() + 1, droite.top()) << x;
    }
    QApplication::setFont(avant);
}

} // namespace
