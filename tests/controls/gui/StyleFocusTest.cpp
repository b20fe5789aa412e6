// The program's style: every kind of control that takes the focus shows it once Tab has brought it there,
// in a light and in a dark palette (testsupport::PixelsNets).
#include "support/ClavierFenetres.h"
#include "support/FocusVisible.h"
#include "support/TestSupport.h"

#include "controls/gui/StyleFocus.h"
#include "controls/gui/mrtButton.h"
#include "controls/gui/mrtComboBox.h"
#include "controls/gui/mrtTextArea.h"
#include "controls/gui/mrtTextField.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QTableWidget>
#include <QToolButton>
#include <gtest/gtest.h>
#include <optional>

TEST(StyleFocus, ChaqueSorteDeControleMontreSonFocusDansLesDeuxPalettes) {
    StyleFocus::Installer();
    StyleFocus::Installer(); // once only
    ASSERT_TRUE(qobject_cast<StyleFocus*>(QApplication::style()));
    EXPECT_FALSE(qobject_cast<StyleFocus*>(static_cast<QProxyStyle*>(QApplication::style())->baseStyle()));
    const QPalette claire = QApplication::palette();
    for (const bool sombre : {false, true}) {
        SCOPED_TRACE(sombre ? "dark" : "light");
        QApplication::setPalette(sombre ? testsupport::PaletteSombre() : claire);
        QWidget fenetre;
        fenetre.resize(400, 520);
        QList<QWidget*> controles;
        const auto placer = [&](QWidget* w, const char* nom, const QRect& place) {
            w->setObjectName(QString::fromLatin1(nom));
            w->setGeometry(place);
            controles << w;
        };
        auto* depart = new QLineEdit(&fenetre);
        depart->setGeometry(10, 10, 100, 22);
        placer(new QPushButton(QStringLiteral("Cancel"), &fenetre), "QPushButton", {10, 40, 90, 22});
        auto* outil = new QToolButton(&fenetre);
        outil->setIcon(QIcon(QPixmap(16, 16)));
        outil->setFocusPolicy(Qt::TabFocus);
        placer(outil, "QToolButton", {110, 40, 22, 22});
        auto* dessine = new mrtButton(&fenetre);
        dessine->setFocusPolicy(Qt::TabFocus);
        placer(dessine, "mrtButton", {140, 40, 40, 21});
        placer(new QCheckBox(QStringLiteral("Show"), &fenetre), "QCheckBox", {10, 70, 120, 22});
        auto* radio = new QRadioButton(QStringLiteral("Title, Article"), &fenetre);
        radio->setChecked(true);
        placer(radio, "QRadioButton", {10, 100, 140, 22});
        auto* menu = new QComboBox(&fenetre);
        menu->addItems({QStringLiteral("100"), QStringLiteral("320")});
        placer(menu, "QComboBox", {10, 130, 120, 22});
        auto* saisie = new mrtComboBox(&fenetre);
        saisie->addItems({QStringLiteral("DVD"), QStringLiteral("Blu-ray")});
        placer(saisie, "mrtComboBox", {10, 160, 160, 22});
        auto* curseur = new QSlider(Qt::Horizontal, &fenetre);
        curseur->setRange(100, 140);
        placer(curseur, "QSlider", {10, 190, 110, 22});
        placer(new mrtTextField(&fenetre), "mrtTextField", {10, 220, 160, 22});
        auto* zone = new mrtTextArea(&fenetre);
        zone->setTabChangesFocus(true);
        placer(zone, "mrtTextArea", {10, 250, 300, 80});
        auto* liste = new QTableWidget(3, 2, &fenetre);
        for (int l = 0; l < 3; ++l)
            for (int c = 0; c < 2; ++c)
                liste->setItem(l, c, new QTableWidgetItem(QStringLiteral("Film %1").arg(l)));
        liste->setTabKeyNavigation(false);
        placer(liste, "QTableWidget", {10, 340, 300, 120});
        auto* fin = new QLineEdit(&fenetre);
        fin->setGeometry(10, 470, 100, 22);

        ASSERT_TRUE(testsupport::MontrerActive(fenetre));
        depart->setFocus(Qt::TabFocusReason);
        QTest::keyClick(depart, Qt::Key_Tab);
        for (QWidget* c : controles) {
            SCOPED_TRACE(c->objectName().toStdString());
            ASSERT_EQ(testsupport::NomControle(QApplication::focusWidget()), c->objectName());
            const QImage avec = c->grab().toImage();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            const QImage sans = c->grab().toImage();
            EXPECT_GE(testsupport::PixelsNets(avec, sans), c->width() + c->height());
        }
    }
    QApplication::setPalette(claire);
}

namespace {

// The pixels of `image` that stand out from `fond` by a contrast of 3 to 1.
int PixelsSurFond(const QImage& image, const QColor& fond) {
    QImage uni(image.size(), image.format());
    uni.fill(fond);
    return testsupport::PixelsNets(image, uni);
}

} // namespace

