// The backup reminder of a start, on an X server: the main window's native window is replaced when its
// web view is made, and the reminder must stay transient for the one that remains, in front of it.
#include "EssaiX11.h"
#include "ServeurX.h"
#include "support/AttenteQt.h"

#include "app/gui/App.h"
#include "core/Commun.h"
#include "mainwindow/gui/Window1.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

using serveurx::aLEcran;

class RappelSauvegardeX11 : public EssaiX11 {};

} // namespace

TEST_F(RappelSauvegardeX11, LeRappelResteDevantLaFenetrePrincipaleEtLaBloque) {
    ASSERT_NO_FATAL_FAILURE(premierDemarrage());

    // The second start: a backup is due.
    const auto pendant = [&](Window1& f, QDialog& rappel) {
        ASSERT_NO_FATAL_FAILURE(AttendreLaPage(f));
        EXPECT_EQ(rappel.parentWidget(), &f);
        ASSERT_TRUE(rappel.windowHandle() && f.windowHandle());
        EXPECT_EQ(rappel.windowHandle()->transientParent(), f.windowHandle());
        // On the screen, the reminder's title band shows where it lies over the main window.
        const QImage bande = rappel.grab(QRect(0, 0, 40, 40)).toImage();
        const QColor attendue = bande.pixelColor(bande.width() / 2, bande.height() / 2);
        const QPoint point = rappel.mapToGlobal(QPoint(20, 20));
        ASSERT_TRUE(f.frameGeometry().contains(point));
        EXPECT_TRUE(QTest::qWaitFor([&] { return aLEcran(point) == attendue; }, attente::Delai(5000)))
            << "the screen shows " << aLEcran(point).name().toStdString() << ", not the reminder's "
            << attendue.name().toStdString();
        MRT_ATTENDRE_EGAL(QApplication::activeWindow(), &rappel);
        // A click on the main window's source list changes nothing.
        CliquerVue(f, 2);
        EXPECT_EQ(f.LBLibrarie()->currentRow(), 1);
    };
    ASSERT_NO_FATAL_FAILURE(DemarrerJusquAuRappel(pendant));
}
