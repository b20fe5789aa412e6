/*
 * Checks the scaling of a picture into a box, the faded reflection added below a picture, and the
 * buffer that combines picture, background and border. The pictures are plain colours made in
 * memory, so that single pixels tell what was drawn where. Sizes and offsets are compared exactly,
 * which pins the rounding as well as the proportions. Each result is tested for presence before it
 * is read.
 */
#include "controls/PictureFit.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// RGB32 carries no transparency, so what a result shows of it was put there by the code under
// test.
QImage filled(int w, int h, QColor c) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

// Top half red, bottom half blue: shows whether a reflection mirrors rows.
QImage halves(int w, int h) {
    QImage img = filled(w, h, Qt::red);
    QPainter p(&img);
    p.fillRect(0, h / 2, w, h - h / 2, Qt::blue);
    return img;
}

} // namespace

TEST(PictureFit, FitsInsideTheBoxKeepingProportions) {
    struct Case {
        QSize picture, box, expected;
        double x, y;
    };
    // The smaller of the two ratios decides, and the other side is cut to a whole pixel: 40x50 in
    // 263x321 grows by 6.42 to 256.8x321, hence 256. What is left of the box is halved without
    // rounding, (263 - 256) / 2 = 3.5, so rectImage needs fractions.
    const Case cases[] = {
        {{100, 200}, {85, 104}, {52, 104}, 16.5, 0},
        {{40, 50}, {263, 321}, {256, 321}, 3.5, 0},
        {{300, 100}, {85, 104}, {85, 28}, 0, 38},
        {{2000, 10}, {45, 45}, {45, 1}, 0, 22}, // a side below one pixel keeps one
    };
    for (const Case& c : cases) {
        const QImage pic = filled(c.picture.width(), c.picture.height(), Qt::green);
        const auto fitted = PictureFit::ModifierEchelle(pic, c.box.width(), c.box.height());
        ASSERT_TRUE(fitted);
        EXPECT_EQ(fitted->size(), c.expected);
        EXPECT_EQ(fitted->dotsPerMeterX(), PictureFit::kDotsPerMeter72);
        const auto t = PictureFit::ConstruireTampon(c.box, pic, {});
        ASSERT_TRUE(t);
        EXPECT_EQ(t->rectImage, QRectF(QPointF(c.x, c.y), QSizeF(c.expected)));
    }
}

TEST(PictureFit, CallersPictureIsNeverChanged) {
    // Both calls work on pictures at another resolution, so 5000 would be lost if they set theirs
    // on the caller's image. The results are dropped here: only the effect on the argument counts.
    QImage pic = filled(100, 200, Qt::green);
    pic.setDotsPerMeterX(5000);
    pic.setDotsPerMeterY(5000);
    const QImage copy = pic.copy();
    PictureFit::ModifierEchelle(pic, 85, 104);
    PictureFit::ConstruireTampon({85, 104}, pic, {});
    EXPECT_EQ(pic.dotsPerMeterX(), 5000);
    EXPECT_EQ(pic, copy);
}

TEST(PictureFit, ZeroMaximumStandsForOwnSizeAndNullGivesNull) {
    const auto same = PictureFit::ModifierEchelle(filled(30, 40, Qt::green), 0, 0);
    ASSERT_TRUE(same);
    EXPECT_EQ(same->size(), QSize(30, 40));
    // A null picture is no failure: the result is present and holds a null image, so a caller has
    // to test both.
    const auto none = PictureFit::ModifierEchelle(QImage(), 10, 10);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->isNull());
}