TEST(StyleFocus, LaCaseDUneListeSeDetacheDeSonFondDansLesDeuxPalettes) {
    StyleFocus::Installer();
    const QPalette claire = QApplication::palette();
    for (const bool sombre : {false, true}) {
        SCOPED_TRACE(sombre ? "dark" : "light");
        QApplication::setPalette(sombre ? testsupport::PaletteSombre() : claire);
        QTableWidget liste(2, 1);
        liste.resize(200, 120);
        for (int l = 0; l < 2; ++l) {
            auto* item = new QTableWidgetItem();
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
            liste.setItem(l, 0, item);
        }
        ASSERT_TRUE(testsupport::MontrerActive(liste));
        const QRect cellule = liste.visualItemRect(liste.item(1, 0));
        const QImage image = liste.viewport()->grab(cellule).toImage();
        const int cote = liste.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &liste);
        EXPECT_GE(PixelsSurFond(image, liste.palette().color(QPalette::Base)), 3 * cote);
    }
    QApplication::setPalette(claire);
}

namespace {

// A window whose button has the focus, given without the keyboard, and a dialog over it.
struct FenetreEtDialogue {
    QWidget fenetre;
    QPushButton* bouton = new QPushButton(QStringLiteral("Backup"), &fenetre);
    QDialog* dialogue = new QDialog(&fenetre);

    FenetreEtDialogue() {
        fenetre.resize(300, 100);
        bouton->setGeometry(10, 10, 120, 26);
        auto* ok = new QPushButton(QStringLiteral("OK"), dialogue);
        ok->setGeometry(10, 10, 80, 26);
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, dialogue, &QDialog::accept);
        dialogue->resize(200, 60);
        // The user's last input is a click: the window opens as one reached by the mouse.
        QTest::mouseClick(&fenetre, Qt::LeftButton);
    }
};

} // namespace

// The window the focus comes back to when a dialog closes: by a key it shows its focus at once, by a click
// it does not, as the platform does.
TEST(StyleFocus, LaFenetreRetrouveeMontreSonFocusSiUneToucheAFermeLeDialogue) {
    StyleFocus::Installer();
    struct Cas {
        const char* nom;
        std::optional<Qt::Key> touche; // none: a click on the dialog's button
        bool anneau;
    };
    for (const Cas& c : {Cas{"Return", Qt::Key_Return, true}, Cas{"Escape", Qt::Key_Escape, true},
                         Cas{"a click", std::nullopt, false}}) {
        SCOPED_TRACE(c.nom);
        FenetreEtDialogue f;
        ASSERT_TRUE(testsupport::MontrerActive(f.fenetre));
        QTest::mouseClick(f.bouton, Qt::LeftButton, {}, QPoint(5, 5));
        f.bouton->setFocus(Qt::MouseFocusReason);
        const QImage sans = f.bouton->grab().toImage();
        ASSERT_TRUE(testsupport::MontrerActive(*f.dialogue));
        if (c.touche)
            QTest::keyClick(QApplication::focusWidget(), *c.touche);
        else
            QTest::mouseClick(f.dialogue->findChild<QPushButton*>(), Qt::LeftButton);
        ASSERT_FALSE(f.dialogue->isVisible());
        // The window manager gives the window the focus back.
        ASSERT_TRUE(testsupport::MontrerActive(f.fenetre));
        ASSERT_EQ(QApplication::focusWidget(), f.bouton);
        EXPECT_EQ(f.fenetre.testAttribute(Qt::WA_KeyboardFocusChange), c.anneau);
        const int nets = testsupport::PixelsNets(f.bouton->grab().toImage(), sans);
        if (c.anneau) {
            EXPECT_GE(nets, f.bouton->width() + f.bouton->height());
        } else {
            EXPECT_EQ(nets, 0);
        }
    }
}

TEST(StyleFocus, LeDialogueQuUneToucheOuvreMontreSonFocus) {
    StyleFocus::Installer();
    FenetreEtDialogue f;
    QObject::connect(f.bouton, &QPushButton::clicked, f.dialogue, [&] {
        f.dialogue->show();
        f.dialogue->activateWindow();
    });
    ASSERT_TRUE(testsupport::MontrerActive(f.fenetre));
    f.bouton->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(f.bouton, Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == f.dialogue; }));
    auto* ok = f.dialogue->findChild<QPushButton*>();
    ASSERT_EQ(QApplication::focusWidget(), ok);
    const QImage avec = ok->grab().toImage();
    ok->clearFocus();
    EXPECT_GE(testsupport::PixelsNets(avec, ok->grab().toImage()), ok->width() + ok->height());
}

