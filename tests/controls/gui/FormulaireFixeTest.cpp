#include "controls/gui/FormulaireFixe.h"
#include "support/PoliceAppliquee.h"

#include "controls/gui/AjustementTexte.h"
#include "core/gui/EchelleFormulaires.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <array>
#include <gtest/gtest.h>

namespace {

QRect dansLaFenetre(const QWidget* controle, const QWidget* fenetre) {
    return QRect(controle->mapTo(fenetre, QPoint()), controle->size());
}

} // namespace

// Places are given in the window's coordinates whatever the parent: a group inside a group, and the
// page of a tab panel once laid out.
TEST(FormulaireFixe, PlacesInTheWindowsCoordinatesThroughEveryParent) {
    QWidget fenetre;
    fenetre.resize(600, 400);
    FormulaireFixe f(&fenetre);
    auto* groupe = f.Ajouter(new QGroupBox(&fenetre), QStringLiteral("Groupe"), {20, 30, 400, 200});
    auto* interieur = f.Ajouter(new QGroupBox(groupe), {40, 60, 300, 120});
    auto* champ = f.Ajouter(new QLineEdit(interieur), QStringLiteral("Champ"), {100, 90, 150, 22});
    EXPECT_EQ(dansLaFenetre(champ, &fenetre), QRect(100, 90, 150, 22));
    EXPECT_EQ(champ->geometry(), QRect(60, 30, 150, 22));

    auto* onglets = f.Ajouter(new QTabWidget(&fenetre), {20, 240, 500, 140});
    auto* page = new QWidget;
    onglets->addTab(page, QStringLiteral("Page"));
    auto* bouton = f.Bouton(page, QStringLiteral("Bouton"), QStringLiteral("OK"), {60, 300, 80, 20});
    fenetre.show();
    f.Placer();
    EXPECT_EQ(dansLaFenetre(bouton, &fenetre), QRect(60, 300, 80, 20));
    EXPECT_EQ(f.Place(bouton), QRect(60, 300, 80, 20));
}

