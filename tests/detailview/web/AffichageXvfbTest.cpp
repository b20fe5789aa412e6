#include "XvfbDisplay.h"
#include "support/AttenteQt.h"

#include <QDBusConnection>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

// A window shown on the private display asks for the session bus (its accessibility bridge): the
// request fails at once, and no bus is started for the display from the test program.
TEST(AffichageXvfb, UneFenetreMontreeNeDemarreAucunBus) {
    if (!xvfb::Disponible())
        GTEST_SKIP() << "no X server for web views";
    const QByteArray bus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (!bus.isEmpty() && bus != xvfb::kSansBus)
        GTEST_SKIP() << "the environment names a session bus";
    QWidget fenetre;
    fenetre.resize(200, 100);
    fenetre.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre, attente::Delai(5000)));
    EXPECT_FALSE(QDBusConnection::sessionBus().isConnected()) << "a session bus was started for the display";
}
