#include "support/AttenteQt.h"
#include "support/TestSupport.h"

#include "core/Commun.h"
#include "detailview/gui/PanneauDetail.h"
#include "hote/Fenetres.h"
#include "mainwindow/gui/Window1.h"
#include "support/ReglagesEssai.h"

#include <QTest>
#include <QWebEngineView>
#include <gtest/gtest.h>

// The detail pane's web view starts the web engine: the window is built, opened and filled without
// it, and makes it only once it has painted.
TEST(VueDetailDifferee, WindowBuiltAndOpenedWithoutItsWebView) {
    Commun::gPositionFenetrePrincipale_width = 0;
    Window1::Services s;
    s.ZoneDisponible = [] { return QRect(0, 0, 1600, 1000); };
    ReglagesEssai reglages;
    RapportEssai erreurs;
    RegistreFenetres fenetres;
    Window1 f(s, reglages, erreurs, fenetres);
    f.Event_Open();
    f.InitialiseLBListe();
    f.AfficherDetail();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.findChild<QWebEngineView*>(), nullptr);
    // The placeholder holds the pane's place.
    ASSERT_NE(f.HTMLViewerDetail(), nullptr);
    EXPECT_FALSE(f.HTMLViewerDetail()->isHidden());
    EXPECT_EQ(f.HTMLViewerDetail()->objectName(), QStringLiteral("HTMLViewerDetail"));
    EXPECT_GT(f.HTMLViewerDetail()->height(), 0);

    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    MRT_ATTENDRE_VRAI_DELAI(f.findChild<QWebEngineView*>() != nullptr, 10000);
    // The pane's place, inside the margin of its focus ring.
    constexpr int k = PanneauDetail::kAnneau;
    EXPECT_EQ(f.findChild<QWebEngineView*>()->geometry(),
              f.HTMLViewerDetail()->rect().adjusted(k, k, -k, -k));
}
