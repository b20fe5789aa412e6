// What a screen reader reads of the drawn controls and of the combo boxes, through Qt's accessibility
// interfaces: the role, the name, the value and the actions, and that an action does what a click does.
#include "controls/gui/Accessibilite.h"
#include "controls/gui/ClavierListes.h"
#include "controls/gui/imSplitter.h"
#include "controls/gui/mrtButton.h"
#include "controls/gui/mrtComboBox.h"
#include "controls/gui/mrtPicture.h"
#include "controls/gui/mrtRoundedMessage.h"
#include "controls/gui/mrtSelectPict.h"
#include "controls/gui/mrtStatusBar.h"
#include "controls/gui/mrtTopTitle.h"
#include "support/AttenteQt.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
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

// Shows `fenetre` as the active window with the focus on `w`.
::testing::AssertionResult montrerAvecLeFocus(QWidget& fenetre, QWidget* w) {
    fenetre.show();
    if (!QTest::qWaitForWindowExposed(&fenetre))
        return ::testing::AssertionFailure() << "the window does not show";
    QApplication::setActiveWindow(&fenetre);
    w->setFocus();
    if (!QTest::qWaitFor([&] { return w->hasFocus(); }, attente::Delai(5000)))
        return ::testing::AssertionFailure() << "the control does not take the focus";
    return ::testing::AssertionSuccess();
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
    EXPECT_TRUE(QTest::qWaitFor([&] { return action.count() == 1; }, attente::Delai(5000)));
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
    EXPECT_TRUE(QTest::qWaitFor([&] { return action.count() == 1; }, attente::Delai(5000)));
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
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return faits == QStringList{QStringLiteral("press")}; }, attente::Delai(5000)));
    faire(fleches, QAccessibleActionInterface::increaseAction());
    faire(fleches, QAccessibleActionInterface::decreaseAction());
    const QStringList troisFaits{QStringLiteral("press"), QStringLiteral("up"), QStringLiteral("down")};
    EXPECT_TRUE(QTest::qWaitFor([&] { return faits == troisFaits; }, attente::Delai(5000)));

    for (QWidget* w : {static_cast<QWidget*>(image), fleches})
        w->setEnabled(false);
    EXPECT_TRUE(actions(image).isEmpty());
    faire(image, QAccessibleActionInterface::pressAction());
    faire(fleches, QAccessibleActionInterface::increaseAction());
    // A press made after them, the picture enabled again, runs after anything they would have left to run.
    image->setEnabled(true);
    faire(image, QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(QTest::qWaitFor([&] { return faits.size() > 3; }, attente::Delai(5000)));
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
    // Its list, then the item of its choice.
    ASSERT_EQ(interface(menu)->childCount(), 2);
    EXPECT_EQ(interface(menu)->child(1)->role(), QAccessible::ListItem);
    EXPECT_EQ(interface(menu)->child(1)->text(QAccessible::Name), QStringLiteral("Thriller"));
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

// Down and Up on a combo box whose list is closed give the focus to the item of the new choice, a child of
// the combo box, a new one for each choice: Orca says each (the value change Qt sends it drops for a combo
// box). A typed-in combo box says its new text through its field.
TEST(AccessibiliteMenus, LesFlechesDonnentLeFocusAuNouveauChoix) {
    Accessibilite::Installer();
    QWidget fenetre;
    auto* menu = new QComboBox(&fenetre);
    menu->addItems({QStringLiteral("9"), QStringLiteral("8"), QStringLiteral("7")});
    auto* saisie = new mrtComboBox(&fenetre);
    saisie->addItems({QStringLiteral("France"), QStringLiteral("Italy")});
    saisie->move(0, 40);
    ASSERT_TRUE(montrerAvecLeFocus(fenetre, menu));
    const auto choix = [&]() -> QAccessibleInterface* {
        QAccessibleInterface* c = interface(menu)->child(interface(menu)->childCount() - 1);
        return c && c->role() == QAccessible::ListItem ? c : nullptr;
    };
    ASSERT_TRUE(choix());
    EXPECT_EQ(choix()->text(QAccessible::Name), QStringLiteral("9"));
    EXPECT_TRUE(choix()->state().focused);

    QList<QAccessibleInterface*> vus{choix()};
    QStringList noms;
    for (Qt::Key touche : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}) {
        QTest::keyClick(menu, touche);
        ASSERT_TRUE(choix());
        noms << choix()->text(QAccessible::Name);
        EXPECT_EQ(choix()->parent(), interface(menu));
        EXPECT_EQ(interface(menu)->indexOfChild(choix()), interface(menu)->childCount() - 1);
        EXPECT_TRUE(choix()->state().focused && choix()->state().selected);
        vus << choix();
    }
    EXPECT_EQ(noms, (QStringList{QStringLiteral("8"), QStringLiteral("7"), QStringLiteral("8")}));
    EXPECT_NE(vus.at(0), vus.at(1));
    EXPECT_NE(vus.at(1), vus.at(2));
    EXPECT_EQ(vus.at(1), vus.at(3));
    EXPECT_FALSE(vus.at(2)->state().focused);
    menu->clearFocus();
    EXPECT_FALSE(choix()->state().focused);

    // A typed-in combo box has no such item: its field speaks.
    EXPECT_EQ(interface(saisie)->childCount(), 2);
    menu->clear();
    EXPECT_EQ(interface(menu)->childCount(), 1);
    EXPECT_FALSE(vus.at(1)->isValid());
}

