// The picture view on a screen of more device pixels than the interface's (run under QT_SCALE_FACTOR, see
// tests/controls/CMakeLists.txt).
#include "controls/gui/mrtImages.h"
#include "controls/gui/mrtPicture.h"
#include "support/Rayures.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QSvgRenderer>
#include <gtest/gtest.h>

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
    vue->SetBackdrop(testsupport::Rayures(natif.width(), natif.height()));

    const QImage img = vue->grab().toImage();
    ASSERT_EQ(img.size(), natif);
    const int w = img.width(), h = img.height();
    // Neighbouring device pixels in the middle of the poster differ, black against white.
    EXPECT_TRUE(testsupport::RangeeNette(img, h / 2, w / 4, 3 * w / 4));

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

// The pictures of the program's buttons are drawn at the screen's pixels, at the size they show at.
TEST(AEchelleImage, LesImagesDesBoutonsSontALaFinesseDeLEcran) {
    const qreal r = qGuiApp->devicePixelRatio();
    ASSERT_GT(r, 1.0) << "run under QT_SCALE_FACTOR";
    for (const char* nom : {"Edition_Internet", "M_Ajouter", "BB_Editer"}) {
        SCOPED_TRACE(nom);
        const QPixmap image = mrtImages::Image(QString::fromLatin1(nom));
        const QSize taille =
            QSvgRenderer(QStringLiteral(":/images/controls/%1.svg").arg(QLatin1String(nom))).defaultSize();
        ASSERT_FALSE(taille.isEmpty());
        EXPECT_EQ(image.devicePixelRatio(), r);
        EXPECT_EQ(image.size(), taille * r);
        EXPECT_EQ(image.deviceIndependentSize(), QSizeF(taille));
    }
}
