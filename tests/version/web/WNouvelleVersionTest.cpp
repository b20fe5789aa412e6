#include "detailview/web/XvfbDisplay.h"
#include "support/AttenteQt.h"
#include "support/FocusVisible.h"

#include "version/gui/WNouvelleVersion.h"

#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QWebEngineView>
#include <gtest/gtest.h>

// The news view draws no focus of its own: the window rings it while the keyboard brought the focus there,
// as when the window opens, and the ring goes with the focus.
TEST(WNouvelleVersion, LaVueDesNouvellesMontreSonFocus) {
    if (!xvfb::Disponible())
        GTEST_SKIP() << "no X server for web views";
    QString disponible = QStringLiteral("3.12.0");
    QString nouvelles = QStringLiteral("<p>News</p>");
    ServicesVersion s;
    s.configuration.site = QStringLiteral("https://www.marovinta.org");
    s.champs.versionDisponible = &disponible;
    s.champs.versionInfoHTML = &nouvelles;
    auto* w = new WNouvelleVersion(s);
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->setAttribute(Qt::WA_KeyboardFocusChange); // activated by a key
    QWebEngineView* vue = w->HTMLViewer1();
    const auto dansLaVue = [vue] {
        const QWidget* f = QApplication::focusWidget();
        return f && (f == vue || vue->isAncestorOf(f));
    };
    MRT_ATTENDRE_VRAI_DELAI(dansLaVue(), 20000);
    QWidget* corps = vue->parentWidget();
    const QRect bande = vue->geometry().adjusted(-4, -4, 4, 4);
    const auto bord = [&] {
        QImage i = corps->grab(bande).toImage();
        QImage vide(vue->size(), i.format());
        vide.fill(Qt::black);
        QPainter(&i).drawImage(4, 4, vide); // the view's own pixels left out
        return i;
    };
    const QImage avec = bord();
    w->PBAnnuler()->setFocus(Qt::TabFocusReason);
    MRT_ATTENDRE_VRAI(!dansLaVue());
    QCoreApplication::processEvents();
    EXPECT_GE(testsupport::PixelsNets(avec, bord()), vue->width() + vue->height());
    delete w;
}