// A check box of three states reads partly checked in its third, not checked; checked and not checked as a
// plain one, named by its text, toggled as a click toggles it.
TEST(AccessibiliteCoches, LaCocheATroisEtatsSeLitEnPartieCochee) {
    Accessibilite::Installer();
    QGroupBox fenetre(QStringLiteral("Options"));
    auto* vu = new QCheckBox(QStringLiteral("Movie &seen"), &fenetre);
    vu->setTristate(true);
    vu->setCheckState(Qt::PartiallyChecked);
    fenetre.show();
    QAccessibleInterface* i = interface(vu);
    EXPECT_EQ(i->role(), QAccessible::CheckBox);
    EXPECT_EQ(i->text(QAccessible::Name), QStringLiteral("Movie seen"));
    EXPECT_TRUE(i->state().checkable);
    EXPECT_FALSE(i->state().checked);
    EXPECT_TRUE(i->state().checkStateMixed);
    vu->setCheckState(Qt::Checked);
    EXPECT_TRUE(i->state().checked);
    EXPECT_FALSE(i->state().checkStateMixed);
    ASSERT_TRUE(i->actionInterface());
    i->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(vu->checkState(), Qt::Unchecked);
    EXPECT_FALSE(i->state().checked);
    EXPECT_FALSE(i->state().checkStateMixed);
}

