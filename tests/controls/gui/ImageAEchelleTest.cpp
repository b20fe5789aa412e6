// The picture view on a screen of more device pixels than the interface's (run under QT_SCALE_FACTOR, see
// tests/controls/CMakeLists.txt).
#include "controls/gui/mrtPicture.h"

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

// Columns one device pixel wide, black and white in turn.
QImage rayures(int largeur, int hauteur) {
    QImage img(largeur, hauteur, QImage::Format_RGB32);
    for (int y = 0; y < hauteur; ++y)
        for (int x = 0; x < largeur; ++x)
            img.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    return img;
}

} // namespace

// A poster as fine as the screen keeps its device pixels apart, and the frame is one pixel of the view, the
// same on its four sides.
TEST(AEchelleImage, AfficheALaFinesseDeLEcran) {
    QWidget fenetre;
    auto* vue = new mrtPicture(&fenetre);
    vue->setGeometry(0, 0, 60, 80);
    fenetre.resize(100, 100);
    const qreal r = vue->devicePixelRatioF();
    ASSERT_GT(r, 1.0) << "run under QT_SCALE_FACTOR";
    const QSize natif = QSize(60, 80) * r;
    vue->BorderColor = QColor(0, 0, 255);
    vue->BackGroundColor = QColor(0xEE, 0xEE, 0xEE);
    vue->setHasBackground(true);
    vue->setHasBorder(true);
    vue->SetBackdrop(rayures(natif.width(), natif.height()));

    const QImage img = vue->grab().toImage();
    ASSERT_EQ(img.size(), natif);
    const int w = img.width(), h = img.height();
    // Neighbouring device pixels in the middle of the poster differ, black against white.
    int changements = 0;
    for (int x = w / 4; x < 3 * w / 4; ++x)
        changements += img.pixel(x, h / 2) != img.pixel(x + 1, h / 2);
    EXPECT_EQ(changements, 3 * w / 4 - w / 4);
    for (int x = w / 4; x < 3 * w / 4; ++x)
        ASSERT_TRUE(qGray(img.pixel(x, h / 2)) < 20 || qGray(img.pixel(x, h / 2)) > 235) << x;

    // The frame: as many device pixels thick on each side, the pixel of the view rounded.
    const int e = qRound(r);
    const auto bleu = [&](int x, int y) { return img.pixel(x, y) == qRgb(0, 0, 255); };
    for (int i = 0; i < e; ++i) {
        EXPECT_TRUE(bleu(i, h / 2)) << "left " << i;
        EXPECT_TRUE(bleu(w - 1 - i, h / 2)) << "right " << i;
        EXPECT_TRUE(bleu(w / 2, i)) << "top " << i;
        EXPECT_TRUE(bleu(w / 2, h - 1 - i)) << "bottom " << i;
    }
    EXPECT_FALSE(bleu(e, h / 2));
    EXPECT_FALSE(bleu(w - 1 - e, h / 2));
    EXPECT_FALSE(bleu(w / 2, e));
    EXPECT_FALSE(bleu(w / 2, h - 1 - e));
}
