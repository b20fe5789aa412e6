#include "controls/gui/AjustementEcran.h"
#include "controls/gui/FormulaireFixe.h"
#include "support/AttenteQt.h"

#include <QApplication>
#include <QDialog>
#include <QExposeEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// A screen's available area, which the windows of these tests are fitted to.
const QRect kZone(0, 0, 1024, 600);

// Whether `w` shows whole now: inside every widget it lies in, up to its window.
bool enVue(const QWidget* w) {
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (!p->rect().contains(QRect(w->mapTo(p, QPoint()), w->size())))
            return false;
        if (p->isWindow())
            break;
    }
    return true;
}

// The scroll area of the body `fenetre` declared, when it scrolls.
QScrollArea* defilement(const QWidget& fenetre) {
    auto* zone = fenetre.findChild<QScrollArea*>(QStringLiteral("ZoneDefilante"));
    if (!zone || !zone->widget())
        return nullptr;
    const QSize vue = zone->maximumViewportSize();
    const QSize contenu = zone->widget()->size();
    return contenu.width() > vue.width() || contenu.height() > vue.height() ? zone : nullptr;
}

// Everything asked for by the last event is done.
void finir() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Shows `f` and waits until it is the active window.
bool montrerActive(QWidget& f) {
    f.show();
    f.activateWindow();
    const bool active = QTest::qWaitForWindowActive(&f);
    finir();
    return active;
}

class Ajustement : public ::testing::Test {
protected:
    void SetUp() override { qApp->installEventFilter(&ajustement_); }
    void TearDown() override { qApp->removeEventFilter(&ajustement_); }

    AjustementEcran ajustement_{[] { return kZone; }};
};

// A form of fixed size laid out control by control, its OK and Cancel along its bottom edge.
struct Formulaire : QDialog {
    explicit Formulaire(int hauteur) : formulaire(this) {
        formulaire.Dimensionner({800, hauteur});
        titre =
            formulaire.Etiquette(this, QStringLiteral("Titre"), QStringLiteral("Title"), {20, 10, 200, 20});
        haut = formulaire.Ajouter(new QLineEdit(this), QStringLiteral("Haut"), {20, 40, 200, 22});
        bas = formulaire.Ajouter(new QLineEdit(this), QStringLiteral("Bas"), {20, hauteur - 80, 200, 22});
        annuler = formulaire.Bouton(this, QStringLiteral("PBAnnuler"), QStringLiteral("Cancel"),
                                    {600, hauteur - 40, 80, 20});
        ok = formulaire.Bouton(this, QStringLiteral("PBOK"), QStringLiteral("OK"),
                               {700, hauteur - 40, 80, 20});
        formulaire.DeclarerPied({annuler, ok});
        corps = formulaire.Corps();
    }
    // The form's own change of height, as a page change does it: the foot follows the bottom edge.
    void changerHauteur(int hauteur) { formulaire.Dimensionner({800, hauteur}); }

    FormulaireFixe formulaire;
    QLabel* titre;
    QLineEdit* haut;
    QLineEdit* bas;
    QPushButton* annuler;
    QWidget* corps;
    QPushButton* ok;
};

// A form wider than the area, its OK at its foot: its body scrolls sideways.
struct FormeLarge : QDialog {
    FormeLarge() : forme(this) { forme.Dimensionner({1100, 300}); }
    // Its foot, once its body's controls are placed.
    void finir() { forme.DeclarerPied({forme.Bouton(this, {}, QStringLiteral("OK"), {1000, 260, 80, 20})}); }

    FormulaireFixe forme;
};

} // namespace

// A form taller than the screen: its body scrolls, its foot stays in view at its bottom edge, and its frame
// lies inside the area. Tab brings a control below the view into it; the form placing its controls again
// changes nothing of that.
TEST_F(Ajustement, UnFormulaireTropHautDefileEtGardeSonPiedEnVue) {
    Formulaire f(800);
    f.haut->setFocus();
    f.show();
    finir();
    EXPECT_TRUE(kZone.contains(f.frameGeometry()))
        << f.frameGeometry().y() << "+" << f.frameGeometry().height();
    EXPECT_LE(f.height(), kZone.height());
    QScrollArea* zone = defilement(f);
    ASSERT_TRUE(zone);
    EXPECT_TRUE(zone->isAncestorOf(f.bas));
    EXPECT_FALSE(zone->isAncestorOf(f.ok));
    for (const QPushButton* b : {f.ok, f.annuler}) {
        EXPECT_TRUE(enVue(b)) << b->objectName().toStdString();
        EXPECT_EQ(b->mapTo(&f, QPoint()).y(), f.height() - 40) << b->objectName().toStdString();
    }
    // Controls keep their places in the form, and the focus where the form put it.
    ASSERT_TRUE(zone->widget()->isAncestorOf(f.bas));
    EXPECT_EQ(f.bas->mapTo(zone->widget(), QPoint()), QPoint(20, 720));
    EXPECT_EQ(QApplication::focusWidget(), f.haut);
    EXPECT_FALSE(enVue(f.bas));
    QTest::keyClick(f.haut, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.bas);
    EXPECT_TRUE(enVue(f.bas));

    f.formulaire.Dimensionner({800, 800});
    finir();
    zone = defilement(f);
    ASSERT_TRUE(zone && zone->widget()->isAncestorOf(f.bas));
    EXPECT_EQ(f.bas->mapTo(zone->widget(), QPoint()), QPoint(20, 720));
    EXPECT_TRUE(enVue(f.ok));
    EXPECT_TRUE(kZone.contains(f.frameGeometry()));
}

