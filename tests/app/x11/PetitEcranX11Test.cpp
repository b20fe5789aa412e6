// A first start on a screen whose available area is smaller than the main window's design, on an X server
// under a window manager, which draws the frame and the title bar: a dock along the screen's right and
// bottom edges leaves the program 1024 x 600 of it.
#include "EssaiX11.h"
#include "core/gui/EchelleFormulaires.h"
#include "support/AttenteQt.h"
#include "support/ThemeBureau.h"

#include "app/gui/App.h"
#include "mainwindow/gui/Window1.h"
#include "setupwizard/gui/WPrefs_Assistant.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWindow>
#include <gtest/gtest.h>
#include <optional>

using namespace serveurx;

namespace {

const QRect kZone(0, 0, 1024, 600);

// A place in the interface's pixels in the screen's, at `rapport` of those to these.
QRect enPixels(const QRect& r, qreal rapport) {
    return QRect(qRound(r.x() * rapport), qRound(r.y() * rapport), qRound(r.width() * rapport),
                 qRound(r.height() * rapport));
}

// The frame the window manager put around `fenetre`, in the root window's coordinates: the ancestor of its
// X window just below the root.
QRect cadreSelonLeServeur(const QWindow& fenetre) {
    xcb_connection_t* c = connexionX();
    if (!c)
        return {};
    xcb_window_t w = xcb_window_t(fenetre.winId());
    for (;;) {
        xcb_query_tree_reply_t* arbre = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
        const xcb_window_t parent = arbre ? arbre->parent : 0;
        const xcb_window_t root = arbre ? arbre->root : 0;
        std::free(arbre);
        if (!parent || parent == root)
            break;
        w = parent;
    }
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr);
    const QRect cadre =
        g ? QRect(g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width) : QRect();
    std::free(g);
    return cadre;
}

// A dock of its own connection, which reserves the screen's right and bottom edges beyond `zone`.
class Dock {
public:
    explicit Dock(const QRect& zone, const QSize& ecran) : c_(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(c_))
            return;
        xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
        id_ = xcb_generate_id(c_);
        const int droite = ecran.width() - zone.width(), bas = ecran.height() - zone.height();
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, id_, s->root, int16_t(zone.width()), 0, uint16_t(droite),
                          uint16_t(ecran.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, s->root_visual, 0,
                          nullptr);
        const xcb_atom_t dock = atome(c_, "_NET_WM_WINDOW_TYPE_DOCK");
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, id_, atome(c_, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM,
                            32, 1, &dock);
        const quint32 strut[12] = {
            0, quint32(droite),           0, quint32(bas), 0, 0, 0, quint32(ecran.height() - 1), 0, 0,
            0, quint32(ecran.width() - 1)};
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, id_, atome(c_, "_NET_WM_STRUT_PARTIAL"),
                            XCB_ATOM_CARDINAL, 32, 12, strut);
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, id_, atome(c_, "_NET_WM_STRUT"), XCB_ATOM_CARDINAL, 32,
                            4, strut);
        xcb_map_window(c_, id_);
        xcb_flush(c_);
    }
    ~Dock() { xcb_disconnect(c_); }
    bool Pret() const { return id_ != 0; }

private:
    xcb_connection_t* c_;
    xcb_window_t id_ = 0;
};

class PetitEcranX11 : public EssaiX11 {
protected:
    void SetUp() override {
        EssaiX11::SetUp();
        if (IsSkipped())
            return;
        if (!gestionnaireDeFenetres())
            GTEST_SKIP() << "no window manager on the X server";
        QScreen* ecran = QGuiApplication::primaryScreen();
        dock_.emplace(kZone, enPixels(ecran->geometry(), ecran->devicePixelRatio()).size());
        ASSERT_TRUE(dock_->Pret());
        // In the screen's pixels, whatever the interface's scale.
        MRT_ATTENDRE_EGAL(enPixels(ecran->availableGeometry(), ecran->devicePixelRatio()), kZone);
    }
    void TearDown() override {
        EssaiX11::TearDown();
        if (!dock_)
            return;
        // The whole screen again for the tests that follow.
        dock_.reset();
        QScreen* ecran = QGuiApplication::primaryScreen();
        MRT_ATTENDRE_EGAL(enPixels(ecran->availableGeometry(), ecran->devicePixelRatio()),
                          enPixels(ecran->geometry(), ecran->devicePixelRatio()));
    }

    // At a first start, the main window's frame behind the setup wizard, title bar included, and the wizard's
    // lie inside the available area, as the X server has them.
    void premierDemarrageDansLaZone() {
        QRect principale, assistant;
        QTimer veille;
        QObject::connect(&veille, &QTimer::timeout, [&] {
            auto* w = qobject_cast<WPrefs_Assistant*>(QApplication::activeModalWidget());
            if (!w || !w->isVisible() || !app_ || !app_->Fenetre())
                return;
            veille.stop();
            Window1& f = *app_->Fenetre();
            ASSERT_TRUE(f.windowHandle() && w->windowHandle());
            // Once the window manager has framed both, and the program has seen the frames it drew.
            (void)QTest::qWaitFor(
                [&] {
                    principale = cadreSelonLeServeur(*f.windowHandle());
                    assistant = cadreSelonLeServeur(*w->windowHandle());
                    return principale.height() >
                               enPixels(f.windowHandle()->geometry(), f.windowHandle()->devicePixelRatio())
                                   .height() &&
                           assistant.height() >
                               enPixels(w->windowHandle()->geometry(), w->windowHandle()->devicePixelRatio())
                                   .height() &&
                           kZone.contains(principale) && kZone.contains(assistant);
                },
                attente::Delai(0));
            w->reject();
        });
        veille.start(20);
        ASSERT_NO_FATAL_FAILURE(demarrer());
        EXPECT_TRUE(kZone.contains(principale)) << principale.x() << "," << principale.y() << " "
                                                << principale.width() << "x" << principale.height();
        EXPECT_TRUE(kZone.contains(assistant))
            << assistant.x() << "," << assistant.y() << " " << assistant.width() << "x" << assistant.height();
    }

    App::Options options() override {
        App::Options o = EssaiX11::options();
        o.zoneDisponible = [] { return QGuiApplication::primaryScreen()->availableGeometry(); };
        return o;
    }

    std::optional<Dock> dock_;
};

} // namespace

// Behind the setup wizard of a first start, the main window's frame, title bar included, lies inside the
// available area, and so does the wizard's.
TEST_F(PetitEcranX11, AuPremierDemarrageLaBarreDeTitreEstDansLaZone) {
    premierDemarrageDansLaZone();
}

namespace {

// The same at a 13-point font from the desktop's theme (qt6ct), at which the forms grow by 1.3 while the
// screen keeps its own pixels. CTest starts it with that theme.
class PetitEcranX11EnGrand : public PetitEcranX11 {
protected:
    void SetUp() override {
        ASSERT_EQ(themebureau::Courant(), (themebureau::Theme{QStringLiteral("qt6ct"), 13}))
            << "run through CTest, which sets MRT_THEME_BUREAU=qt6ct:13";
        const QString cause = themebureau::PoliceNonRecue();
        ASSERT_TRUE(cause.isEmpty()) << cause.toStdString();
        PetitEcranX11::SetUp();
    }
};

} // namespace

TEST_F(PetitEcranX11EnGrand, AuPremierDemarrageLaBarreDeTitreEstDansLaZone) {
    premierDemarrageDansLaZone();
    EXPECT_NEAR(EchelleFormulaires::Facteur(), 1.3, 1e-3);
    EXPECT_DOUBLE_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), 1);
}
