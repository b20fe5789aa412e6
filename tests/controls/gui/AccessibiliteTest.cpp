// What a screen reader reads of the drawn controls and of the combo boxes, through Qt's accessibility
// interfaces: the role, the name, the value and the actions, and that an action does what a click does.
#include "controls/gui/Accessibilite.h"
#include "controls/gui/imSplitter.h"
#include "controls/gui/mrtButton.h"
#include "controls/gui/mrtComboBox.h"
#include "controls/gui/mrtPicture.h"
#include "controls/gui/mrtRoundedMessage.h"
#include "controls/gui/mrtSelectPict.h"
#include "controls/gui/mrtStatusBar.h"
#include "controls/gui/mrtTopTitle.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

QAccessibleInterface* interface(QWidget* w) {
    return QAccessible::queryAccessibleInterface(w);
}

QStringList actions(QWidget* w) {
    QAccessibleActionInterface* a = interface(w)->actionInterface();
    return a ? a->actionNames() : QStringList();
}

void faire(QWidget* w, const QString& action) {
    interface(w)->actionInterface()->doAction(action);
}

} // namespace

// A flat button is a push button named by its caption, else by its tooltip (a name its window gives is
// kept); its press raises Action once, as the mouse's does, but only once the press has returned (a
// window that the action opens runs its own loop, which would hold the screen reader's call), and it
// still takes no focus.
TEST(AccessibiliteDessins, LeBoutonPlatEstUnBoutonNommeQueLOnPresse) {
    QWidget fenetre;
    auto* b = new mrtButton(&fenetre);
    b->resize(32, 21);
    fenetre.show();
    EXPECT_EQ(interface(b)->role(), QAccessible::Button);
    b->setToolTip(QStringLiteral("Add"));
    EXPECT_EQ(interface(b)->text(QAccessible::Name), QStringLiteral("Add"));
    b->setCaption(QStringLiteral("Internet"));
    EXPECT_EQ(interface(b)->text(QAccessible::Name), QStringLiteral("Internet"));
    b->setAccessibleName(QStringLiteral("Open"));
    b->setToolTip(QStringLiteral("Other"));
    b->setCaption(QStringLiteral("Other"));
    EXPECT_EQ(interface(b)->text(QAccessible::Name), QStringLiteral("Open"));

    QSignalSpy action(b, &mrtButton::Action);
    ASSERT_TRUE(actions(b).contains(QAccessibleActionInterface::pressAction()));
    faire(b, QAccessibleActionInterface::pressAction());
    EXPECT_EQ(action.count(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return action.count() == 1; }, 5000));
    QTest::qWait(200);
    EXPECT_EQ(action.count(), 1);
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(action.count(), 2);
    EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(interface(b)->state().focusable);
}

TEST(AccessibiliteDessins, LaTuileEstUnBoutonNommeQueLOnPresse) {
    QWidget fenetre;
    auto* t = new mrtSelectPict(&fenetre);
    t->resize(60, 40);
    fenetre.show();
    EXPECT_EQ(interface(t)->role(), QAccessible::Button);
    t->setToolTip(QStringLiteral("DVD"));
    EXPECT_EQ(interface(t)->text(QAccessible::Name), QStringLiteral("DVD"));
    QSignalSpy action(t, &mrtSelectPict::Action);
    faire(t, QAccessibleActionInterface::pressAction());
    EXPECT_EQ(action.count(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return action.count() == 1; }, 5000));
    QTest::mouseClick(t, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(action.count(), 2);
}

