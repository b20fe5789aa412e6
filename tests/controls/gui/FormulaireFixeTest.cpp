#include "controls/gui/FormulaireFixe.h"
#include "support/PoliceAppliquee.h"

#include "controls/gui/AjustementTexte.h"
#include "core/gui/EchelleFormulaires.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <array>
#include <gtest/gtest.h>

namespace {

QRect dansLaFenetre(const QWidget* controle, const QWidget* fenetre) {
    return QRect(controle->mapTo(fenetre, QPoint()), controle->size());
}

// The window shown, its layouts done.
void disposer(QWidget& fenetre) {
    fenetre.show();
    for (int i = 0; i < 3; ++i)
        QCoreApplication::sendPostedEvents();
}

} // namespace

// Places are given in the window's coordinates whatever the parent: a group inside a group, and the
// page of a tab panel, whose tabs stay a Tab stop.
TEST(FormulaireFixe, PlacesInTheWindowsCoordinatesThroughEveryParent) {
    QWidget fenetre;
    FormulaireFixe f(&fenetre);
    f.Dimensionner(QSize(600, 400));
    auto* groupe = f.Ajouter(new QGroupBox(&fenetre), QStringLiteral("Groupe"), {20, 30, 400, 200});
    auto* interieur = f.Ajouter(new QGroupBox(groupe), {40, 60, 300, 120});
    auto* champ = f.Ajouter(new QLineEdit(interieur), QStringLiteral("Champ"), {100, 90, 150, 22});
    EXPECT_EQ(dansLaFenetre(champ, f.Corps()), QRect(100, 90, 150, 22));
    EXPECT_EQ(champ->geometry(), QRect(60, 30, 150, 22));

    auto* onglets = f.Ajouter(new QTabWidget(&fenetre), {20, 240, 500, 140});
    auto* page = new QWidget;
    onglets->addTab(page, QStringLiteral("Page"));
    auto* bouton = f.Bouton(page, QStringLiteral("Bouton"), QStringLiteral("OK"), {60, 300, 80, 20});
    fenetre.show();
    EXPECT_EQ(fenetre.size(), QSize(600, 400));
    EXPECT_TRUE(QTest::qWaitFor([&] { return dansLaFenetre(bouton, &fenetre) == QRect(60, 300, 80, 20); }));
    EXPECT_EQ(f.Place(bouton), QRect(60, 300, 80, 20));
    EXPECT_NE(onglets->tabBar()->focusPolicy(), Qt::NoFocus);
}

// A hidden tab's controls take their places at the font the window has when the tab is shown, with no code
// of the window.
TEST(FormulaireFixe, AHiddenTabShownAfterAFontChangeTakesItsPlacesAtThatFont) {
    testsupport::PoliceAppliquee police(13);
    {
        QWidget fenetre;
        FormulaireFixe f(&fenetre);
        f.Dimensionner(QSize(600, 400));
        auto* onglets = f.Ajouter(new QTabWidget(&fenetre), {20, 40, 500, 300});
        const std::array pages{new QWidget, new QWidget};
        onglets->addTab(pages[0], QStringLiteral("Un"));
        onglets->addTab(pages[1], QStringLiteral("Deux"));
        auto* champ = f.Ajouter(new QLineEdit(pages[1]), {100, 120, 150, 22});
        fenetre.show();
        police.Changer(16);
        EXPECT_TRUE(QTest::qWaitFor([&fenetre] { return fenetre.size() == QSize(960, 640); }));
        onglets->setCurrentIndex(1);
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return dansLaFenetre(champ, &fenetre) == QRect(160, 192, 240, 35); }));
    }
}

