// The start asked to open full screen, on an X server under a window manager: the main window's native
// window is replaced when its web view is made, and the window manager must be asked for the one that
// remains.
#include "EssaiX11.h"
#include "support/AttenteQt.h"

#include "app/gui/App.h"
#include "detailview/gui/VueDetail.h"
#include "mainwindow/gui/Window1.h"
#include "prefs/MPref2.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWebEnginePage>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// Whether the window manager has `fenetre` full screen, as it tells in the window's own state.
bool pleinEcranSelonLeGestionnaire(const QWindow& fenetre) {
    xcb_connection_t* c = connexionX();
    return c && propriete(xcb_window_t(fenetre.winId()), "_NET_WM_STATE", XCB_ATOM_ATOM)
                    .contains(atome(c, "_NET_WM_STATE_FULLSCREEN"));
}

// Where the X server has `fenetre`'s content, in the root window's coordinates (Qt's own frame margins
// follow the window manager's later, and may lag behind its state).
QRect placeSelonLeServeur(const QWindow& fenetre) {
    xcb_connection_t* c = connexionX();
    if (!c)
        return {};
    const auto id = xcb_window_t(fenetre.winId());
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr);
    xcb_translate_coordinates_reply_t* t =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, racine(), 0, 0), nullptr);
    const QRect place = g && t ? QRect(t->dst_x, t->dst_y, g->width, g->height) : QRect();
    std::free(g);
    std::free(t);
    return place;
}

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
    MPref2::PreferencesSetGlobalValue(QStringLiteral("sauvegarde_auto"), false);
    ASSERT_TRUE(MPref2::PreferencesWrite());
    ASSERT_NO_FATAL_FAILURE(demarrer());

    Window1& f = *app_->Fenetre();
    // Once the main window has its web view, and so its last native window, and has drawn its page.
    MRT_ATTENDRE_VRAI(f.HTMLViewerDetail()->findChild<VueDetail*>() != nullptr);
    VueDetail* vue = f.HTMLViewerDetail()->findChild<VueDetail*>();
    MRT_ATTENDRE_VRAI_DELAI(!vue->Fichier().isEmpty() && !vue->page()->isLoading(), 20000);
    ASSERT_TRUE(f.windowHandle());
    MRT_ATTENDRE_VRAI(pleinEcranSelonLeGestionnaire(*f.windowHandle()));
    MRT_ATTENDRE_EGAL(placeSelonLeServeur(*f.windowHandle()), QGuiApplication::primaryScreen()->geometry());
    // Qt learns the state from the window manager after the X server has it.
    MRT_ATTENDRE_VRAI(f.isFullScreen());
}
