// The start asked to open full screen, on an X server under a window manager: the main window's native
// window is replaced when its web view is made, and the window manager must be asked for the one that
// remains.
#include "EssaiX11.h"
#include "ServeurX.h"
#include "support/AttenteQt.h"

#include "app/gui/App.h"
#include "mainwindow/gui/DispositionPrincipale.h"
#include "mainwindow/gui/Window1.h"
#include "prefs/MPref2.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

using namespace serveurx;

class PleinEcranX11 : public EssaiX11 {
protected:
    void SetUp() override {
        EssaiX11::SetUp();
        if (!IsSkipped() && !gestionnaireDeFenetres())
            GTEST_SKIP() << "no window manager on the X server";
    }
};

} // namespace

TEST_F(PleinEcranX11, LaFenetrePrincipaleSOuvreEnPleinEcran) {
    ASSERT_NO_FATAL_FAILURE(premierDemarrage());
    // The second start, with no backup reminder.
    MPref2::PreferencesSetGlobalValue(QStringLiteral("ouvrir_maximize"), true);
    ASSERT_NO_FATAL_FAILURE(DemarrerSansRappel());

    Window1& f = *app_->Fenetre();
    ASSERT_TRUE(f.windowHandle());
    MRT_ATTENDRE_VRAI(pleinEcranSelonLeGestionnaire(*f.windowHandle()));
    MRT_ATTENDRE_EGAL(placeSelonLeServeur(*f.windowHandle()), QGuiApplication::primaryScreen()->geometry());
    // Qt learns the state from the window manager after the X server has it.
    MRT_ATTENDRE_VRAI(f.isFullScreen());
}

// With a backup due, the reminder opens over a main window that is already full screen, and stays in front
// of it.
TEST_F(PleinEcranX11, LeRappelSOuvreSurLaFenetreDejaEnPleinEcran) {
    ASSERT_NO_FATAL_FAILURE(premierDemarrage());
    MPref2::PreferencesSetGlobalValue(QStringLiteral("ouvrir_maximize"), true);
    ASSERT_TRUE(MPref2::PreferencesWrite());

    const auto pendant = [&](Window1& f, QDialog& rappel) {
        ASSERT_TRUE(f.windowHandle() && rappel.windowHandle());
        EXPECT_EQ(rappel.windowHandle()->transientParent(), f.windowHandle());
        MRT_ATTENDRE_VRAI(pleinEcranSelonLeGestionnaire(*f.windowHandle()));
        MRT_ATTENDRE_EGAL(placeSelonLeServeur(*f.windowHandle()),
                          QGuiApplication::primaryScreen()->geometry());
        MRT_ATTENDRE_VRAI(f.isFullScreen());
        // The window has taken its full-screen size, and its panes have followed it (the list setting of
        // a new profile puts the detail view beside the list, the list ending at the bar).
        MRT_ATTENDRE_EGAL(f.size(), QGuiApplication::primaryScreen()->geometry().size());
        EXPECT_EQ(f.sensVue, QStringLiteral("Vertical"));
        EXPECT_EQ(f.LBListe()->geometry().right() + 1, f.imSplitterV()->x());
        EXPECT_EQ(f.imSplitterV()->geometry().right() + 1, f.HTMLViewerDetail()->x());
        EXPECT_EQ(f.HTMLViewerDetail()->geometry().right() + 1, f.Contenu()->width());
        // On the screen, the reminder's middle shows over the full-screen window.
        const QImage image = rappel.grab().toImage();
        const QPoint milieu(image.width() / 2, image.height() / 2);
        const QColor attendue = image.pixelColor(milieu);
        const QPoint point = rappel.mapToGlobal(milieu);
        EXPECT_TRUE(QTest::qWaitFor([&] { return aLEcran(point) == attendue; }, attente::Delai(5000)))
            << "the screen shows " << aLEcran(point).name().toStdString() << ", not the reminder's "
            << attendue.name().toStdString();
        MRT_ATTENDRE_EGAL(QApplication::activeWindow(), &rappel);
    };
    ASSERT_NO_FATAL_FAILURE(DemarrerJusquAuRappel(pendant));
    EXPECT_TRUE(app_->Fenetre()->isFullScreen());
}