// Controls are found by name and class, and listed in creation order.
TEST(FormulaireFixe, NamedControlsByClassInCreationOrder) {
    QWidget fenetre;
    FormulaireFixe f(&fenetre);
    f.CaseACocher(&fenetre, QStringLiteral("CBVu"), QStringLiteral("Seen"), true, {10, 10, 100, 20});
    f.Etiquette(&fenetre, {}, QStringLiteral("Sans nom"), {10, 40, 100, 20});
    f.Menu(&fenetre, QStringLiteral("PMNote"), {QStringLiteral("1"), QStringLiteral("2")}, {10, 70, 100, 20});
    EXPECT_EQ(f.Noms(), QStringList({QStringLiteral("CBVu"), QStringLiteral("PMNote")}));
    ASSERT_TRUE(f.Controle<QCheckBox>(QStringLiteral("CBVu")));
    EXPECT_TRUE(f.Controle<QCheckBox>(QStringLiteral("CBVu"))->isChecked());
    EXPECT_EQ(f.Controle<QLabel>(QStringLiteral("CBVu")), nullptr);
    EXPECT_EQ(f.Controle(QStringLiteral("Absent")), nullptr);
}

// A caption too long for its place grows toward its free side up to the next control, then its letters
// shrink; a word-wrapped label and a push button are left alone.
TEST(FormulaireFixe, CaptionsTakeTheRoomTheirTextNeeds) {
    QWidget fenetre;
    FormulaireFixe f(&fenetre);
    f.Dimensionner(QSize(600, 200));
    const QString longue = QStringLiteral("A caption much longer than the place its form gives it");
    auto* gauche = f.Etiquette(&fenetre, {}, longue, {10, 10, 60, 20});
    auto* voisin = f.Ajouter(new QLineEdit(&fenetre), {200, 10, 100, 22});
    auto* droite = f.Etiquette(&fenetre, {}, longue, {400, 50, 150, 20}, Qt::AlignRight);
    auto* seule = f.CaseACocher(&fenetre, {}, longue, false, {10, 90, 100, 20});
    auto* enveloppee = f.Etiquette(&fenetre, {}, longue, {10, 130, 60, 40});
    enveloppee->setWordWrap(true);
    auto* bouton = f.Bouton(&fenetre, {}, longue, {300, 130, 60, 20});
    f.AjusterLegendes();
    disposer(fenetre);

    EXPECT_EQ(gauche->x(), 10);
    EXPECT_EQ(gauche->geometry().right(), voisin->x() - 5); // stops short of its neighbour
    EXPECT_LT(gauche->font().pointSizeF(), QApplication::font().pointSizeF());
    // What the fitting shrank says what it had, for the font checks to tell; what fits says nothing.
    EXPECT_DOUBLE_EQ(gauche->property(kTailleAvantAjustement).toReal(), QApplication::font().pointSizeF());
    EXPECT_FALSE(droite->property(kTailleAvantAjustement).isValid());
    EXPECT_EQ(droite->geometry().right(), 549); // grows to the left, its right edge stays
    EXPECT_LE(droite->sizeHint().width(), droite->width());
    EXPECT_LE(seule->sizeHint().width(), seule->width());
    EXPECT_EQ(enveloppee->geometry(), QRect(10, 130, 60, 40));
    EXPECT_EQ(bouton->geometry(), QRect(300, 130, 60, 20));
}

// A caption placed over a group drawn around it, both in one container, grows only up to the group's frame,
// on either side, then its letters shrink; a caption outside the group is not held by it.
TEST(FormulaireFixe, ACaptionOverAGroupStaysInsideItsFrame) {
    QWidget fenetre;
    FormulaireFixe f(&fenetre);
    f.Dimensionner(QSize(700, 200));
    const QString longue = QStringLiteral("A caption much longer than the place its form gives it");
    auto* groupe = f.Ajouter(new QGroupBox(QStringLiteral("Sizes"), &fenetre), {250, 10, 300, 120});
    auto* droite = f.Etiquette(&fenetre, {}, longue, {270, 40, 120, 20}, Qt::AlignRight);
    auto* gauche = f.Etiquette(&fenetre, {}, longue, {420, 70, 100, 20});
    auto* dehors = f.Etiquette(&fenetre, {}, longue, {150, 150, 80, 20}, Qt::AlignRight);
    f.AjusterLegendes();
    disposer(fenetre);

    EXPECT_GT(droite->x(), groupe->x());
    EXPECT_EQ(droite->geometry().right(), 389);
    EXPECT_LT(droite->font().pointSizeF(), QApplication::font().pointSizeF());
    EXPECT_EQ(gauche->x(), 420);
    EXPECT_LT(gauche->geometry().right(), groupe->geometry().right());
    EXPECT_LT(dehors->x(), 150 - 80); // the group stands above it, not around it
}