// In a list whose rows have a tick (ClavierListeACocher), the check box a screen reader is sent to: as the
// list takes the focus and as an arrow comes to a row, the row's tick named by the texts the row shows, with
// its state; after Space, from the tick or from the text cell, named by the row's text cell (where typed
// letters search) or by the column given for it (a loan's title), never by the tick column's heading, with
// its new state.
TEST(AccessibiliteCoches, LaCocheDUneLigneSeNommeParSaLigneAvecSonEtat) {
    struct Cas {
        const char* nom;
        int colonnes;
        int coche;
        int sansTexte;
        int texte;  // given to the helper
        int cachee; // a hidden column, or -1
        int noms;   // the column the names are in
        int renvoi; // a column with a reference before the names, or -1
        int nomme;  // the column given to name the tick after Space, or -1
    };
    const Cas cas[] = {
        // The TMDb languages: a tick and a name, the heading hidden (its sections read "1", "2").
        {"tick, name", 2, 0, 1, -1, -1, 1, -1, -1},
        // The loans: a tick, a hidden identifier, a reference, the title, which names the row after Space.
        {"tick, id, reference, title", 4, 0, 1, -1, 1, 3, 2, 3},
        // The script manager: a tick, a picture, the name.
        {"tick, picture, name", 3, 0, 1, 2, -1, 2, -1, -1},
    };
    const QStringList noms{"Alpha", "Bravo", "Charlie"};
    Accessibilite::Installer();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QWidget fenetre;
        auto* liste = new QTableWidget(int(noms.size()), c.colonnes, &fenetre);
        liste->horizontalHeader()->hide();
        liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
        for (int l = 0; l < noms.size(); ++l)
            for (int col = 0; col < c.colonnes; ++col) {
                auto* item = new QTableWidgetItem;
                if (col == c.coche) {
                    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
                    item->setCheckState(l == 1 ? Qt::Checked : Qt::Unchecked);
                } else if (col == c.noms) {
                    item->setText(noms.at(l));
                } else if (col == c.renvoi) {
                    item->setText(QStringLiteral("R%1").arg(l));
                } else if (col == c.cachee) {
                    item->setText(QString::number(l + 100));
                }
                liste->setItem(l, col, item);
            }
        if (c.cachee >= 0)
            liste->setColumnHidden(c.cachee, true);
        ClavierListeACocher(liste, c.coche, c.sansTexte, c.texte, c.nomme);
        ASSERT_TRUE(montrerAvecLeFocus(fenetre, liste));
        auto* porteur = liste->findChild<QWidget*>(QStringLiteral("porteurDeLaCoche"));
        ASSERT_TRUE(porteur);
        const auto lue = [&]() -> QAccessibleInterface* {
            QAccessibleInterface* p = interface(porteur);
            return p && p->childCount() == 1 ? p->child(0) : nullptr;
        };
        // The text cell of a row (where typed letters search), and the texts the row shows.
        const auto texte = [&](int l) { return c.renvoi >= 0 ? QStringLiteral("R%1").arg(l) : noms.at(l); };
        const auto ligne = [&](int l) { return c.renvoi >= 0 ? texte(l) + u", " + noms.at(l) : noms.at(l); };
        // The name of a row's tick after Space.
        const auto nomme = [&](int l) { return c.nomme >= 0 ? liste->item(l, c.nomme)->text() : texte(l); };
        const auto verifier = [&](const QString& nom, bool coche, const char* quand) {
            SCOPED_TRACE(quand);
            QAccessibleInterface* i = lue();
            ASSERT_TRUE(i);
            EXPECT_EQ(i->role(), QAccessible::CheckBox);
            EXPECT_EQ(i->text(QAccessible::Name), nom);
            EXPECT_TRUE(i->state().checkable);
            EXPECT_EQ(bool(i->state().checked), coche);
            EXPECT_TRUE(i->state().focused);
            EXPECT_EQ(i->parent(), interface(porteur));
            EXPECT_EQ(interface(porteur)->indexOfChild(i), 0);
        };

        // The row the list stands on as it takes the focus, said after the list.
        ASSERT_TRUE(QTest::qWaitFor([&] { return lue() != nullptr; }, attente::Delai(5000)));
        verifier(ligne(0), false, "focus");
        QTest::keyClick(liste, Qt::Key_Down);
        verifier(ligne(1), true, "Down");
        const auto id = [&] { return lue() ? QAccessible::uniqueId(lue()) : QAccessible::Id(0); };
        QAccessible::Id avant = id();
        QTest::keyClick(liste, Qt::Key_Space);
        verifier(nomme(1), false, "Space");
        EXPECT_NE(id(), avant) << "a new object, which a screen reader says";
        // A letter takes the keyboard to the text cell of the row it finds; Space there turns the row's tick.
        QTest::keyClicks(liste, texte(2));
        ASSERT_EQ(liste->currentRow(), 2);
        EXPECT_NE(liste->currentColumn(), c.coche);
        verifier(ligne(2), false, "a letter");
        // Once the search's pause has passed (a space typed within it is one of the letters searched).
        const int intervalle = QApplication::keyboardInputInterval();
        QApplication::setKeyboardInputInterval(0);
        QTest::keyClick(liste, Qt::Key_Space);
        QApplication::setKeyboardInputInterval(intervalle);
        EXPECT_EQ(liste->item(2, c.coche)->checkState(), Qt::Checked);
        verifier(nomme(2), true, "Space on the text cell");
        // Left stays on the row, off its tick: nothing new is said of it.
        avant = id();
        QTest::keyClick(liste, Qt::Key_Left);
        EXPECT_EQ(id(), avant);
        EXPECT_EQ(liste->currentRow(), 2);
        EXPECT_GE(liste->currentColumn(), c.sansTexte);
        // Home and End go to the first and the last row, on its text cell, and say it with its tick, also
        // from the row they go to: each time a new check box, which a screen reader says.
        const struct {
            Qt::Key touche;
            int ligne;
            bool coche;
            const char* quand;
        } bouts[] = {{Qt::Key_Home, 0, false, "Home"},
                     {Qt::Key_Home, 0, false, "Home on the first row"},
                     {Qt::Key_End, 2, true, "End"},
                     {Qt::Key_End, 2, true, "End on the last row"}};
        for (const auto& b : bouts) {
            avant = id();
            QTest::keyClick(liste, b.touche);
            EXPECT_EQ(liste->currentRow(), b.ligne) << b.quand;
            EXPECT_GE(liste->currentColumn(), c.sansTexte) << b.quand;
            EXPECT_NE(id(), avant) << b.quand;
            verifier(ligne(b.ligne), b.coche, b.quand);
        }
    }
}

