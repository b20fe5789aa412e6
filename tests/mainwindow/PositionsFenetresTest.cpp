/*
 * Checks the steps that turn saved numbers into a window on a screen. Verifier drops or replaces
 * values that cannot be right, ZoneDe picks the area the window covers most, and
 * PlacerFenetrePrincipale fits the window into that area and writes a corrected place back into
 * the structure. A width of 0 means that no place is kept and leads to a centred window. Most
 * tests are tables of cases, with SCOPED_TRACE naming the one that fails.
 */
#include "mainwindow/PositionsFenetres.h"

#include <functional>
#include <gtest/gtest.h>

namespace {
const QRect kEcran(0, 25, 1440, 875);
}

TEST(PlacementFenetre, SansPositionLaFenetreEstCentree) {
    PositionsFenetres p;
    p.top = 40; // other saved values do not matter when the width is 0
    // Half the free room on each side: (1440 - 1100) / 2 = 170 and (875 - 700) / 2 = 87. The
    // area's top of 25 is not added, since centring starts from the screen's origin, (0, 0) here.
    const QRect r = PlacerFenetrePrincipale(p, QSize(1100, 700), kEcran);
    EXPECT_EQ(r, QRect(170, 87, 1100, 700));
    EXPECT_EQ(p.width, 0);
    // A screen smaller than the window: the window fits in it, not off its edges.
    const QRect petit(0, 25, 1024, 615);
    // Cut to 1024 x 615, the window centres at (0, 0) and is then brought down to the area's top,
    // 25. In the next check only the height is cut, and (1024 - 1000) / 2 = 12.
    EXPECT_EQ(PlacerFenetrePrincipale(p, QSize(1100, 725), petit), QRect(0, 25, 1024, 615));
    EXPECT_EQ(PlacerFenetrePrincipale(p, QSize(1000, 725), petit), QRect(12, 25, 1000, 615));
    EXPECT_EQ(p.width, 0);
    // A main screen right of another: centred on it, from its own origin.
    EXPECT_EQ(PlacerFenetrePrincipale(p, QSize(1100, 700), kEcran.translated(1920, 0), {}, {1920, 0}),
              QRect(1920 + 170, 87, 1100, 700));
}

TEST(PlacementFenetre, CorrectionsDansLaZoneDisponible) {
    struct Cas {
        const char* nom;
        QRect sauve;
        QRect attendu;
    };
    // A window that overruns the right or the bottom goes back to the area's opposite edge, not
    // just as far as needed: 300 + 1200 = 1500 passes 1440, and left becomes 0 rather than 240;
    // 250 + 700 = 950 passes 900, and top becomes 25 rather than 200. Touching the limit is
    // allowed: 200 + 700 = 900 stays.
    const Cas cas[] = {
        {"fits", QRect(100, 100, 1200, 700), QRect(100, 100, 1200, 700)},
        {"above the available top", QRect(100, 0, 1200, 700), QRect(100, 25, 1200, 700)},
        {"too wide", QRect(100, 100, 1500, 700), QRect(0, 100, 1440, 700)},
        {"too tall", QRect(100, 100, 1200, 900), QRect(100, 25, 1200, 875)},
        {"fits in width but runs past the right", QRect(300, 100, 1200, 700), QRect(0, 100, 1200, 700)},
        {"runs past the bottom", QRect(100, 250, 1200, 700), QRect(100, 25, 1200, 700)},
        {"ends at the bottom", QRect(100, 200, 1200, 700), QRect(100, 200, 1200, 700)},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        PositionsFenetres p;
        p.left = c.sauve.left();
        p.top = c.sauve.top();
        p.width = c.sauve.width();
        p.height = c.sauve.height();
        EXPECT_EQ(PlacerFenetrePrincipale(p, QSize(1100, 700), kEcran), c.attendu);
        // The correction must reach p as well as the returned rectangle.
        EXPECT_EQ(p.left, c.attendu.left());
        EXPECT_EQ(p.width, c.attendu.width());
    }
}