// A control the form shows below its former bottom edge as it grows, and gives the focus at once, comes into
// view once the body has grown to hold it.
TEST_F(Ajustement, UnChampMontreSousLAncienBasVientEnVueAvecLeFocus) {
    Formulaire f(800);
    auto* ajoute = f.formulaire.Ajouter(new QLineEdit(&f), QStringLiteral("Ajoute"), {20, 820, 200, 22});
    ajoute->hide();
    f.haut->setFocus();
    ASSERT_TRUE(montrerActive(f));
    ASSERT_TRUE(defilement(f));
    f.changerHauteur(900);
    ajoute->show();
    ajoute->setFocus();
    finir();
    EXPECT_EQ(QApplication::focusWidget(), ajoute);
    EXPECT_TRUE(enVue(ajoute));
}

// The body goes into its scroll area as the form declares it, in its Tab order: showing the window, on a
// screen that holds it or not, gives no control another parent and leaves the Tab order as the form made it.
TEST_F(Ajustement, LeCorpsDeclareNeChangeNiDeParentNiDOrdreALOuverture) {
    for (const int hauteur : {500, 800}) {
        SCOPED_TRACE(hauteur);
        Formulaire f(hauteur);
        const auto ordre = [&f] {
            QList<QWidget*> o;
            for (QWidget* w = f.nextInFocusChain(); w != &f; w = w->nextInFocusChain())
                if (w->focusPolicy() != Qt::NoFocus)
                    o << w;
            return o;
        };
        const QList<QWidget*> avant = ordre();
        EXPECT_EQ(avant, (QList<QWidget*>{f.haut, f.bas, f.annuler, f.ok}));
        EXPECT_EQ(f.haut->parentWidget(), f.corps);
        EXPECT_EQ(f.titre->parentWidget(), f.corps);
        EXPECT_EQ(f.ok->parentWidget(), &f);
        ASSERT_TRUE(montrerActive(f));
        EXPECT_EQ(defilement(f) != nullptr, hauteur > kZone.height());
        EXPECT_EQ(ordre(), avant);
        EXPECT_EQ(f.haut->parentWidget(), f.corps);
        EXPECT_EQ(f.ok->parentWidget(), &f);
    }
}

// A form that declared nothing is only moved into the area: none of its controls changes parent.
TEST_F(Ajustement, UnFormulaireQuiNeDeclareRienEstSeulementPlace) {
    QDialog f;
    auto* champ = new QLineEdit(&f);
    champ->setGeometry(20, 20, 200, 22);
    f.setFixedSize(800, 500);
    f.move(600, 300);
    f.show();
    finir();
    EXPECT_FALSE(f.findChild<QScrollArea*>());
    EXPECT_EQ(champ->parentWidget(), &f);
    EXPECT_TRUE(kZone.contains(f.frameGeometry()));
}

// The form's own code gives it another height: a height that fits takes the scroll area away, a taller one
// brings it back, the foot in view each time.
TEST_F(Ajustement, UneAutreTailleDuFormulaireEstAjusteeDeNouveau) {
    Formulaire f(700);
    f.show();
    ASSERT_TRUE(defilement(f));
    struct Etape {
        int hauteur;
        bool defile;
    };
    for (const Etape e : {Etape{400, false}, Etape{900, true}, Etape{560, false}, Etape{650, true}}) {
        SCOPED_TRACE(e.hauteur);
        f.changerHauteur(e.hauteur);
        finir();
        EXPECT_EQ(defilement(f) != nullptr, e.defile);
        if (!e.defile) {
            EXPECT_EQ(f.height(), e.hauteur);
        }
        EXPECT_TRUE(kZone.contains(f.frameGeometry()));
        EXPECT_TRUE(enVue(f.ok));
        EXPECT_EQ(f.ok->mapTo(&f, QPoint()).y(), f.height() - 40);
        EXPECT_EQ(f.bas->parentWidget(), f.corps);
    }
}