// A caption whose text fits its place, but whose place overlaps the next caption on its line, pushes that
// caption a space past its letters; a field there stays where it is, a slider gives the letters room.
TEST(FormulaireFixe, ACaptionRunningIntoTheNextPushesItASpaceAway) {
    QWidget fenetre;
    FormulaireFixe f(&fenetre);
    f.Dimensionner(QSize(400, 100));
    const QString texte = QStringLiteral("Text colour");
    const QFontMetrics fm(fenetre.font());
    const int lettres = fm.horizontalAdvance(texte);
    const int espace = fm.horizontalAdvance(u' ');
    auto* premiere = f.Etiquette(&fenetre, {}, texte, {10, 10, lettres + 4, 20});
    auto* seconde = f.Etiquette(&fenetre, {}, QStringLiteral("Back"), {10 + lettres - 6, 10, 60, 20});
    auto* troisieme = f.Etiquette(&fenetre, {}, QStringLiteral("Front"), {10 + lettres + 60, 10, 60, 20});
    auto* legende = f.Etiquette(&fenetre, {}, texte, {10, 50, lettres + 4, 20});
    auto* champ = f.Ajouter(new QLineEdit(&fenetre), {10 + lettres - 6, 50, 100, 22});
    f.Etiquette(&fenetre, {}, texte, {10, 80, lettres + 4, 20});
    auto* curseur = f.Ajouter(new QSlider(Qt::Horizontal, &fenetre), {10 + lettres - 6, 80, 100, 22});
    f.AjusterLegendes();
    disposer(fenetre);

    EXPECT_EQ(premiere->geometry(), QRect(10, 10, lettres + 4, 20));
    EXPECT_EQ(premiere->font(), fenetre.font());
    EXPECT_EQ(seconde->geometry(), QRect(10 + lettres + espace, 10, 60, 20));
    EXPECT_EQ(troisieme->geometry(), QRect(10 + lettres + 60, 10, 60, 20)); // already clear
    EXPECT_EQ(legende->geometry(), QRect(10, 50, lettres + 4, 20));
    EXPECT_EQ(champ->geometry(), QRect(10 + lettres - 6, 50, 100, 22));
    EXPECT_EQ(curseur->geometry(), QRect(10 + lettres + 4, 80, 90, 22)); // its right edge stays
}

// A menu is fitted only when asked for, once its items are in: it grows toward its free side, up to the
// next control, for its widest item.
TEST(FormulaireFixe, AMenuAskedForTakesTheRoomOfItsWidestItem) {
    QWidget fenetre;
    FormulaireFixe f(&fenetre);
    f.Dimensionner(QSize(600, 100));
    auto* menu =
        f.Menu(&fenetre, {}, {QStringLiteral("8"), QStringLiteral("(Same as the cover)")}, {10, 10, 50, 20});
    auto* voisin = f.Ajouter(new QLineEdit(&fenetre), {400, 10, 100, 22});
    f.AjusterLegendes();
    disposer(fenetre);
    EXPECT_EQ(menu->geometry(), QRect(10, 10, 50, 20));
    DonnerPlaceAuTexte(menu);
    disposer(fenetre);
    EXPECT_EQ(menu->x(), 10);
    EXPECT_LE(menu->sizeHint().width(), menu->width());
    EXPECT_LT(menu->geometry().right(), voisin->x());
}