TEST(PictureFit, ReflectionRowsMirrorAndFade) {
    // A proportion of 0 stands for a third of the height, 300 / 3 = 100 rows. Fractions are cut: 2
    // * 0.25 gives no row, 255 * 0.5 gives 127.
    EXPECT_EQ(PictureFit::LignesReflet(300, 0), 100);
    EXPECT_EQ(PictureFit::LignesReflet(2, 0.25f), 0);
    EXPECT_EQ(PictureFit::GrisDepart(0.5f), 127);

    const auto r = PictureFit::AvecReflet(halves(10, 300), 0, 0.5f);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->size(), QSize(10, 400));
    EXPECT_EQ(qAlpha(r->pixel(5, 150)), 255);
    EXPECT_EQ(r->pixel(5, 0), QColor(0xAA, 0xAA, 0xAA).rgb());       // outline round the picture part
    EXPECT_EQ(QColor(r->pixel(5, 300)).rgb() & 0xFFFFFF, 0xFFFFFFu); // row h keeps its white
    EXPECT_EQ(qAlpha(r->pixel(5, 300)), 255 - 127);
    // Row h + k mirrors row h - k: just below the picture comes its bottom (blue) half.
    EXPECT_EQ(qBlue(r->pixel(5, 310)), 255);
    EXPECT_EQ(qRed(r->pixel(5, 310)), 0);
    // Row 350 is halfway down the 100 reflected rows, so the grey is halfway from 127 to 255:
    // int(127.5 + 63.5) = 191, which leaves an alpha of 64.
    EXPECT_EQ(qAlpha(r->pixel(5, 350)), 255 - int(255 * 0.5 + 127 * 0.5));
    EXPECT_GT(qAlpha(r->pixel(5, 310)), qAlpha(r->pixel(5, 390)));
}

TEST(PictureFit, ReflectionOpacityLimits) {
    const auto invisible = PictureFit::AvecReflet(filled(4, 30, Qt::red), 0.5f, 0);
    ASSERT_TRUE(invisible);
    // At opacity 0 an alpha of 1 is still accepted, as rounding may leave it.
    for (int y = 30; y < invisible->height(); ++y)
        EXPECT_LE(qAlpha(invisible->pixel(1, y)), 1) << y;
    const auto opaque = PictureFit::AvecReflet(filled(4, 30, Qt::red), 0.5f, 1);
    EXPECT_EQ(qAlpha(opaque->pixel(1, 30)), 255);

    // Two rows at a quarter make no reflected row: the size stays, but the outline is still drawn.
    const auto none = PictureFit::AvecReflet(filled(4, 2, Qt::red), 0.25f, 0.5f);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->size(), QSize(4, 2));
    EXPECT_EQ(none->pixel(0, 0), QColor(0xAA, 0xAA, 0xAA).rgb());
}

// The 100x200 picture becomes 52x104 in the 85x104 box, starting at x = 16.5. That is why x = 2
// lies beside it and shows the background.
TEST(PictureFit, BufferTransparencyBackgroundAndBorder) {
    struct Case {
        bool picture, background, border;
        QRgb centre; // expected ARGB at the centre
        QRgb corner; // expected ARGB at (0, 0)
        QRgb side;   // expected ARGB at (2, 50): outside the picture, inside the border
    };
    const QRgb clear = 0; // fully transparent
    const QRgb grey = qRgb(0xEE, 0xEE, 0xEE), border = qRgb(0xAA, 0xAA, 0xAA), green = qRgb(0, 255, 0);
    const Case cases[] = {
        {false, false, true, clear, border, clear}, {false, true, true, grey, border, grey},
        {false, true, false, grey, grey, grey},     {true, false, false, green, clear, clear},
        {true, true, true, green, border, grey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.picture << c.background << c.border);
        PictureFit::OptionsTampon o;
        o.hasBackground = c.background;
        o.hasBorder = c.border;
        // Both colours are set in every case, so that the flags alone decide whether they appear.
        o.background = QColor(grey);
        o.border = QColor(border);
        const QImage pic = c.picture ? filled(100, 200, Qt::green) : QImage();
        const auto t = PictureFit::ConstruireTampon({85, 104}, pic, o);
        ASSERT_TRUE(t);
        // A fully transparent pixel may hold any colour, so all of them are brought to one value
        // before comparing.
        const auto argb = [&](int x, int y) {
            const QRgb p = t->image.pixel(x, y);
            return qAlpha(p) == 0 ? clear : p;
        };
        EXPECT_EQ(argb(42, 52), c.centre);
        EXPECT_EQ(argb(0, 0), c.corner);
        EXPECT_EQ(argb(2, 50), c.side);
    }
}