// A window the user moved partly off the area stays there when it is drawn again; one its own code makes
// larger is fitted again.
TEST_F(Ajustement, UneFenetreDeplaceeParLUtilisateurResteOuIlLaMise) {
    Formulaire f(300);
    f.show();
    finir();
    ASSERT_TRUE(kZone.contains(f.frameGeometry()));
    const QPoint place(kZone.right() - 200, 100);
    f.move(place);
    finir();
    QExposeEvent expose{QRegion(QRect(QPoint(), f.size()))};
    QCoreApplication::sendEvent(f.windowHandle(), &expose);
    finir();
    EXPECT_EQ(f.pos(), place);
    f.changerHauteur(400);
    finir();
    QExposeEvent apres{QRegion(QRect(QPoint(), f.size()))};
    QCoreApplication::sendEvent(f.windowHandle(), &apres);
    finir();
    EXPECT_TRUE(kZone.contains(f.frameGeometry()));
}

// A form wider and taller than the area whose list, larger than the view, has the focus: it opens at its top
// left corner, the list's start in view, not centred on the list.
TEST_F(Ajustement, UnFormulaireOuvertSurUneGrandeListeMontreSonDebut) {
    QDialog f;
    FormulaireFixe k(&f);
    k.Dimensionner({1300, 800});
    auto* titre = k.Etiquette(&f, {}, QStringLiteral("Title"), {10, 10, 200, 20});
    auto* liste = k.Ajouter(new QTableWidget(20, 4, &f), {10, 40, 1280, 700});
    auto* ok = k.Bouton(&f, {}, QStringLiteral("OK"), {1200, 760, 80, 20});
    k.DeclarerPied({ok});
    liste->setFocus();
    ASSERT_TRUE(montrerActive(f));
    QScrollArea* zone = defilement(f);
    ASSERT_TRUE(zone);
    EXPECT_EQ(QApplication::focusWidget(), liste);
    EXPECT_EQ(zone->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(zone->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(enVue(titre));
    EXPECT_TRUE(enVue(ok));
}

// A form that fits stays as it is.
TEST_F(Ajustement, UnFormulaireQuiTientResteTelQuel) {
    Formulaire f(500);
    f.show();
    EXPECT_FALSE(defilement(f));
    EXPECT_EQ(f.size(), QSize(800, 500));
    EXPECT_EQ(f.ok->parentWidget(), &f);
    EXPECT_EQ(f.bas->mapTo(&f, QPoint()), QPoint(20, 420));
    EXPECT_EQ(f.ok->pos(), QPoint(700, 460));
    EXPECT_TRUE(kZone.contains(f.frameGeometry()));
}

// A form whose foot stands in the content under a tool bar: the content's body scrolls, the bar and the foot
// stay in view.
TEST_F(Ajustement, LePiedDuContenuSousUneBarreResteEnVue) {
    QDialog f;
    auto* barre = new QToolBar(&f);
    barre->addAction(QStringLiteral("Page"));
    barre->setGeometry(0, 0, 700, 60);
    auto* contenu = new QWidget(&f);
    contenu->move(0, 60);
    FormulaireFixe k(contenu);
    k.Dimensionner({700, 640});
    auto* liste = k.Ajouter(new QLineEdit(contenu), {20, 500, 200, 22});
    auto* ok = k.Bouton(contenu, {}, QStringLiteral("OK"), {600, 600, 80, 20});
    k.DeclarerPied({ok});
    // The window's own code keeps the bar above the content, as a window with a tool bar does.
    auto* disposition = new QVBoxLayout(&f);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->setSpacing(0);
    disposition->addWidget(barre);
    disposition->addWidget(contenu);
    barre->setFixedHeight(60);
    f.show();
    finir();
    QScrollArea* zone = defilement(f);
    ASSERT_TRUE(zone);
    EXPECT_EQ(zone->parentWidget(), contenu);
    EXPECT_TRUE(zone->isAncestorOf(liste));
    EXPECT_TRUE(enVue(barre));
    EXPECT_TRUE(enVue(ok));
    EXPECT_EQ(ok->mapTo(&f, QPoint()).y(), f.height() - 40);
    EXPECT_TRUE(kZone.contains(f.frameGeometry()));
}

// A resizable window larger than the area, its minimum too: both come within it.
TEST_F(Ajustement, UneFenetreRedimensionnableNeDepassePasLaZone) {
    QDialog f;
    f.setMinimumSize(900, 700);
    f.resize(1000, 800);
    f.show();
    const QSize utile = AjustementEcran::TailleUtile(f, kZone);
    EXPECT_LE(f.minimumWidth(), utile.width());
    EXPECT_LE(f.minimumHeight(), utile.height());
    EXPECT_EQ(f.size(), QSize(1000, 800).boundedTo(utile));
    EXPECT_TRUE(kZone.contains(f.frameGeometry()));
}

// A form wider than the area, Cancel left of OK at its bottom right: the buttons come into view together,
// as far apart as they were, the one on the left pushed along by the other.
TEST_F(Ajustement, LesBoutonsDuPiedRestentCoteACote) {
    QDialog f;
    FormulaireFixe k(&f);
    k.Dimensionner({1200, 400});
    k.Ajouter(new QLineEdit(&f), {20, 20, 1160, 22});
    auto* annuler = k.Bouton(&f, {}, QStringLiteral("Cancel"), {1000, 360, 80, 20});
    auto* ok = k.Bouton(&f, {}, QStringLiteral("OK"), {1090, 360, 80, 20});
    k.DeclarerPied({annuler, ok});
    f.show();
    finir();
    ASSERT_TRUE(defilement(f));
    EXPECT_LE(f.width(), AjustementEcran::TailleUtile(f, kZone).width());
    for (const QPushButton* b : {annuler, ok})
        EXPECT_TRUE(enVue(b)) << b->text().toStdString();
    EXPECT_EQ(ok->x() - annuler->x(), 90);
    EXPECT_EQ(f.width() - 1 - ok->geometry().right(), 30);
    EXPECT_TRUE(kZone.contains(f.frameGeometry()));
}

// The buttons of a foot that is one control across the whole width, a stack of pages of buttons: each comes
// into view, the page's hidden one too.
TEST_F(Ajustement, LesBoutonsDUnPiedEnPagesViennentEnVue) {
    QDialog f;
    FormulaireFixe k(&f);
    k.Dimensionner({1200, 400});
    k.Ajouter(new QLineEdit(&f), {20, 20, 1160, 22});
    auto* pages = k.Ajouter(new QStackedWidget(&f), {0, 350, 1200, 50});
    auto* page0 = new QWidget;
    auto* page1 = new QWidget;
    pages->addWidget(page0);
    pages->addWidget(page1);
    // A stack of pages of buttons whose own code keeps them at its right edge.
    for (QWidget* page : {page0, page1}) {
        auto* rangee = new QHBoxLayout(page);
        rangee->addStretch();
    }
    auto* annuler = new QPushButton(QStringLiteral("Cancel"), page0);
    auto* ok = new QPushButton(QStringLiteral("OK"), page0);
    auto* fermer = new QPushButton(QStringLiteral("Close"), page1);
    static_cast<QHBoxLayout*>(page0->layout())->addWidget(annuler);
    static_cast<QHBoxLayout*>(page0->layout())->addWidget(ok);
    static_cast<QHBoxLayout*>(page1->layout())->addWidget(fermer);
    k.DeclarerPied({pages});
    f.show();
    finir();
    ASSERT_TRUE(defilement(f));
    for (const QPushButton* b : {annuler, ok})
        EXPECT_TRUE(enVue(b)) << b->text().toStdString();
    EXPECT_FALSE(annuler->geometry().intersects(ok->geometry()));
    pages->setCurrentIndex(1);
    EXPECT_TRUE(enVue(fermer));
}

// A resizable window laid out control by control whose controls do not follow its size, larger than the
// area: its body scrolls rather than being cut, and it is resizable again once the area holds it.
TEST_F(Ajustement, UneFenetreDontLesControlesNeSuiventPasDefile) {
    QDialog f;
    FormulaireFixe k(&f);
    k.Dimensionner({1200, 400}, true);
    auto* loin = k.Ajouter(new QLineEdit(&f), {1100, 300, 80, 22});
    auto* ok = k.Bouton(&f, {}, QStringLiteral("OK"), {1100, 360, 80, 20});
    k.DeclarerPied({ok});
    QWidget* corps = k.Corps();
    f.show();
    finir();
    QScrollArea* zone = defilement(f);
    ASSERT_TRUE(zone);
    EXPECT_TRUE(zone->isAncestorOf(loin));
    EXPECT_TRUE(enVue(ok));
    EXPECT_TRUE(kZone.contains(f.frameGeometry()));

    f.hide();
    AjustementEcran::Ajuster(f, QRect(0, 0, 1920, 1080));
    EXPECT_FALSE(defilement(f));
    EXPECT_EQ(f.minimumSize(), QSize(1200, 400));
    EXPECT_EQ(f.width(), 1200);
    EXPECT_EQ(loin->parentWidget(), corps);
    EXPECT_EQ(loin->mapTo(&f, QPoint()), QPoint(1100, 300));
    // Its foot follows its bottom edge.
    EXPECT_EQ(ok->pos(), QPoint(1100, f.height() - 40));
}

// A window the program asks full screen keeps the screen until the window system reports that state and once
// it has (it answers in its own time: its geometry first, then the state), and is fitted again once back to
// normal.
TEST(AjustementPleinEcran, UneFenetreDemandeeEnPleinEcranGardeLEcranAvantQueLeSystemeLeDise) {
    const QRect ecran = QGuiApplication::primaryScreen()->geometry();
    // A panel along the bottom of the screen.
    AjustementEcran ajustement{[ecran] { return ecran.adjusted(0, 0, 0, -40); }};
    qApp->installEventFilter(&ajustement);
    QMainWindow f;
    f.setCentralWidget(new QWidget);
    f.resize(400, 300);
    f.show();
    finir();
    QWindow* natif = f.windowHandle();
    ASSERT_TRUE(natif);

    // Each report of the window system as it comes (its state, the window drawn), with the place the window
    // has then: the screen from the first one on.
    struct Rapports : QObject {
        QWidget* fenetre = nullptr;
        QList<std::pair<QEvent::Type, QRect>> vus;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::WindowStateChange || e->type() == QEvent::Expose)
                vus << std::pair{e->type(), fenetre->geometry()};
            return false;
        }
    } rapports;
    rapports.fenetre = &f;
    natif->installEventFilter(&rapports);
    f.showFullScreen();
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return std::any_of(rapports.vus.cbegin(), rapports.vus.cend(),
                           [](const auto& v) { return v.first == QEvent::WindowStateChange; });
    }));
    finir();
    natif->removeEventFilter(&rapports);
    for (const auto& [type, place] : std::as_const(rapports.vus))
        EXPECT_EQ(place, ecran) << "at event " << type;
    EXPECT_TRUE(f.isFullScreen());
    EXPECT_EQ(f.geometry(), ecran);

    f.showNormal();
    finir();
    f.resize(ecran.size());
    finir();
    QExposeEvent expose{QRegion(QRect(QPoint(), f.size()))};
    QCoreApplication::sendEvent(natif, &expose);
    finir();
    EXPECT_TRUE(ecran.adjusted(0, 0, 0, -40).contains(f.frameGeometry()));
    qApp->removeEventFilter(&ajustement);
}