// A declared origin places a hidden tab's controls before the panel lays its pages out.
TEST(FormulaireFixe, DeclaredTabOriginsPlaceBeforeLayout) {
    QWidget fenetre;
    fenetre.resize(600, 400);
    FormulaireFixe f(&fenetre);
    auto* onglets = f.Ajouter(new QTabWidget(&fenetre), {20, 40, 500, 300});
    const std::array pages{new QWidget, new QWidget};
    onglets->addTab(pages[0], QStringLiteral("Un"));
    onglets->addTab(pages[1], QStringLiteral("Deux"));
    FormulaireFixe::DeclarerOriginesOnglets(onglets, QPoint(20, 40));
    auto* champ = f.Ajouter(new QLineEdit(pages[1]), {100, 120, 150, 22});
    onglets->setCurrentIndex(1);
    fenetre.show();
    EXPECT_EQ(dansLaFenetre(champ, &fenetre), QRect(100, 120, 150, 22));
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
    fenetre.resize(600, 200);
    FormulaireFixe f(&fenetre);
    const QString longue = QStringLiteral("A caption much longer than the place its form gives it");
    auto* gauche = f.Etiquette(&fenetre, {}, longue, {10, 10, 60, 20});
    auto* voisin = f.Ajouter(new QLineEdit(&fenetre), {200, 10, 100, 22});
    auto* droite = f.Etiquette(&fenetre, {}, longue, {400, 50, 150, 20}, Qt::AlignRight);
    auto* seule = f.CaseACocher(&fenetre, {}, longue, false, {10, 90, 100, 20});
    auto* enveloppee = f.Etiquette(&fenetre, {}, longue, {10, 130, 60, 40});
    enveloppee->setWordWrap(true);
    auto* bouton = f.Bouton(&fenetre, {}, longue, {300, 130, 60, 20});
    f.AjusterLegendes();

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

// A caption whose text fits its place, but whose place overlaps the next caption on its line, pushes that
// caption a space past its letters; a field there stays where it is, a slider gives the letters room.
TEST(FormulaireFixe, ACaptionRunningIntoTheNextPushesItASpaceAway) {
    QWidget fenetre;
    fenetre.resize(400, 100);
    FormulaireFixe f(&fenetre);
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
    fenetre.resize(600, 100);
    FormulaireFixe f(&fenetre);
    auto* menu =
        f.Menu(&fenetre, {}, {QStringLiteral("8"), QStringLiteral("(Same as the cover)")}, {10, 10, 50, 20});
    auto* voisin = f.Ajouter(new QLineEdit(&fenetre), {400, 10, 100, 22});
    f.AjusterLegendes();
    EXPECT_EQ(menu->geometry(), QRect(10, 10, 50, 20));
    DonnerPlaceAuTexte(menu);
    EXPECT_EQ(menu->x(), 10);
    EXPECT_LE(menu->sizeHint().width(), menu->width());
    EXPECT_LT(menu->geometry().right(), voisin->x());
}

// At a larger application font the form grows by its size against the design's, places, declared origins
// and fixed size alike; when the font changes again, as a platform theme hands its new one, everything is
// placed and sized anew and the captions take the new font.
TEST(FormulaireFixe, GrowsWithTheApplicationsFontAndFollowsItsChange) {
    testsupport::PoliceAppliquee police(13);
    {
        QWidget fenetre;
        FormulaireFixe f(&fenetre);
        f.FixerTaille(QSize(600, 400));
        auto* onglets = f.Ajouter(new QTabWidget(&fenetre), {20, 40, 500, 300});
        auto* page = new QWidget;
        onglets->addTab(page, QStringLiteral("Un"));
        FormulaireFixe::DeclarerOriginesOnglets(onglets, QPoint(20, 40));
        auto* champ = f.Ajouter(new QLineEdit(page), {100, 120, 150, 22});
        auto* direct = f.Ajouter(new QLineEdit(&fenetre), {300, 10, 100, 22});
        auto* legende =
            f.Etiquette(&fenetre, QStringLiteral("STLegende"), QStringLiteral("Title:"), {10, 10, 60, 20});
        EXPECT_EQ(fenetre.size(), QSize(780, 520));
        EXPECT_EQ(legende->geometry(), QRect(13, 13, 78, 26));
        fenetre.show();
        f.Placer();
        f.AjusterLegendes();
        EXPECT_EQ(dansLaFenetre(champ, &fenetre), QRect(130, 156, 195, 29));

        police.Changer(16);
        EXPECT_TRUE(QTest::qWaitFor([&fenetre] { return fenetre.size() == QSize(960, 640); }));
        EXPECT_EQ(direct->geometry(), QRect(480, 16, 160, 35));
        EXPECT_EQ(legende->geometry().topLeft(), QPoint(16, 16));
        EXPECT_GE(legende->width(), 96);
        EXPECT_DOUBLE_EQ(legende->font().pointSizeF(), 16);
    }
}

// A window whose own code gives it another size and moves its controls does it again in the form's hook, once
// the form has placed itself for the new font: it shows the size and places it would open with.
TEST(FormulaireFixe, AWindowsOwnSizingRunsAgainOnceTheFormIsPlacedForANewFont) {
    testsupport::PoliceAppliquee police(13);
    {
        QWidget fenetre;
        FormulaireFixe f(&fenetre);
        f.FixerTaille(QSize(400, 300));
        auto* bouton = f.Bouton(&fenetre, QStringLiteral("PBOK"), QStringLiteral("OK"), {300, 260, 80, 20});
        // The window's own sizing: 40 more at its foot, where the button goes.
        const auto agrandir = [&fenetre, bouton] {
            const int ecart = AEchelle(340) - fenetre.height();
            fenetre.setFixedSize(fenetre.width(), AEchelle(340));
            bouton->move(bouton->x(), bouton->y() + ecart);
        };
        agrandir();
        QPoint avantLaTaille;
        f.AuChangementDePolice([&] {
            avantLaTaille = bouton->pos();
            agrandir();
        });
        fenetre.show();
        EXPECT_EQ(fenetre.size(), QSize(520, 442));
        EXPECT_EQ(bouton->geometry(), QRect(390, 390, 104, 26));

        police.Changer(16);
        EXPECT_TRUE(QTest::qWaitFor([&fenetre] { return fenetre.size() == QSize(640, 544); }));
        EXPECT_EQ(avantLaTaille, QPoint(480, 416)); // the form's own place at the new font
        EXPECT_EQ(bouton->geometry(), QRect(480, 480, 128, 32));
    }
}

// The columns of a list the form holds keep their share of it when the form places itself for a new font.
TEST(FormulaireFixe, TheColumnsOfItsListsFollowANewFont) {
    testsupport::PoliceAppliquee police(13);
    {
        QWidget fenetre;
        FormulaireFixe f(&fenetre);
        f.FixerTaille(QSize(400, 300));
        auto* liste =
            f.Ajouter(new QTableWidget(2, 2, &fenetre), QStringLiteral("LBListe"), {10, 10, 380, 200});
        liste->setColumnWidth(0, AEchelle(150));
        liste->setColumnWidth(1, AEchelle(100));
        fenetre.show();
        ASSERT_EQ(liste->columnWidth(0), 195);
        police.Changer(16);
        EXPECT_TRUE(QTest::qWaitFor([&fenetre] { return fenetre.size() == QSize(640, 480); }));
        EXPECT_EQ(liste->columnWidth(0), 240);
        EXPECT_EQ(liste->columnWidth(1), 160);
    }
}