// Each drawn control that is no button reads as what it is, named by what it shows (else its tooltip).
TEST(AccessibiliteDessins, ChaqueControleDessineALeRoleDeCeQuIlEst) {
    struct Cas {
        const char* nom;
        std::function<QWidget*(QWidget*)> creer;
        QAccessible::Role role;
        QString nomLu;
    };
    const Cas cas[] = {
        {"title band",
         [](QWidget* p) {
             auto* t = new mrtTopTitle(p);
             t->setCaption(QStringLiteral("Statistics"));
             return t;
         },
         QAccessible::Heading, QStringLiteral("Statistics")},
        {"status bar",
         [](QWidget* p) {
             auto* s = new mrtStatusBar(p);
             s->setLeftMessage(QStringLiteral("Copied"));
             s->setCenterMessage(QStringLiteral("3 movie(s)"));
             return s;
         },
         QAccessible::StatusBar, QStringLiteral("Copied, 3 movie(s)")},
        {"message",
         [](QWidget* p) {
             auto* m = new mrtRoundedMessage(p);
             m->setText(QStringLiteral("/films/base.sqlite"));
             return m;
         },
         QAccessible::StaticText, QStringLiteral("/films/base.sqlite")},
        {"picture",
         [](QWidget* p) {
             auto* i = new mrtPicture(p);
             i->setToolTip(QStringLiteral("120x160"));
             return i;
         },
         QAccessible::Graphic, QStringLiteral("120x160")},
        {"splitter",
         [](QWidget* p) {
             auto* s = new imSplitter(p);
             s->setAccessibleName(QStringLiteral("Divider"));
             return s;
         },
         QAccessible::Splitter, QStringLiteral("Divider")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QWidget fenetre;
        QWidget* w = c.creer(&fenetre);
        ASSERT_TRUE(interface(w));
        EXPECT_EQ(interface(w)->role(), c.role);
        EXPECT_EQ(interface(w)->text(QAccessible::Name), c.nomLu);
        // Nothing to press: a click on them does nothing of their own.
        EXPECT_FALSE(actions(w).contains(QAccessibleActionInterface::pressAction()));
    }
}

// A picture its window acts on: the press calls what the window does on a click, once the press has
// returned, only while it is enabled; the arrows drawn one above the other: increase calls what a click on
// the upper one does, decrease what a click on the lower one does. Reading the actions calls nothing.
TEST(AccessibiliteDessins, UnePressionFaitCeQueFaitLeClic) {
    QWidget fenetre;
    QStringList faits;
    auto* image = new QLabel(&fenetre);
    image->resize(24, 16);
    Accessibilite::DonnerRole(image, QAccessible::Button);
    Accessibilite::PresserPar(image, [&] { faits << QStringLiteral("press"); });
    image->setAccessibleName(QStringLiteral("Search by"));
    auto* fleches = new QWidget(&fenetre);
    fleches->resize(14, 24);
    Accessibilite::DonnerRole(fleches, QAccessible::SpinBox);
    Accessibilite::HausserBaisserPar(
        fleches, [&] { faits << QStringLiteral("up"); }, [&] { faits << QStringLiteral("down"); });
    fenetre.show();

    EXPECT_EQ(interface(image)->role(), QAccessible::Button);
    EXPECT_EQ(interface(image)->text(QAccessible::Name), QStringLiteral("Search by"));
    EXPECT_TRUE(actions(image).contains(QAccessibleActionInterface::pressAction()));
    EXPECT_EQ(interface(fleches)->role(), QAccessible::SpinBox);
    EXPECT_TRUE(actions(fleches).contains(QAccessibleActionInterface::increaseAction()));
    EXPECT_TRUE(actions(fleches).contains(QAccessibleActionInterface::decreaseAction()));
    EXPECT_FALSE(actions(fleches).contains(QAccessibleActionInterface::pressAction()));
    QCoreApplication::processEvents();
    EXPECT_TRUE(faits.isEmpty());

    faire(image, QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(faits.isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return faits == QStringList{QStringLiteral("press")}; }, 5000));
    faire(fleches, QAccessibleActionInterface::increaseAction());
    faire(fleches, QAccessibleActionInterface::decreaseAction());
    const QStringList troisFaits{QStringLiteral("press"), QStringLiteral("up"), QStringLiteral("down")};
    EXPECT_TRUE(QTest::qWaitFor([&] { return faits == troisFaits; }, 5000));

    for (QWidget* w : {static_cast<QWidget*>(image), fleches})
        w->setEnabled(false);
    EXPECT_TRUE(actions(image).isEmpty());
    faire(image, QAccessibleActionInterface::pressAction());
    faire(fleches, QAccessibleActionInterface::increaseAction());
    // A press made after them, the picture enabled again, runs after anything they would have left to run.
    image->setEnabled(true);
    faire(image, QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(QTest::qWaitFor([&] { return faits.size() > 3; }, 5000));
    EXPECT_EQ(faits, troisFaits + QStringList{QStringLiteral("press")});
}

// A combo box is named by its label (the label whose buddy it is, or the caption the label pass keeps, also
// related to it) and offers its value (its current text, the edited one when it can be typed into) through
// its text interface, where Orca reads it; a name its window gives names it when no label shows. A query
// changes nothing (its list's selection stays the list's). It opens its list as a press on it does.
TEST(AccessibiliteMenus, UnMenuEstNommeParSonEtiquetteEtDonneSaValeurEnTexte) {
    QWidget fenetre;
    auto* etiquette = new QLabel(QStringLiteral("Genre"), &fenetre);
    auto* menu = new QComboBox(&fenetre);
    menu->addItems({QStringLiteral("Thriller"), QStringLiteral("Drama")});
    etiquette->setBuddy(menu);
    auto* saisie = new mrtComboBox(&fenetre);
    saisie->addItems({QStringLiteral("France")});
    auto* caseSaisie = new QCheckBox(QStringLiteral("Country"), &fenetre);
    Accessibilite::GarderLegende(saisie, caseSaisie);
    saisie->setEditText(QStringLiteral("Fra"));
    auto* seul = new QComboBox(&fenetre);
    seul->addItems({QStringLiteral("8")});
    seul->setAccessibleName(QStringLiteral("Note"));
    fenetre.show();

    Accessibilite::Installer();
    const auto etiquettes = [](QWidget* w) {
        QStringList noms;
        for (const auto& r : interface(w)->relations(QAccessible::Label))
            noms << r.first->text(QAccessible::Name);
        return noms;
    };
    const auto texte = [](QWidget* w) -> QString {
        QAccessibleTextInterface* t = interface(w)->textInterface();
        return t ? t->text(0, t->characterCount()) : QStringLiteral("(no text interface)");
    };
    EXPECT_EQ(interface(menu)->role(), QAccessible::ComboBox);
    EXPECT_EQ(interface(menu)->text(QAccessible::Name), QStringLiteral("Genre"));
    EXPECT_EQ(interface(menu)->text(QAccessible::Value), QStringLiteral("Thriller"));
    EXPECT_EQ(texte(menu), QStringLiteral("Thriller"));
    EXPECT_EQ(etiquettes(menu), QStringList{QStringLiteral("Genre")});
    EXPECT_EQ(interface(menu)->childCount(), 1);
    EXPECT_EQ(interface(saisie)->text(QAccessible::Name), QStringLiteral("Country"));
    EXPECT_EQ(interface(saisie)->text(QAccessible::Value), QStringLiteral("Fra"));
    EXPECT_EQ(texte(saisie), QStringLiteral("Fra"));
    EXPECT_EQ(etiquettes(saisie), QStringList{QStringLiteral("Country")});
    EXPECT_EQ(interface(saisie)->childCount(), 2);
    EXPECT_EQ(interface(saisie)->child(1)->object(), static_cast<QObject*>(saisie->lineEdit()));
    EXPECT_EQ(interface(seul)->text(QAccessible::Name), QStringLiteral("Note"));
    EXPECT_EQ(texte(seul), QStringLiteral("8"));

    const QModelIndexList avant = menu->view()->selectionModel()->selectedRows();
    menu->setCurrentIndex(1);
    EXPECT_EQ(interface(menu)->text(QAccessible::Name), QStringLiteral("Genre"));
    EXPECT_EQ(texte(menu), QStringLiteral("Drama"));
    EXPECT_EQ(menu->view()->selectionModel()->selectedRows(), avant);
    ASSERT_TRUE(actions(menu).contains(QAccessibleActionInterface::showMenuAction()));
    faire(menu, QAccessibleActionInterface::showMenuAction());
    EXPECT_TRUE(menu->view()->isVisible());
    EXPECT_TRUE(interface(menu)->state().expanded);
    faire(menu, QAccessibleActionInterface::showMenuAction());
    EXPECT_FALSE(menu->view()->isVisible());
}
