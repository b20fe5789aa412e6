// The program on an X server under a window manager: the window that the window manager activates again
// when a dialog closes on Escape shows where its focus is, at once.
#include "EssaiX11.h"
#include "ServeurX.h"
#include "support/AttenteQt.h"
#include "support/FocusVisible.h"

#include "app/gui/App.h"
#include "mainwindow/gui/Window1.h"
#include "prefs/MPref2.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class FocusClavierX11 : public EssaiX11 {
protected:
    void SetUp() override {
        EssaiX11::SetUp();
        if (!IsSkipped() && !serveurx::gestionnaireDeFenetres())
            GTEST_SKIP() << "no window manager on the X server";
    }
};

} // namespace

TEST_F(FocusClavierX11, LaFenetreQueLeGestionnaireRendApresUneToucheMontreSonFocus) {
    ASSERT_NO_FATAL_FAILURE(premierDemarrage());
    MPref2::PreferencesSetGlobalValue(QStringLiteral("sauvegarde_auto"), false);
    ASSERT_TRUE(MPref2::PreferencesWrite());
    ASSERT_NO_FATAL_FAILURE(demarrer());
    Window1& f = *app_->Fenetre();
    MRT_ATTENDRE_EGAL(QApplication::activeWindow(), static_cast<QWidget*>(&f));
    auto* profil = f.findChild<QPushButton*>(QStringLiteral("PBSelectionProfil"));
    ASSERT_TRUE(profil);
    // Given by a click: no ring yet.
    QTest::mouseClick(f.LBListe()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    profil->setFocus(Qt::MouseFocusReason);
    ASSERT_FALSE(f.testAttribute(Qt::WA_KeyboardFocusChange));
    const QImage sans = profil->grab().toImage();
    QDialog dialogue(&f);
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialogue);
    ok->setDefault(true);
    dialogue.show();
    dialogue.activateWindow();
    MRT_ATTENDRE_EGAL(QApplication::activeWindow(), static_cast<QWidget*>(&dialogue));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_FALSE(dialogue.isVisible());
    // The window manager gives the main window the focus back.
    MRT_ATTENDRE_EGAL(QApplication::activeWindow(), static_cast<QWidget*>(&f));
    EXPECT_EQ(QApplication::focusWidget(), profil);
    EXPECT_GE(testsupport::PixelsNets(profil->grab().toImage(), sans), profil->width() + profil->height());
}