// At a larger application font the form grows by its size against the design's, places and size alike;
// when the font changes again, as a platform theme hands its new one, Qt lays the form out anew and the
// captions take the new font.
TEST(FormulaireFixe, GrowsWithTheApplicationsFontAndFollowsItsChange) {
    testsupport::PoliceAppliquee police(13);
    {
        QWidget fenetre;
        FormulaireFixe f(&fenetre);
        f.Dimensionner(QSize(600, 400));
        auto* onglets = f.Ajouter(new QTabWidget(&fenetre), {20, 40, 500, 300});
        auto* page = new QWidget;
        onglets->addTab(page, QStringLiteral("Un"));
        auto* champ = f.Ajouter(new QLineEdit(page), {100, 120, 150, 22});
        auto* direct = f.Ajouter(new QLineEdit(&fenetre), {300, 10, 100, 22});
        auto* legende =
            f.Etiquette(&fenetre, QStringLiteral("STLegende"), QStringLiteral("Title:"), {10, 10, 60, 20});
        EXPECT_EQ(fenetre.size(), QSize(780, 520));
        EXPECT_EQ(legende->geometry(), QRect(13, 13, 78, 26));
        fenetre.show();
        f.AjusterLegendes();
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return dansLaFenetre(champ, &fenetre) == QRect(130, 156, 195, 29); }));

        police.Changer(16);
        EXPECT_TRUE(QTest::qWaitFor([&fenetre] { return fenetre.size() == QSize(960, 640); }));
        EXPECT_TRUE(QTest::qWaitFor([&] { return direct->geometry() == QRect(480, 16, 160, 35); }));
        EXPECT_EQ(legende->geometry().topLeft(), QPoint(16, 16));
        EXPECT_GE(legende->width(), 96);
        EXPECT_DOUBLE_EQ(legende->font().pointSizeF(), 16);
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return dansLaFenetre(champ, &fenetre) == QRect(160, 192, 240, 35); }));
    }
}

// A control the window's code moves through the form is there at once and keeps that place at another font;
// the controls of a group widened through the form stay where they stood in it.
TEST(FormulaireFixe, AControlMovedThroughTheFormKeepsItsPlaceAtANewFont) {
    testsupport::PoliceAppliquee police(10);
    {
        QWidget fenetre;
        FormulaireFixe f(&fenetre);
        f.Dimensionner(QSize(600, 400));
        auto* champ = f.Ajouter(new QLineEdit(&fenetre), {20, 20, 100, 22});
        auto* groupe = f.Ajouter(new QGroupBox(&fenetre), {20, 100, 200, 100});
        auto* droite = f.Ajouter(new QLineEdit(groupe), {170, 120, 40, 22});
        disposer(fenetre);
        f.Deplacer(champ, {40, 60, 120, 22});
        f.Deplacer(groupe, {20, 100, 300, 100});
        EXPECT_EQ(dansLaFenetre(champ, &fenetre), QRect(40, 60, 120, 22));
        EXPECT_EQ(dansLaFenetre(groupe, &fenetre), QRect(20, 100, 300, 100));
        EXPECT_EQ(droite->geometry(), QRect(150, 20, 40, 22));

        police.Changer(13);
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return dansLaFenetre(champ, &fenetre) == QRect(52, 78, 156, 29); }));
        EXPECT_TRUE(QTest::qWaitFor([&] { return droite->geometry() == QRect(195, 26, 52, 29); }));
    }
}

namespace {

// Counts the layout requests a widget is sent.
class CompteDemandes : public QObject {
public:
    int n = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::LayoutRequest)
            ++n;
        return false;
    }
};

} // namespace

