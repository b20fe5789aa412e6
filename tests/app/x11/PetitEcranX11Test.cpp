// A first start on a screen whose available area is smaller than the main window's design, on an X server
// under a window manager, which draws the frame and the title bar: a dock along the screen's right and
// bottom edges leaves the program 1024 x 600 of it.
#include "EssaiX11.h"
#include "core/gui/EchelleFormulaires.h"
#include "support/AttenteQt.h"
#include "support/ThemeBureau.h"

#include "app/gui/App.h"
#include "mainwindow/gui/DispositionPrincipale.h"
#include "mainwindow/gui/Window1.h"
#include "setupwizard/gui/WPrefs_Assistant.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

using namespace serveurx;

namespace {

const QRect kZone(0, 0, 1024, 600);

QString texte(const QRect& r) {
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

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
    // The available area the dock leaves.
    virtual QRect zone() const { return kZone; }

    void SetUp() override {
        EssaiX11::SetUp();
        if (IsSkipped())
            return;
        if (!gestionnaireDeFenetres())
            GTEST_SKIP() << "no window manager on the X server";
        QScreen* ecran = QGuiApplication::primaryScreen();
        dock_.emplace(zone(), enPixels(ecran->geometry(), ecran->devicePixelRatio()).size());
        ASSERT_TRUE(dock_->Pret());
        // In the screen's pixels, whatever the interface's scale.
        MRT_ATTENDRE_EGAL(enPixels(ecran->availableGeometry(), ecran->devicePixelRatio()), zone());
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
                           zone().contains(principale) && zone().contains(assistant);
                },
                attente::Delai(0));
            w->reject();
        });
        veille.start(20);
        ASSERT_NO_FATAL_FAILURE(demarrer());
        EXPECT_TRUE(zone().contains(principale)) << principale.x() << "," << principale.y() << " "
                                                 << principale.width() << "x" << principale.height();
        EXPECT_TRUE(zone().contains(assistant))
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

namespace {

// A small screen and a large font from the desktop's theme (qt6ct), as a user who needs larger text has
// them: the main window's design leaves the available area far behind. CTest starts each case with the
// theme's points its name gives.
struct EcranEnGrand {
    QRect zone;
    int points;
};

class PrincipaleEnGrandX11 : public PetitEcranX11, public ::testing::WithParamInterface<EcranEnGrand> {
protected:
    QRect zone() const override { return GetParam().zone; }

    void SetUp() override {
        ASSERT_EQ(themebureau::Courant(), (themebureau::Theme{QStringLiteral("qt6ct"), GetParam().points}))
            << "run through CTest, which sets MRT_THEME_BUREAU=qt6ct:" << GetParam().points;
        const QString cause = themebureau::PoliceNonRecue();
        ASSERT_TRUE(cause.isEmpty()) << cause.toStdString();
        PetitEcranX11::SetUp();
    }

    // Lets the event loop run `n` turns, the calls queued on each turn included.
    static void tours(int n) {
        int restants = n;
        std::function<void()> tour = [&] {
            if (--restants > 0)
                QTimer::singleShot(0, tour);
        };
        QTimer::singleShot(0, tour);
        MRT_ATTENDRE_VRAI(restants == 0);
    }
};

// Its name in CTest's list.
void PrintTo(const EcranEnGrand& cas, std::ostream* os) {
    *os << cas.zone.width() << "x" << cas.zone.height() << " at " << cas.points << " points";
}

std::string nomDuCas(const ::testing::TestParamInfo<EcranEnGrand>& cas) {
    return QStringLiteral("%1x%2_%3pt")
        .arg(cas.param.zone.width())
        .arg(cas.param.zone.height())
        .arg(cas.param.points)
        .toStdString();
}

} // namespace

// The start with a profile: the main window shows, then makes its web view, which replaces its native window
// while it is on screen. The program stays up, the main window's frame lies inside the area and its content
// scrolls, each of its scroll bars reaching the whole of it, instead of being cut.
TEST_P(PrincipaleEnGrandX11, LaFenetrePrincipaleResteOuverteEtSonContenuDefile) {
    ASSERT_NO_FATAL_FAILURE(premierDemarrage());
    ASSERT_NO_FATAL_FAILURE(DemarrerSansRappel());

    Window1& f = *app_->Fenetre();
    ASSERT_TRUE(f.windowHandle());
    // The window manager has framed that window, inside the area.
    MRT_ATTENDRE_VRAI(
        cadreSelonLeServeur(*f.windowHandle()).height() >
            enPixels(f.windowHandle()->geometry(), f.windowHandle()->devicePixelRatio()).height() &&
        zone().contains(cadreSelonLeServeur(*f.windowHandle())));
    // What the replacing queued and the window system answered has run.
    ASSERT_NO_FATAL_FAILURE(tours(20));
    ASSERT_TRUE(f.isVisible());

    const QRect cadre = cadreSelonLeServeur(*f.windowHandle());
    EXPECT_TRUE(zone().contains(cadre)) << texte(cadre).toStdString();
    const QSize minimum = f.minimumSize() + (f.frameGeometry().size() - f.size());
    EXPECT_TRUE(minimum.width() <= zone().width() && minimum.height() <= zone().height())
        << minimum.width() << "x" << minimum.height();
    auto* defilant = qobject_cast<QScrollArea*>(f.centralWidget());
    ASSERT_TRUE(defilant);
    QWidget* contenu = f.Contenu();
    ASSERT_EQ(defilant->widget(), contenu);
    // The scroll area lies inside the window, and its bars reach the whole content.
    const QRect place(defilant->mapTo(&f, QPoint()), defilant->size());
    EXPECT_TRUE(f.rect().contains(place))
        << texte(place).toStdString() << " in " << texte(f.rect()).toStdString();
    const QSize vueContenu = defilant->viewport()->size();
    EXPECT_TRUE(contenu->width() > vueContenu.width() || contenu->height() > vueContenu.height())
        << "the content " << contenu->width() << "x" << contenu->height() << " does not scroll in its view "
        << vueContenu.width() << "x" << vueContenu.height();
    const QScrollBar* h = defilant->horizontalScrollBar();
    const QScrollBar* v = defilant->verticalScrollBar();
    EXPECT_GE(h->maximum(), contenu->width() - vueContenu.width());
    EXPECT_GE(v->maximum(), contenu->height() - vueContenu.height());
    EXPECT_TRUE(contenu->width() <= vueContenu.width() || h->isVisibleTo(&f));
    EXPECT_TRUE(contenu->height() <= vueContenu.height() || v->isVisibleTo(&f));
    // Its controls stay apart, and the detail view lies inside it.
    EXPECT_GE(contenu->width(), contenu->minimumSizeHint().width());
    EXPECT_GE(contenu->height(), contenu->minimumSizeHint().height());
    const QRect detail(f.HTMLViewerDetail()->mapTo(contenu, QPoint()), f.HTMLViewerDetail()->size());
    EXPECT_TRUE(contenu->rect().contains(detail)) << texte(detail).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Ecrans, PrincipaleEnGrandX11,
                         ::testing::Values(EcranEnGrand{QRect(0, 0, 1024, 600), 16},
                                           EcranEnGrand{QRect(0, 0, 1366, 768), 20}),
                         nomDuCas);