// The scrolling body of a form shows a control that takes the focus, but not one the window gives the focus
// back to as it is activated: the view opens at its start, and comes back where the user left it.
TEST_F(Ajustement, LeCorpsQuiDefileSuitLeFocusSaufQuandLaFenetreLeRend) {
    FormeLarge f;
    // First in the Tab order, so the one the window gives the focus to.
    auto* aDroite = f.forme.Bouton(&f, {}, QStringLiteral("Right"), {1000, 10, 40, 24});
    auto* aGauche = f.forme.Ajouter(new QLineEdit(&f), {10, 10, 100, 22});
    f.finir();
    ASSERT_TRUE(montrerActive(f));
    QScrollArea* zone = defilement(f);
    ASSERT_TRUE(zone);
    QScrollBar* barre = zone->horizontalScrollBar();
    ASSERT_GT(barre->maximum(), 0);
    EXPECT_EQ(QApplication::focusWidget(), aDroite);
    EXPECT_EQ(barre->value(), 0);

    aGauche->setFocus();
    aDroite->setFocus();
    EXPECT_TRUE(enVue(aDroite));
    barre->setValue(0);
    QWidget autre;
    ASSERT_TRUE(montrerActive(autre));
    ASSERT_TRUE(montrerActive(f));
    EXPECT_EQ(QApplication::focusWidget(), aDroite);
    EXPECT_EQ(barre->value(), 0);
    QTest::keyClick(aDroite, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), aGauche);
    EXPECT_TRUE(enVue(aGauche));
}

