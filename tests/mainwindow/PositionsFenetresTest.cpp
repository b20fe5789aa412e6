#include "mainwindow/PositionsFenetres.h"

#include <gtest/gtest.h>

namespace {
const QRect kEcran(0, 25, 1440, 875);
}

TEST(PlacementFenetre, SansPositionLaFenetreEstCentree) {
    PositionsFenetres p;
    p.top = 40; // other saved values do not matter when the width is 0
    const QRect r = PlacerFenetrePrincipale(p, QSize(1100, 700), kEcran);
    EXPECT_EQ(r, QRect(170, 87, 1100, 700));
    EXPECT_EQ(p.width, 0);
}

TEST(PlacementFenetre, CorrectionsDansLaZoneDisponible) {
    struct Cas {
        const char* nom;
        QRect sauve;
        QRect attendu;
    };
    const Cas cas[] = {
        {"fits", QRect(100, 100, 1200, 700), QRect(100, 100, 1200, 700)},
        {"above the available top", QRect(100, 0, 1200, 700), QRect(100, 25, 1200, 700)},
        {"too wide", QRect(100, 100, 1500, 700), QRect(0, 100, 1440, 700)},
        {"too tall", QRect(100, 100, 1200, 900), QRect(100, 25, 1200, 875)},
        {"fits in width but runs past the right", QRect(300, 100, 1200, 700), QRect(0, 100, 1200, 700)},
        {"runs past the bottom", QRect(100, 200, 1200, 700), QRect(100, 25, 1200, 700)},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        PositionsFenetres p;
        p.left = c.sauve.left();
        p.top = c.sauve.top();
        p.width = c.sauve.width();
        p.height = c.sauve.height();
        EXPECT_EQ(PlacerFenetrePrincipale(p, QSize(1100, 700), kEcran), c.attendu);
        EXPECT_EQ(p.left, c.attendu.left());
        EXPECT_EQ(p.width, c.attendu.width());
    }
}

TEST(PositionsFenetres, VerificationDesValeursLues) {
    struct Cas {
        const char* nom;
        qint64 left, top, width, height;
        qint64 largeurAttendue, leftAttendu;
    };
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
        p.internetLeft = 5000;
        p.internetWidth = 600;
        p.Verifier(kEcran);
        EXPECT_EQ(p.width, c.largeurAttendue);
        EXPECT_EQ(p.left, c.leftAttendu);
        EXPECT_EQ(p.internetWidth, 0);
    }
}
