// The poster viewer on a screen of more device pixels than the interface's (run under QT_SCALE_FACTOR, see
// tests/editor/CMakeLists.txt).
#include "editor/gui/WAffiche.h"
#include "support/AttenteQt.h"
#include "support/Rayures.h"

#include <QScrollBar>
#include <QtMath>
#include <gtest/gtest.h>

// A pixel of the poster to a pixel of the screen: the window holds it at that size, and draws its columns
// apart.
TEST(AEchelleAffiche, UnPixelDeLAfficheParPixelDeLEcran) {
    WAffiche viewer;
    const qreal r = viewer.devicePixelRatioF();
    ASSERT_GT(r, 1.0) << "run under QT_SCALE_FACTOR";
    viewer.Preparer(testsupport::Rayures(600, 450), "Titre", QRect(0, 0, 1440, 900));
    EXPECT_EQ(viewer.Canvas1()->size(), QSize(qCeil(600 / r), qCeil(450 / r)));
    EXPECT_EQ(viewer.ScrollBarH()->maximum(), 0);
    EXPECT_EQ(viewer.ScrollBarV()->maximum(), 0);

    const QImage vue = viewer.Canvas1()->grab().toImage();
    ASSERT_GE(vue.width(), 600);
    EXPECT_TRUE(testsupport::RangeeNette(vue, vue.height() / 2, 10, 590));
}
