// The legend's swatches on a screen of more device pixels than the interface's (run under QT_SCALE_FACTOR,
// see tests/stats/CMakeLists.txt).
#include "stats/EtatGraphique.h"
#include "stats/gui/ControlesStatistiques.h"

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

// A swatch has a black edge on its four sides, as thick on each, its colour inside.
TEST(AEchelleTranche, QuatreBordsEgaux) {
    for (const int cote : {15, 16, 21}) {
        SCOPED_TRACE(cote);
        CTranche tranche(2, nullptr);
        tranche.resize(cote, cote);
        const qreal r = tranche.devicePixelRatioF();
        ASSERT_GT(r, 1.0) << "run under QT_SCALE_FACTOR";
        const QImage img = tranche.grab().toImage();
        ASSERT_EQ(img.size(), QSize(cote, cote) * r);
        const int dernier = img.width() - 1;
        const int milieu = dernier / 2;
        const auto noir = [&](int x, int y) { return img.pixel(x, y) == qRgb(0, 0, 0); };
        const auto epaisseur = [&](int depart, int pas, bool horizontal) {
            int n = 0;
            for (int i = depart; i >= 0 && i <= dernier && (horizontal ? noir(i, milieu) : noir(milieu, i));
                 i += pas)
                ++n;
            return n;
        };
        const int e = qRound(r);
        EXPECT_EQ(epaisseur(0, 1, true), e) << "left";
        EXPECT_EQ(epaisseur(dernier, -1, true), e) << "right";
        EXPECT_EQ(epaisseur(0, 1, false), e) << "top";
        EXPECT_EQ(epaisseur(dernier, -1, false), e) << "bottom";
        EXPECT_EQ(img.pixelColor(milieu, milieu), CouleurTranche(2));
        EXPECT_EQ(img.pixelColor(e, milieu), CouleurTranche(2));
        EXPECT_EQ(img.pixelColor(dernier - e, milieu), CouleurTranche(2));
    }
}