// A foot wider than the area holds its buttons in their order side by side, none over another, all in
// view, and the right ones still along the right edge: the room between them shrinks.
TEST_F(Ajustement, UnPiedPlusLargeQueLaZoneGardeSesBoutonsCoteACote) {
    FormeLarge f;
    f.forme.Ajouter(new QLineEdit(&f), {10, 10, 1000, 22});
    const QList<QPushButton*> pied{
        f.forme.Bouton(&f, {}, QStringLiteral("Previous cover"), {380, 260, 180, 20}),
        f.forme.Bouton(&f, {}, QStringLiteral("Next cover"), {580, 260, 180, 20}),
        f.forme.Bouton(&f, {}, QStringLiteral("Close"), {900, 260, 80, 20}),
        f.forme.Bouton(&f, {}, QStringLiteral("Print"), {1000, 260, 80, 20})};
    f.forme.DeclarerPied({pied.begin(), pied.end()});
    ASSERT_TRUE(montrerActive(f));
    ASSERT_LT(f.width(), 1100);
    for (qsizetype i = 0; i < pied.size(); ++i) {
        SCOPED_TRACE(pied[i]->text().toStdString());
        EXPECT_TRUE(enVue(pied[i]));
        EXPECT_EQ(pied[i]->width(), 180 - 100 * (i >= 2));
        if (i > 0)
            EXPECT_GT(pied[i]->x(), pied[i - 1]->geometry().right());
    }
    EXPECT_LE(f.width() - pied.back()->geometry().right(), 40);
}