// A caption shrunk to fit is fitted again from its whole font at each font: it keeps its letters at a new
// font as long as they fit, takes them whole when they fit again, and its font, given once, sets off no
// further pass.
TEST(FormulaireFixe, AShrunkCaptionFollowsTheFontWithNoEndlessPasses) {
    testsupport::PoliceAppliquee police(13);
    {
        QWidget fenetre;
        FormulaireFixe f(&fenetre);
        f.Dimensionner(QSize(400, 100));
        const QString texte = QStringLiteral("A caption rather longer than its place");
        auto* legende = f.Etiquette(&fenetre, {}, texte, {10, 10, 150, 20});
        f.Ajouter(new QLineEdit(&fenetre), {170, 10, 100, 22});
        fenetre.show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return legende->font().pointSizeF() < 13; }));
        police.Changer(16);
        EXPECT_TRUE(QTest::qWaitFor([&] { return fenetre.size() == QSize(640, 160); }));
        // It grows up to the field after it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return legende->width() == AEchelle(170) - 4 - AEchelle(10); }));
        EXPECT_LT(legende->font().pointSizeF(), 16);
        EXPECT_GE(legende->font().pointSizeF(), 12);
        EXPECT_DOUBLE_EQ(legende->property(kTailleAvantAjustement).toReal(), 16);
        CompteDemandes compte;
        legende->parentWidget()->installEventFilter(&compte);
        QTest::qWait(20);
        compte.n = 0;
        QTest::qWait(50);
        EXPECT_EQ(compte.n, 0);
        // A text that fits takes its whole font back, which follows the application's again.
        legende->setText(QStringLiteral("Short"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return legende->font().pointSizeF() == 16; }));
        EXPECT_FALSE(legende->property(kTailleAvantAjustement).isValid());
        police.Changer(13);
        EXPECT_TRUE(QTest::qWaitFor([&] { return legende->font().pointSizeF() == 13; }));
    }
}

// Held below its design size (a small screen), the form keeps its foot in view along the bottom edge, its
// right-hand buttons along the right edge, and its body scrolls above it; given its room back, it is as
// drawn.
TEST(FormulaireFixe, HeldBelowItsSizeTheBodyScrollsAboveTheFoot) {
    QWidget fenetre;
    FormulaireFixe f(&fenetre);
    f.Dimensionner(QSize(400, 300));
    auto* haut = f.Ajouter(new QLineEdit(&fenetre), QStringLiteral("Haut"), {10, 10, 380, 22});
    auto* bas = f.Ajouter(new QLineEdit(&fenetre), QStringLiteral("Bas"), {10, 230, 380, 22});
    auto* aide = f.Bouton(&fenetre, QStringLiteral("PBAide"), QStringLiteral("Help"), {10, 265, 80, 24});
    auto* ok = f.Bouton(&fenetre, QStringLiteral("PBOK"), QStringLiteral("OK"), {300, 265, 80, 24});
    f.DeclarerPied({aide, ok});
    EXPECT_EQ(ok->parentWidget(), &fenetre);
    EXPECT_EQ(haut->parentWidget(), f.Corps());
    auto* racine = DispositionFormulaire::Racine(fenetre);
    ASSERT_TRUE(racine);
    racine->Plafonner(QSize(300, 200));
    fenetre.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return fenetre.size() == QSize(300, 200); }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return ok->geometry() == QRect(200, 165, 80, 24); }));
    EXPECT_EQ(aide->geometry(), QRect(10, 165, 80, 24));
    auto* zone = fenetre.findChild<QScrollArea*>(QStringLiteral("ZoneDefilante"));
    ASSERT_TRUE(zone);
    EXPECT_EQ(zone->geometry(), QRect(0, 0, 300, 165));
    EXPECT_TRUE(QTest::qWaitFor([&] { return zone->verticalScrollBar()->isVisible(); }));
    EXPECT_EQ(zone->focusPolicy(), Qt::NoFocus);
    // Tab still goes through body and foot in the order they were made.
    EXPECT_EQ(haut->nextInFocusChain(), bas);
    racine->Plafonner(QSize());
    EXPECT_TRUE(QTest::qWaitFor([&] { return fenetre.size() == QSize(400, 300); }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return ok->geometry() == QRect(300, 265, 80, 24); }));
    EXPECT_EQ(zone->geometry(), QRect(0, 0, 400, 300));
    EXPECT_EQ(dansLaFenetre(bas, &fenetre), QRect(10, 230, 380, 22));
}

