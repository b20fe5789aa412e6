/*
 * Checks the pane layout as plain arithmetic on rectangles, without creating a window or widget.
 * The orientation tests give Disposer a fresh set of the form's panes and the same window
 * measures, then compare the rectangles, bar visibility and anchors it returns. The others check
 * the default bar positions and how anchors turn a change of window size into a move or a stretch.
 */
#include "mainwindow/DispositionPanneaux.h"

#include <gtest/gtest.h>

namespace {

// The form's geometry (window 1100 x 700).
Panneaux formulaire() {
    Panneaux p;
    p.zone = QRect(280, 52, 545, 24);
    p.liste = QRect(280, 83, 820, 334);
    p.barreV = QRect(824, 251, 10, 232);
    p.barreH = QRect(335, 373, 420, 10);
    p.detail = QRect(280, 423, 820, 252);
    p.verrousZone = {true, true, false, false};
    p.verrousListe = {true, true, true, true};
    p.verrousDetail = {true, true, true, true};
    return p;
}

// Width, height, source list width, search zone height, status bar height and its top: 700 - 25 =
// 675.
const MesuresFenetre kForme{1100, 700, 280, 24, 25, 675};

} // namespace

TEST(DispositionPanneaux, HorizontalAvecLesMesuresDuFormulaire) {
    const Panneaux p = DispositionPanneaux::Disposer(QStringLiteral("Horizontal"), formulaire(), kForme);
    // The panes stack without a gap: 59 + 278 = 337 for the bar, + 10 = 347 for the detail view, +
    // 328 = 675 at the status bar.
    EXPECT_EQ(p.liste, QRect(280, 59, 820, 278));
    EXPECT_EQ(p.zone, QRect(280, 35, 820, 24));
    EXPECT_EQ(p.barreH, QRect(280, 337, 820, 10));
    EXPECT_EQ(p.detail, QRect(282, 347, 820, 328));
    EXPECT_TRUE(p.barreHVisible);
    EXPECT_FALSE(p.barreVVisible);
    EXPECT_TRUE(p.verrousListe.droite);
    // The form holds the list on all four sides; still held at the bottom, it would stretch over
    // the bar as the window grows.
    EXPECT_FALSE(p.verrousListe.bas);
    EXPECT_TRUE(p.verrousZone.droite);
    EXPECT_FALSE(p.verrousDetail.haut);
    EXPECT_TRUE(p.verrousDetail.bas);
}

TEST(DispositionPanneaux, VerticalPourToutAutreTexte) {
    for (const QString& o : {QStringLiteral("Vertical"), QString(), QStringLiteral("diagonal")}) {
        SCOPED_TRACE(o.toStdString());
        EXPECT_EQ(DispositionPanneaux::NormaliserOrientation(o), QStringLiteral("Vertical"));
        const Panneaux p = DispositionPanneaux::Disposer(o, formulaire(), kForme);
        // The 1100 - 280 - 10 = 810 pixels beside the sources are halved, 405 each for list and
        // detail.
        EXPECT_EQ(p.liste, QRect(280, 59, 405, 616));
        EXPECT_EQ(p.zone, QRect(280, 35, 405, 24));
        EXPECT_EQ(p.barreV, QRect(685, 35, 10, 616));
        EXPECT_EQ(p.detail, QRect(695, 35, 405, 640));
        EXPECT_FALSE(p.barreHVisible);
        EXPECT_TRUE(p.barreVVisible);
        EXPECT_FALSE(p.verrousListe.droite);
        EXPECT_TRUE(p.verrousListe.bas);
        EXPECT_FALSE(p.verrousZone.droite);
        EXPECT_TRUE(p.verrousDetail.haut);
    }
}

TEST(DispositionPanneaux, PositionsParDefautDesBarres) {
    // 35 + (700 - 25 - 35 - 10) / 2 = 350.
    EXPECT_EQ(DispositionPanneaux::DefautBarreH(700, 25), 350);
    EXPECT_EQ(DispositionPanneaux::DefautBarreV(1100, 280), 685);
    // An odd difference loses its half.
    EXPECT_EQ(DispositionPanneaux::DefautBarreH(701, 25), 350);
    EXPECT_EQ(DispositionPanneaux::DefautBarreV(1101, 280), 685);
    // The form at a factor of 1.6: its top of the panes and its bar's thickness grow with it.
    EXPECT_EQ(DispositionPanneaux::DefautBarreH(1120, 40, 56, 16), 560);
    // 448 + (1760 - 448 - 16) / 2 = 1096.
    EXPECT_EQ(DispositionPanneaux::DefautBarreV(1760, 448, 16), 1096);
}

TEST(Ancrage, VerrousDeplacentOuEtirent) {
    const QRect r(10, 20, 100, 50);
    const QSize avant(1100, 700), apres(1200, 760);
    // Anchors read left, top, right, bottom. The window grows by 100 x 60: holding only the far
    // side moves the control, holding both opposite sides stretches it.
    EXPECT_EQ(AppliquerVerrous(r, {true, true, false, false}, avant, apres), r);
    EXPECT_EQ(AppliquerVerrous(r, {false, true, true, false}, avant, apres), QRect(110, 20, 100, 50));
    EXPECT_EQ(AppliquerVerrous(r, {true, true, true, true}, avant, apres), QRect(10, 20, 200, 110));
    EXPECT_EQ(AppliquerVerrous(r, {true, false, false, true}, avant, apres), QRect(10, 80, 100, 50));
}