// A page of a tab widget reads as a page named by its tab, so that the focus that comes into it by Ctrl+Tab
// says where it came; a page that is a control of its own keeps its interface.
TEST(AccessibilitePages, UnePageEstNommeeParSonOnglet) {
    Accessibilite::Installer();
    QTabWidget onglets;
    auto* general = new QWidget;
    auto* affiche = new QWidget;
    auto* liste = new QLabel(QStringLiteral("Notes"));
    onglets.addTab(general, QStringLiteral("&General"));
    onglets.addTab(affiche, QStringLiteral("Poster"));
    onglets.addTab(liste, QStringLiteral("Notes"));
    onglets.show();
    EXPECT_EQ(interface(general)->role(), QAccessible::PageTab);
    EXPECT_EQ(interface(general)->text(QAccessible::Name), QStringLiteral("General"));
    EXPECT_EQ(interface(affiche)->text(QAccessible::Name), QStringLiteral("Poster"));
    EXPECT_EQ(interface(liste)->role(), QAccessible::StaticText);
    auto* seul = new QWidget(&onglets);
    EXPECT_NE(interface(seul)->role(), QAccessible::PageTab);
}

// A stack of pages, the tab widget's or a window's, only lays them out: a plain container, which a screen
// reader passes over, that still holds its pages; one given a name reads as a layered pane.
TEST(AccessibilitePages, UnePileDePagesNEstQuUnConteneur) {
    Accessibilite::Installer();
    QTabWidget onglets;
    auto* general = new QWidget;
    onglets.addTab(general, QStringLiteral("General"));
    QStackedWidget pile;
    auto* etape = new QWidget;
    pile.addWidget(etape);
    onglets.show();
    pile.show();
    for (QWidget* page : {general, etape}) {
        QAccessibleInterface* conteneur = interface(page->parentWidget());
        ASSERT_TRUE(conteneur);
        EXPECT_EQ(conteneur->role(), QAccessible::Client);
        EXPECT_GE(conteneur->indexOfChild(interface(page)), 0);
    }
    pile.setAccessibleName(QStringLiteral("Steps"));
    EXPECT_EQ(interface(&pile)->role(), QAccessible::LayeredPane);
}

// Tab enters a set of radio buttons on its chosen one, also when the program chose it, Shift+Tab too; the
// arrows still move the choice inside it.
TEST(AccessibiliteChoix, TabEntreSurLeBoutonChoisi) {
    Accessibilite::Installer();
    QWidget fenetre;
    auto* avant = new QLineEdit(&fenetre);
    auto* groupe = new QGroupBox(QStringLiteral("Layout"), &fenetre);
    groupe->move(0, 30);
    QList<QRadioButton*> boutons;
    for (const char* nom : {"Slim", "Standard", "Double"}) {
        boutons << new QRadioButton(QString::fromLatin1(nom), groupe);
        boutons.last()->move(0, 20 * int(boutons.size()));
    }
    boutons.at(1)->setChecked(true);
    auto* apres = new QLineEdit(&fenetre);
    apres->move(0, 150);
    ASSERT_TRUE(montrerAvecLeFocus(fenetre, avant));
    QTest::keyClick(avant, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), boutons.at(1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), apres);

    boutons.at(2)->setChecked(true);
    QTest::keyClick(apres, Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), boutons.at(2));
    QTest::keyClick(boutons.at(2), Qt::Key_Up);
    EXPECT_TRUE(boutons.at(1)->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), boutons.at(1));
    QTest::keyClick(boutons.at(1), Qt::Key_Tab);
    QTest::keyClick(apres, Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), boutons.at(1));
}