// A window whose own code gives it another size (another page) gives the form its new design size: the foot
// follows the bottom edge, at this font and at the next.
TEST(FormulaireFixe, AnotherDesignSizeMovesTheFootWithNoCodeOfTheWindow) {
    testsupport::PoliceAppliquee police(13);
    {
        QWidget fenetre;
        FormulaireFixe f(&fenetre);
        f.Dimensionner(QSize(400, 300));
        auto* bouton = f.Bouton(&fenetre, QStringLiteral("PBOK"), QStringLiteral("OK"), {300, 260, 80, 20});
        f.DeclarerPied({bouton});
        f.Dimensionner(QSize(400, 340));
        fenetre.show();
        EXPECT_EQ(fenetre.size(), QSize(520, 442));
        EXPECT_TRUE(QTest::qWaitFor([&] { return bouton->geometry() == QRect(390, 390, 104, 26); }));
        police.Changer(16);
        EXPECT_TRUE(QTest::qWaitFor([&fenetre] { return fenetre.size() == QSize(640, 544); }));
        EXPECT_TRUE(QTest::qWaitFor([&] { return bouton->geometry() == QRect(480, 480, 128, 32); }));
    }
}

// Controls anchored in a resizable form keep their locked sides at their distance to their container's, in
// the body and in a page of a stack, at the design's font and at a new one; an unanchored one stays where it
// is.
TEST(FormulaireFixe, AnchoredControlsFollowTheirContainersEdgesAsTheWindowIsResized) {
    testsupport::PoliceAppliquee police(10);
    {
        QWidget fenetre;
        FormulaireFixe f(&fenetre);
        f.Dimensionner(QSize(400, 300), true);
        constexpr Verrous LTR{true, true, true, false}, LTRB{true, true, true, true},
            RB{false, false, true, true};
        auto* barre = f.Ajouter(new QLineEdit(&fenetre), QStringLiteral("Barre"), {0, 0, 400, 40}, LTR);
        auto* pile = f.Ajouter(new QStackedWidget(&fenetre), QStringLiteral("Pile"), {0, 40, 400, 260}, LTRB);
        auto* page = new QWidget(pile);
        pile->addWidget(page);
        auto* champ = f.Ajouter(new QLineEdit(page), QStringLiteral("Champ"), {20, 60, 360, 200}, LTRB);
        auto* bouton = f.Ajouter(new QPushButton(page), QStringLiteral("Bouton"), {300, 270, 80, 20}, RB);
        auto* fixe = f.Ajouter(new QLineEdit(page), QStringLiteral("Fixe"), {20, 270, 100, 20});
        disposer(fenetre);
        EXPECT_EQ(fenetre.size(), QSize(400, 300));
        EXPECT_EQ(champ->geometry(), QRect(20, 20, 360, 200));

        fenetre.resize(500, 360);
        EXPECT_TRUE(QTest::qWaitFor([&] { return champ->geometry() == QRect(20, 20, 460, 260); }));
        EXPECT_EQ(barre->geometry(), QRect(0, 0, 500, 40));
        EXPECT_EQ(pile->geometry(), QRect(0, 40, 500, 320));
        EXPECT_EQ(bouton->geometry(), QRect(400, 290, 80, 20));
        EXPECT_EQ(fixe->geometry(), QRect(20, 230, 100, 20));
        EXPECT_EQ(fenetre.minimumSize(), QSize(400, 300));

        // At 13 points the window keeps its size in the design's points, each margin its length at the
        // factor.
        police.Changer(13);
        EXPECT_TRUE(QTest::qWaitFor([&fenetre] { return fenetre.size() == QSize(650, 468); }));
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return champ->geometry() == QRect(26, 26, 650 - 52, 468 - 52 - 26 - 52) &&
                   bouton->geometry() == QRect(650 - 26 - 104, 468 - 52 - 13 - 26, 104, 26);
        })) << champ->geometry().x()
            << ',' << champ->geometry().y() << ' ' << champ->width() << 'x' << champ->height();
        EXPECT_EQ(fixe->geometry(), QRect(26, 299, 130, 26));
    }
}