// With the frame the window system draws around it, the frame, title bar included, is what lies inside the
// available area: on a screen smaller than the window as on a larger one.
TEST(PlacementFenetre, LeCadreTientDansLaZoneDisponible) {
    // Left, top, right, bottom: the frame takes 2 pixels of width and 23 of height, so a 1024 x
    // 600 area leaves 1022 x 577 for the window, from (1, 22).
    const QMargins cadre(1, 22, 1, 1);
    struct Cas {
        const char* nom;
        QRect sauve; // none: a first start
        QSize taille;
        QRect zone, attendu;
    };
    // Centring counts the frame: on 1600 x 1000 the framed window is 1102 x 748, its corner falls
    // at (249, 126) and the window itself at (250, 148). Under the panel the height is cut to 695
    // - 23 = 672 and the top is held at 25 + 22 = 47.
    const Cas cas[] = {
        {"first start, smaller screen", {}, {1100, 725}, {0, 0, 1024, 600}, {1, 22, 1022, 577}},
        {"first start, panel above", {}, {1100, 725}, {0, 25, 1280, 695}, {90, 47, 1100, 672}},
        {"first start, larger screen", {}, {1100, 725}, {0, 0, 1600, 1000}, {250, 148, 1100, 725}},
        {"saved at the top", {100, 0, 1000, 600}, {1100, 725}, {0, 0, 1280, 720}, {100, 22, 1000, 600}},
        {"saved larger than the screen",
         {0, 0, 1100, 725},
         {1100, 725},
         {0, 0, 1024, 600},
         {1, 22, 1022, 577}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        PositionsFenetres p;
        p.left = c.sauve.left();
        p.top = c.sauve.top();
        p.width = c.sauve.isValid() ? c.sauve.width() : 0;
        p.height = c.sauve.isValid() ? c.sauve.height() : 0;
        const QRect r = PlacerFenetrePrincipale(p, c.taille, c.zone, cadre);
        EXPECT_EQ(r, c.attendu);
        // Checks the rule itself, so that a wrong attendu in the table cannot hide a frame that
        // sticks out.
        EXPECT_TRUE(c.zone.contains(r.marginsAdded(cadre)));
    }
}

TEST(PositionsFenetres, VerificationDesValeursLues) {
    struct Cas {
        const char* nom;
        qint64 left, top, width, height;
        qint64 largeurAttendue, leftAttendu;
    };
    // 32000 is the largest width kept, though far wider than the screen: cutting it down is left
    // to the placing. A bad width falls to 0 while left stays 10, whereas a left of 1441, past the
    // area's right edge, clears both.
    const Cas cas[] = {
        {"32000 stays", 10, 10, 32000, 700, 32000, 10},
        {"32001 dropped", 10, 10, 32001, 700, 0, 10},
        {"negative dropped", 10, 10, -5, 700, 0, 10},
        {"left beyond the screen clears all", 1441, 10, 1100, 700, 0, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        PositionsFenetres p;
        p.left = c.left;
        p.top = c.top;
        p.width = c.width;
        p.height = c.height;
        // Past the right edge of the area in each row, so the internet window is dropped whatever
        // becomes of the main one.
        p.internetLeft = 5000;
        p.internetWidth = 600;
        p.Verifier(kEcran);
        EXPECT_EQ(p.width, c.largeurAttendue);
        EXPECT_EQ(p.left, c.leftAttendu);
        EXPECT_EQ(p.internetWidth, 0);
    }
}

// A window left on another screen than the main one opens there again while that screen is there, and on
// the main screen once it is gone.
TEST(PositionsFenetres, UneFenetreLaisseeSurUnAutreEcran) {
    const QRect principal(0, 0, 1920, 1050);
    struct Cas {
        const char* nom;
        QRect autre, sauve, internet;
    };
    // Each sauve lies wholly outside principal, for example from x = 2100 where principal ends at
    // 1919, so nothing of it would show once the other screen is gone.
    const Cas cas[] = {
        {"on the right", {1920, 0, 1280, 1024}, {2100, 100, 1000, 700}, {2200, 50, 600, 400}},
        {"on the left", {-1280, 0, 1280, 1024}, {-1000, 100, 800, 600}, {-900, 50, 600, 400}},
        {"above", {0, -900, 1440, 900}, {100, -800, 1200, 700}, {200, -850, 600, 400}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        for (const bool present : {true, false}) {
            SCOPED_TRACE(present ? "screen there" : "screen gone");
            PositionsFenetres p;
            p.left = c.sauve.left();
            p.top = c.sauve.top();
            p.width = c.sauve.width();
            p.height = c.sauve.height();
            p.internetLeft = c.internet.left();
            p.internetTop = c.internet.top();
            p.internetWidth = c.internet.width();
            p.internetHeight = c.internet.height();
            const QList<QRect> zones = present ? QList<QRect>{principal, c.autre} : QList<QRect>{principal};
            // Verifier has to come first: with the other screen gone it clears the place, and the
            // window is then centred on principal, at (1920 - 1100) / 2 = 410 and (1050 - 700) / 2
            // = 175.
            p.Verifier(zones, PositionsFenetres());
            const QRect zone = p.ZoneDe(zones);
            EXPECT_EQ(zone, present ? c.autre : principal);
            EXPECT_EQ(p.internetWidth, present ? 600 : 0);
            const QRect place = PlacerFenetrePrincipale(p, QSize(1100, 700), zone);
            EXPECT_EQ(place, present ? c.sauve : QRect(410, 175, 1100, 700));
        }
    }
    // Across two screens: the one it covers most.
    PositionsFenetres p;
    // From 1500 to 2500 there are 420 columns on principal and 580 on the other screen. With left
    // at 1000 it is 920 against 80, and principal is chosen.
    p.left = 1500;
    p.top = 100;
    p.width = 1000;
    p.height = 700;
    EXPECT_EQ(p.ZoneDe({principal, {1920, 0, 1280, 1024}}), QRect(1920, 0, 1280, 1024));
    p.left = 1000;
    EXPECT_EQ(p.ZoneDe({principal, {1920, 0, 1280, 1024}}), principal);
}

TEST(PositionsFenetres, ValeursHorsDeRaisonRamenees) {
    // kEcran: 1440 x 875 from (0, 25). The defaults stand for the places the window computed.
    PositionsFenetres defauts;
    // Unlike any splitter value the cases set, so that a fallback shows where it came from.
    // splitterDetail and splitterListe keep their initial 407 and 413.
    defauts.splitterListeH = 300;
    defauts.splitterListeV = 600;
    struct Cas {
        const char* nom;
        std::function<void(PositionsFenetres&)> lu;
        std::function<void(const PositionsFenetres&)> verifier;
    };
    const Cas cas[] = {
        {"valid values stay exactly",
         [](PositionsFenetres& p) {
             p.left = 10, p.top = 30, p.width = 1200, p.height = 760;
             p.splitterListeH = 350, p.splitterListeV = 685, p.splitterDetail = 407, p.splitterListe = 413;
             p.internetLeft = 100, p.internetTop = 40, p.internetWidth = 800, p.internetHeight = 600;
             p.mode = QStringLiteral("Edition");
             // Spaces, a negative number and a trailing star are all accepted, and the text must
             // come out as it went in, not tidied.
             p.colonnes = QStringLiteral("20, 200 ,-90,1*");
         },
         [](const PositionsFenetres& p) {
             EXPECT_EQ(QRect(p.left, p.top, p.width, p.height), QRect(10, 30, 1200, 760));
             EXPECT_EQ(p.splitterListeH, 350);
             EXPECT_EQ(p.splitterListeV, 685);
             EXPECT_EQ(p.splitterDetail, 407);
             EXPECT_EQ(p.splitterListe, 413);
             EXPECT_EQ(QRect(p.internetLeft, p.internetTop, p.internetWidth, p.internetHeight),
                       QRect(100, 40, 800, 600));
             EXPECT_EQ(p.mode, QStringLiteral("Edition"));
             EXPECT_EQ(p.colonnes, QStringLiteral("20, 200 ,-90,1*"));
         }},
        {"splitters beyond the window",
         [](PositionsFenetres& p) {
             p.width = 1200, p.height = 760;
             // The height bounds splitterListeH and the width bounds splitterListeV: 761 passes
             // 760 by one. The value given to splitterListe is the largest a qint64 holds, so
             // adding to it before comparing would overflow.
             p.splitterListeH = 761, p.splitterListeV = 999999999, p.splitterDetail = -5;
             p.splitterListe = 9223372036854775807LL;
         },
         [](const PositionsFenetres& p) {
             EXPECT_EQ(p.splitterListeH, 300);
             EXPECT_EQ(p.splitterListeV, 600);
             EXPECT_EQ(p.splitterDetail, 407);
             EXPECT_EQ(p.splitterListe, 413);
         }},
        {"splitters within the available area when no size is kept",
         [](PositionsFenetres& p) { p.splitterListeH = 875, p.splitterListeV = 1441; },
         [](const PositionsFenetres& p) {
             // With no saved size, the area's own 1440 x 875 is the bound: 875 just fits, 1441 is
             // one too many.
             EXPECT_EQ(p.splitterListeH, 875);
             EXPECT_EQ(p.splitterListeV, 600);
         }},
        {"a window wholly left of or above the area loses its place",
         [](PositionsFenetres& p) {
             // Close to the smallest qint64, so the test for a hidden window must hold at the end
             // of the range. The internet window ends at -700 + 600 = -100, above the area's top.
             p.left = -9000000000000000000LL, p.top = 30, p.width = 1200, p.height = 760;
             p.internetLeft = 10, p.internetTop = -700, p.internetWidth = 800, p.internetHeight = 600;
         },
         [](const PositionsFenetres& p) {
             EXPECT_EQ(QRect(p.left, p.top, p.width, p.height), QRect());
             EXPECT_EQ(p.internetWidth, 0);
             EXPECT_EQ(p.internetTop, 0);
         }},
        {"a window partly off the area keeps it (placing corrects it)",
         [](PositionsFenetres& p) { p.left = -100, p.top = 30, p.width = 1200, p.height = 760; },
         [](const PositionsFenetres& p) { EXPECT_EQ(p.left, -100); }},
        {"internet window of absurd size",
         [](PositionsFenetres& p) {
             p.internetLeft = 10, p.internetTop = 40, p.internetWidth = 999999999, p.internetHeight = 600;
         },
         [](const PositionsFenetres& p) {
             EXPECT_EQ(QRect(p.internetLeft, p.internetTop, p.internetWidth, p.internetHeight), QRect());
         }},
        {"unknown mode and damaged widths",
         [](PositionsFenetres& p) {
             p.mode = QString(100000, u'x');
             p.colonnes = QStringLiteral("20,1e300,99999999");
         },
         [](const PositionsFenetres& p) {
             EXPECT_EQ(p.mode, QStringLiteral("Liste"));
             // One damaged entry does not cost the others: 20 stays, 1e300 becomes 150 and
             // 99999999 is cut to 32000.
             EXPECT_EQ(p.colonnes, QStringLiteral("20,150,32000"));
         }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        PositionsFenetres p;
        c.lu(p);
        p.Verifier(kEcran, defauts);
        c.verifier(p);
        // Checked again, nothing moves: what is written back is what was kept.
        const PositionsFenetres une = p;
        p.Verifier(kEcran, defauts);
        EXPECT_EQ(QRect(p.left, p.top, p.width, p.height), QRect(une.left, une.top, une.width, une.height));
        EXPECT_EQ(p.splitterListeV, une.splitterListeV);
        EXPECT_EQ(p.colonnes, une.colonnes);
    }
}