// A foot whose buttons alone are wider than the area (a large font on a small screen) narrows them alike,
// each side by side with the next and all in view: none is left out of reach past the window's edge.
TEST_F(Ajustement, UnPiedDeBoutonsPlusLargesQueLaZoneLesGardeTousEnVue) {
    FormeLarge f;
    f.forme.Ajouter(new QLineEdit(&f), {10, 10, 1000, 22});
    QList<QWidget*> pied;
    for (int i = 0; i < 5; ++i)
        pied << f.forme.Bouton(&f, {}, QStringLiteral("Button %1").arg(i), {20 + 215 * i, 260, 210, 20});
    f.forme.DeclarerPied(pied);
    ASSERT_TRUE(montrerActive(f));
    ASSERT_LT(f.width(), 5 * 210);
    for (qsizetype i = 0; i < pied.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(enVue(pied[i]));
        EXPECT_GT(pied[i]->width(), 0);
        EXPECT_LE(std::abs(pied[i]->width() - pied[0]->width()), 1);
        if (i > 0)
            EXPECT_GT(pied[i]->x(), pied[i - 1]->geometry().right());
    }
}

// A control the window's code gave the focus to before showing it is in view once the window opens.
TEST_F(Ajustement, LeFocusDonneAvantLOuvertureEstEnVue) {
    FormeLarge f;
    f.forme.Ajouter(new QLineEdit(&f), {10, 10, 100, 22});
    auto* aDroite = f.forme.Ajouter(new QLineEdit(&f), {940, 10, 100, 22});
    f.finir();
    aDroite->setFocus();
    ASSERT_TRUE(montrerActive(f));
    ASSERT_TRUE(defilement(f));
    EXPECT_EQ(QApplication::focusWidget(), aDroite);
    EXPECT_TRUE(enVue(aDroite));
}

// A tab chosen by its letter while the body is scrolled away from its bar brings the bar and its page into
// view, the focus left where it was.
TEST_F(Ajustement, UnOngletChoisiParSaLettreVientEnVue) {
    FormeLarge f;
    auto* onglets = f.forme.Ajouter(new QTabWidget(&f), QStringLiteral("Onglets"), {10, 10, 300, 200});
    onglets->addTab(new QWidget, QStringLiteral("&Formats"));
    onglets->addTab(new QWidget, QStringLiteral("Se&ttings"));
    auto* aDroite = f.forme.Ajouter(new QLineEdit(&f), {940, 10, 100, 22});
    f.finir();
    aDroite->setFocus();
    ASSERT_TRUE(montrerActive(f));
    ASSERT_TRUE(defilement(f));
    ASSERT_TRUE(enVue(aDroite));
    ASSERT_FALSE(enVue(onglets->tabBar()));

    QTest::keyClick(aDroite, Qt::Key_T, Qt::AltModifier);
    EXPECT_EQ(onglets->currentIndex(), 1);
    MRT_ATTENDRE_VRAI(enVue(onglets->tabBar()));
    EXPECT_TRUE(enVue(onglets->currentWidget()));
    EXPECT_EQ(QApplication::focusWidget(), aDroite);
}

// A tab chosen by its letter while the focus is far down the page it leaves: the focus goes to the new page's
// first field, which is in view once the bar has been shown.
TEST_F(Ajustement, UnOngletChoisiParSaLettreMontreLeChampOuVaLeFocus) {
    QDialog f;
    FormulaireFixe forme(&f);
    forme.Dimensionner({800, 1000});
    auto* onglets = forme.Ajouter(new QTabWidget(&f), QStringLiteral("Onglets"), {10, 10, 700, 900});
    auto* formats = new QWidget;
    auto* reglages = new QWidget;
    onglets->addTab(formats, QStringLiteral("&Formats"));
    onglets->addTab(reglages, QStringLiteral("Se&ttings"));
    auto* enBas = forme.Ajouter(new QLineEdit(formats), {20, 850, 200, 22});
    auto* premier = forme.Ajouter(new QLineEdit(reglages), {20, 700, 200, 22});
    forme.DeclarerPied({forme.Bouton(&f, {}, QStringLiteral("OK"), {700, 960, 80, 20})});
    ASSERT_TRUE(montrerActive(f));
    ASSERT_TRUE(defilement(f));
    enBas->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(enVue(enBas));
    ASSERT_FALSE(enVue(onglets->tabBar()));

    QTest::keyClick(enBas, Qt::Key_T, Qt::AltModifier);
    EXPECT_EQ(onglets->currentIndex(), 1);
    MRT_ATTENDRE_EGAL(QApplication::focusWidget(), premier);
    finir();
    EXPECT_TRUE(enVue(premier));
}