// A click presses a push button and leaves the focus in the field a user typed in; Tab still reaches the
// button. A focus policy the window gave its button stays.
TEST(StyleFocus, UnClicLaisseLeFocusOuIlEtaitEtTabAtteintLeBouton) {
    StyleFocus::Installer();
    QDialog fenetre;
    fenetre.resize(300, 100);
    auto* champ = new QLineEdit(&fenetre);
    champ->setGeometry(10, 10, 120, 22);
    auto* bouton = new QPushButton(QStringLiteral("Clear"), &fenetre);
    bouton->setGeometry(140, 10, 80, 22);
    auto* choisi = new QPushButton(QStringLiteral("Sort"), &fenetre);
    choisi->setGeometry(140, 40, 80, 22);
    choisi->setFocusPolicy(Qt::ClickFocus);
    int clics = 0;
    QObject::connect(bouton, &QPushButton::clicked, [&clics] { ++clics; });
    ASSERT_TRUE(testsupport::MontrerActive(fenetre));
    QTest::mouseClick(champ, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), champ);
    QTest::mouseClick(bouton, Qt::LeftButton);
    EXPECT_EQ(clics, 1);
    EXPECT_EQ(QApplication::focusWidget(), champ);
    QTest::keyClick(champ, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), bouton);
    EXPECT_EQ(choisi->focusPolicy(), Qt::ClickFocus);
}

// A menu of more items than the screen holds (300 profiles, thousands of borrowers) keeps to the screen in
// one column and scrolls: the keyboard brings its last item into view.
TEST(StyleFocus, UnMenuPlusHautQueLEcranDefile) {
    StyleFocus::Installer();
    QMenu menu;
    for (int i = 0; i < 300; ++i)
        menu.addAction(QStringLiteral("Profile %1").arg(i, 3, 10, QLatin1Char('0')));
    const QRect ecran = QApplication::primaryScreen()->availableGeometry();
    menu.popup(ecran.topLeft());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    EXPECT_LE(menu.height(), ecran.height());
    const QList<QAction*> actions = menu.actions();
    EXPECT_EQ(menu.actionGeometry(actions.first()).left(), menu.actionGeometry(actions.last()).left());
    EXPECT_FALSE(menu.rect().contains(menu.actionGeometry(actions.last())));
    QTest::keyClick(&menu, Qt::Key_End);
    EXPECT_EQ(menu.activeAction(), actions.last());
    EXPECT_TRUE(menu.rect().contains(menu.actionGeometry(actions.last())));
}

TEST(StyleFocus, UnNomTresLongTientDansSonMenu) {
    StyleFocus::Installer();
    const QString nom = QStringLiteral("Start of the name && ") + QString(400, u'x') + QStringLiteral(" end");
    QMenu menu;
    QAction* longue = menu.addAction(nom);
    QAction* courte = menu.addAction(QStringLiteral("&Short"));
    courte->setShortcut(QKeySequence(QStringLiteral("Ctrl+K")));
    const QRect ecran = QApplication::primaryScreen()->availableGeometry();
    menu.popup(ecran.topLeft());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    // The label is cut to half the screen; the check, icon and shortcut columns take the rest.
    EXPECT_LE(menu.width(), ecran.width() / 2 + menu.fontMetrics().averageCharWidth() * 24);
    EXPECT_TRUE(menu.rect().contains(menu.actionGeometry(longue)));
    // What Orca reads and the user picks is still the whole name.
    EXPECT_EQ(longue->text(), nom);
    const QImage vue = menu.grab().toImage();
    ASSERT_FALSE(vue.isNull());
    // The end of the name is drawn in the item's right half.
    const QRect ligne = menu.actionGeometry(longue);
    const QColor fond = vue.pixelColor(ligne.left() + 2, ligne.center().y());
    int encre = 0;
    for (int x = ligne.center().x(); x < ligne.right(); ++x)
        for (int y = ligne.top(); y <= ligne.bottom(); ++y)
            encre += vue.pixelColor(x * vue.width() / menu.width(), y * vue.height() / menu.height()) != fond;
    EXPECT_GT(encre, 0);
}

// A combo box's list, which the style draws with the menus' elements, shows a long item as wide as the list.
TEST(StyleFocus, UnLongElementDeListeDeroulanteNEstPasRaccourci) {
    StyleFocus::Installer();
    QComboBox liste;
    liste.addItem(QStringLiteral("A long item ") + QString(300, u'c'));
    liste.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&liste));
    liste.showPopup();
    QWidget* vue = liste.view()->viewport();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(vue->window()));
    const QImage image = vue->grab().toImage();
    const QRect ligne = liste.view()->visualRect(liste.model()->index(0, 0));
    const int milieu = ligne.center().y();
    const QColor fond = image.pixelColor(ligne.right() - 4, milieu);
    // Ink in the row's last fifth, across the text's middle: the text runs on to the list's edge.
    int encre = 0;
    for (int x = ligne.left() + ligne.width() * 4 / 5; x < ligne.right() - 4; ++x)
        for (int y = milieu - 2; y <= milieu + 2; ++y)
            encre += image.pixelColor(x * image.width() / vue->width(), y * image.height() / vue->height()) !=
                     fond;
    EXPECT_GT(encre, 0);
    liste.hidePopup();
}