// Below its design size, an anchored form gives way down to its minimum with nothing scrolled: its anchored
// control shrinks, its foot keeps to the corner.
TEST(FormulaireFixe, AnAnchoredFormGivesWayBelowItsDesignBeforeItsBodyScrolls) {
    testsupport::PoliceAppliquee police(10);
    {
        QWidget fenetre;
        FormulaireFixe f(&fenetre);
        f.Dimensionner(QSize(400, 300), true, QSize(200, 200));
        auto* vue = f.Ajouter(new QLineEdit(&fenetre), QStringLiteral("Vue"), {10, 10, 380, 240},
                              Verrous{true, true, true, true});
        auto* ok = f.Bouton(&fenetre, QStringLiteral("PBOK"), QStringLiteral("OK"), {300, 265, 80, 24});
        f.DeclarerPied({ok});
        disposer(fenetre);
        EXPECT_EQ(fenetre.minimumSize(), QSize(200, 200));
        fenetre.resize(250, 220);
        EXPECT_TRUE(QTest::qWaitFor([&] { return dansLaFenetre(vue, &fenetre) == QRect(10, 10, 230, 160); }));
        EXPECT_EQ(ok->geometry(), QRect(150, 185, 80, 24));
        auto* zone = fenetre.findChild<QScrollArea*>(QStringLiteral("ZoneDefilante"));
        ASSERT_TRUE(zone);
        EXPECT_EQ(zone->geometry(), QRect(0, 0, 250, 220));
        QCoreApplication::sendPostedEvents();
        EXPECT_FALSE(zone->verticalScrollBar()->isVisible());
        EXPECT_FALSE(zone->horizontalScrollBar()->isVisible());
    }
}

// A stack of pages that follows the window's edges gives way only as far as its pages' controls let it: made
// narrower than that, the body scrolls, and a field and the button right of it never stand on one another.
TEST(FormulaireFixe, AStackGivesWayOnlyAsFarAsItsPagesControlsLetIt) {
    testsupport::PoliceAppliquee police(10);
    {
        QWidget fenetre;
        FormulaireFixe f(&fenetre);
        f.Dimensionner(QSize(400, 300), true, QSize(200, 200));
        auto* pile = f.Ajouter(new QStackedWidget(&fenetre), QStringLiteral("Pile"), {0, 0, 400, 300},
                               Verrous{true, true, true, true});
        auto* page = new QWidget(pile);
        pile->addWidget(page);
        auto* champ = f.Ajouter(new QLineEdit(page), QStringLiteral("Champ"), {10, 250, 200, 22},
                                Verrous{true, false, false, true});
        auto* bouton = f.Ajouter(new QPushButton(page), QStringLiteral("Bouton"), {260, 250, 120, 22},
                                 Verrous{false, false, true, true});
        disposer(fenetre);
        EXPECT_EQ(fenetre.minimumSize(), QSize(200, 200));
        fenetre.resize(300, 300);
        auto* zone = fenetre.findChild<QScrollArea*>(QStringLiteral("ZoneDefilante"));
        ASSERT_TRUE(zone);
        EXPECT_TRUE(QTest::qWaitFor([&] { return zone->width() == 300; }));
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(pile->width(), 350);
        EXPECT_EQ(bouton->x(), champ->geometry().right() + 1);
        EXPECT_TRUE(zone->horizontalScrollBar()->isVisible());
        EXPECT_GE(zone->horizontalScrollBar()->maximum(), 50);
    }
}

// A resizable window whose minimum is below its design opens at its design's size, though that is more than
// two thirds of the screen.
TEST(FormulaireFixe, AResizableWindowOpensAtItsDesignsSize) {
    const QSize ecran = QGuiApplication::primaryScreen()->geometry().size();
    const QSize dessin(ecran.width() * 9 / 10, ecran.height() * 9 / 10);
    QWidget fenetre;
    FormulaireFixe f(&fenetre);
    f.Dimensionner(dessin, true, QSize(200, 200));
    f.Ajouter(new QLineEdit(&fenetre), QStringLiteral("Vue"),
              {10, 10, dessin.width() - 20, dessin.height() - 20}, Verrous{true, true, true, true});
    disposer(fenetre);
    EXPECT_EQ(fenetre.size(), dessin);
    EXPECT_EQ(fenetre.minimumSize(), QSize(200, 200));
}