// A tab chosen by its letter whose page takes the focus to a field the view holds with the tab: both show
// whole, where the field shown alone would leave the tab half out of view.
TEST_F(Ajustement, UnOngletChoisiParSaLettreSeMontreAvecLeChampQuandLaVueTientLesDeux) {
    FormeLarge f;
    auto* onglets = f.forme.Ajouter(new QTabWidget(&f), QStringLiteral("Onglets"), {10, 10, 1080, 200});
    auto* formats = new QWidget;
    auto* reglages = new QWidget;
    onglets->addTab(formats, QStringLiteral("&Formats"));
    onglets->addTab(reglages, QStringLiteral("Se&ttings"));
    auto* premier = f.forme.Ajouter(new QLineEdit(formats), {900, 100, 100, 22});
    auto* aDroite = f.forme.Ajouter(new QLineEdit(reglages), {980, 100, 100, 22});
    f.finir();
    onglets->setCurrentIndex(1);
    aDroite->setFocus();
    ASSERT_TRUE(montrerActive(f));
    QScrollArea* zone = defilement(f);
    ASSERT_TRUE(zone);
    ASSERT_TRUE(enVue(aDroite));
    const auto ongletEnVue = [&] {
        const QRect tab = onglets->tabBar()->tabRect(onglets->currentIndex());
        const QRect r(onglets->tabBar()->mapTo(zone->viewport(), tab.topLeft()), tab.size());
        return zone->viewport()->rect().contains(r);
    };
    ASSERT_GE(zone->viewport()->width(), 1000) << "the view holds the tab and the field";

    QTest::keyClick(aDroite, Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(onglets->currentIndex(), 0);
    MRT_ATTENDRE_EGAL(QApplication::focusWidget(), premier);
    MRT_ATTENDRE_VRAI(ongletEnVue());
    EXPECT_TRUE(enVue(premier));
}

// A form whose code gives no control the focus, its OK the default button: opened scrolled, the window gives
// the focus to the control it gives it to unscrolled, the first of its Tab order, and typed text lands there.
TEST_F(Ajustement, UnFormulaireOuvertDefileDonneLeFocusOuIlLeDonneSansDefiler) {
    for (const int hauteur : {500, 800}) {
        SCOPED_TRACE(hauteur);
        Formulaire f(hauteur);
        f.ok->setDefault(true);
        ASSERT_TRUE(montrerActive(f));
        EXPECT_EQ(defilement(f) != nullptr, hauteur > kZone.height());
        EXPECT_EQ(QApplication::focusWidget(), f.haut)
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                            : "none");
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Vertigo 2"));
        EXPECT_EQ(f.haut->text(), QStringLiteral("Vertigo 2"));
        // Tab goes the form's way, from its start: the body, then the foot.
        QStringList ordre;
        for (QWidget* w = f.nextInFocusChain(); w != &f; w = w->nextInFocusChain())
            if (w->focusPolicy() != Qt::NoFocus)
                ordre << w->objectName();
        EXPECT_EQ(ordre, (QStringList{"Haut", "Bas", "PBAnnuler", "PBOK"}));
    }
}

// The control the window's code gave the focus to, in view when the body starts at its left edge: the body
// opens there, not scrolled as far as a view of the size the scroll area was made with would need.
TEST_F(Ajustement, LeCorpsOuvertSurUnControleEnVueResteASonDebut) {
    FormeLarge f;
    auto* liste = f.forme.Ajouter(new QTableWidget(&f), {275, 40, 403, 200});
    f.finir();
    liste->setFocus();
    ASSERT_TRUE(montrerActive(f));
    QScrollArea* zone = defilement(f);
    ASSERT_TRUE(zone);
    ASSERT_GT(zone->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(zone->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(QApplication::focusWidget(), liste);
    EXPECT_TRUE(enVue(liste));
}

// A list taller than the view, given the focus before the window shows, its start in view as the body opens:
// the body stays at its start, the caption above the list in view. Tab back to the list from below it brings
// the list's start into view.
TEST_F(Ajustement, UneListePlusHauteQueLaVueNeFaitPasDefilerSiSonDebutSeVoit) {
    Formulaire f(900);
    auto* liste = f.formulaire.Ajouter(new QTableWidget(&f), QStringLiteral("Liste"), {20, 70, 700, 700});
    QWidget::setTabOrder(f.haut, liste);
    QWidget::setTabOrder(liste, f.bas);
    liste->setFocus();
    ASSERT_TRUE(montrerActive(f));
    QScrollArea* zone = defilement(f);
    ASSERT_TRUE(zone);
    ASSERT_LT(zone->viewport()->height(), liste->height());
    QScrollBar* barre = zone->verticalScrollBar();
    EXPECT_EQ(QApplication::focusWidget(), liste);
    EXPECT_EQ(barre->value(), 0);
    EXPECT_TRUE(enVue(f.titre));

    QTest::keyClick(liste, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), f.bas);
    EXPECT_TRUE(enVue(f.bas));
    QTest::keyClick(f.bas, Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), liste);
    const int debut = liste->mapTo(zone->widget(), QPoint()).y() - barre->value();
    EXPECT_GE(debut, 0);
    EXPECT_LT(debut, zone->viewport()->height());
}

// A field Tab brings into view shows with its caption beside it, not cut at the view's edge.
TEST_F(Ajustement, LeChampQuiPrendLeFocusSeMontreAvecSaLegende) {
    FormeLarge f;
    auto* legende =
        f.forme.Etiquette(&f, QStringLiteral("Legende"), QStringLiteral("A long caption"), {10, 10, 120, 20});
    auto* champ = f.forme.Ajouter(new QLineEdit(&f), QStringLiteral("Champ"), {140, 10, 100, 22});
    legende->setBuddy(champ);
    auto* aDroite = f.forme.Ajouter(new QLineEdit(&f), QStringLiteral("ADroite"), {990, 10, 100, 22});
    f.finir();
    aDroite->setFocus();
    ASSERT_TRUE(montrerActive(f));
    QScrollArea* zone = defilement(f);
    ASSERT_TRUE(zone);
    ASSERT_GT(zone->horizontalScrollBar()->value(), legende->x() + 10);
    ASSERT_FALSE(enVue(legende));

    QTest::keyClick(aDroite, Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), champ);
    EXPECT_TRUE(enVue(champ));
    EXPECT_TRUE(enVue(legende));
}

// A foot narrower than its design brings its right side's buttons closer: a caption on their left gives way
// and never runs under them.
TEST_F(Ajustement, UneLegendeDuPiedNePassePasSousSesBoutons) {
    QDialog f;
    FormulaireFixe forme(&f);
    forme.Dimensionner({1100, 300});
    forme.Ajouter(new QLineEdit(&f), {10, 10, 100, 22});
    auto* pile = forme.Ajouter(new QStackedWidget(&f), {0, 255, 1100, 45});
    auto* page = new QWidget(pile);
    pile->addWidget(page);
    auto* legende =
        forme.Etiquette(page, QStringLiteral("Attention"),
                        QStringLiteral("These changes apply to every film selected"), {10, 268, 960, 20});
    auto* ok = forme.Bouton(page, QStringLiteral("PBOK"), QStringLiteral("OK"), {1000, 265, 80, 24});
    forme.DeclarerPied({pile});
    ASSERT_TRUE(montrerActive(f));
    ASSERT_LT(pile->width(), 1100);
    EXPECT_LE(legende->geometry().right(), ok->x()) << legende->geometry().right() << " / " << ok->x();
}

// A control its window hid takes no room in the body: a body that scrolls sideways does not scroll down to
// where that control would stand, below the foot's top.
TEST_F(Ajustement, UnControleCacheNeFaitPasDefilerLeCorps) {
    FormeLarge f;
    f.forme.Ajouter(new QLineEdit(&f), {10, 10, 100, 22});
    auto* cache = f.forme.Ajouter(new QLineEdit(&f), {10, 240, 100, 40});
    cache->hide();
    f.finir();
    ASSERT_TRUE(montrerActive(f));
    QScrollArea* zone = defilement(f);
    ASSERT_TRUE(zone);
    ASSERT_GT(zone->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(zone->verticalScrollBar()->maximum(), 0);
}

// A menu closed gives the focus back to the control that had it: the view stays where the user left it.
TEST_F(Ajustement, LeFocusRenduParUnMenuNeDeplacePasLaVue) {
    FormeLarge f;
    // Wider than the view, which shows its start when it takes the focus.
    auto* liste = f.forme.Ajouter(new QTableWidget(&f), {120, 40, 920, 200});
    f.finir();
    ASSERT_TRUE(montrerActive(f));
    liste->setFocus(Qt::OtherFocusReason);
    QScrollArea* zone = defilement(f);
    ASSERT_TRUE(zone);
    QScrollBar* barre = zone->horizontalScrollBar();
    ASSERT_GT(barre->maximum(), 0);
    barre->setValue(0);
    QMenu menu;
    menu.addAction(QStringLiteral("Copy"));
    menu.popup(liste->mapToGlobal(QPoint(20, 20)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    QTest::keyClick(&menu, Qt::Key_Escape);
    finir();
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), liste);
    EXPECT_EQ(barre->value(), 0);
}
