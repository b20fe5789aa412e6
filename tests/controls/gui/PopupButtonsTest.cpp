/*
 * Checks the menus that two kinds of push button build, open and act on: PBSelectionZone, whose
 * caption is its value, and PBRechercheLibrairie, whose value is a row index into a SourceListe.
 * Many tests open no popup: they let ConstruireMenu fill a local QMenu, read the entries back as
 * Item values and pass an action to Choisir as if the user had picked it. Where a real popup is
 * needed, a zero-delay timer is queued first, because the click or the Space key returns only once
 * the menu has closed; the timer's lambda looks at the menu and closes it from inside.
 */
#include "controls/gui/MenuDuBouton.h"
#include "controls/gui/PBRechercheLibrairie.h"
#include "controls/gui/PBSelectionZone.h"
#include "controls/gui/StyleFocus.h"

#include <QAccessible>
#include <QApplication>
#include <QKeySequence>
#include <QPushButton>

#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The source list as the main window fills it: heading, four fixed views, "Last search", heading,
// then the saved searches.
struct FakeSource : SourceListe {
    // Rows 0 to 6 are fixed, so the first saved search a test appends is row 7 and the next row 8.
    // Append only: the indices 5 and 6 returned below are positions in this list.
    QStringList rows{"LIBRARY",          "All my movies", "Movies not seen", "Lent",
                     "Latest additions", "Last search",   "SEARCHES"};
    int selected = 1;
    // QStringList::value gives an empty string for a row out of range, so an index such as 42 can
    // be looked up without an assertion.
    QString TexteLigne(int row) const override { return rows.value(row); }
    int NombreLignes() const override { return int(rows.size()); }
    int LigneSelectionnee() const override { return selected; }
    int IndiceDerniereRecherche() const override { return 5; }
    int IndiceRecherche() const override { return 6; }
};

// A copy of what the tests compare in a menu entry. The order of the fields must match the braced
// list in items(), which fills them by position.
struct Item {
    QString text;
    bool enabled, checked;
    // The action's data: for a library view the row it stands for, and invalid for the menu's
    // title.
    QVariant tag;
    bool icon;
};

// Copies the entries in menu order, with "-" in place of a separator's text. That differs from the
// region entry "--", which is a real choice.
QList<Item> items(QMenu& menu) {
    QList<Item> out;
    for (QAction* a : menu.actions())
        out.append({a->isSeparator() ? "-" : a->text(), a->isEnabled(), a->isChecked(), a->data(),
                    !a->icon().isNull()});
    return out;
}

// Compares the stored text exactly, so an ampersand in a name has to be given doubled. A text that
// matches nothing gives null, which Choisir takes as a dismissed menu: a misspelt entry shows up
// as a choice that did nothing.
QAction* find(QMenu& menu, const QString& text) {
    for (QAction* a : menu.actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

} // namespace

// The tick comes from comparing the caption with the entries, so the caption alone decides it; at
// most one entry is expected to carry it.
TEST(RegionZone, MenuAndCheckMark) {
    PBSelectionZone b;
    b.setText("B");
    QMenu menu;
    b.ConstruireMenu(&menu);
    QStringList texts;
    QStringList checked;
    for (const Item& i : items(menu)) {
        texts << i.text;
        if (i.checked)
            checked << i.text;
    }
    EXPECT_EQ(texts, (QStringList{"1", "2", "3", "4", "5", "6", "-", "A", "B", "C", "AB", "AC", "BC", "-",
                                  "All", "-", "--"}));
    EXPECT_EQ(checked, QStringList{"B"});

    // The comparison minds case: "all" is not the entry "All", so nothing is ticked.
    b.setText("all"); // matches no item
    QMenu other;
    b.ConstruireMenu(&other);
    for (const Item& i : items(other))
        EXPECT_FALSE(i.checked) << i.text.toStdString();
}

// The handler reads the caption while ValueChanged is being raised and still finds "2"; "--"
// appears only after it returns. A listener that calls text() therefore gets the value being left,
// and swapping the two steps in Choisir would change what it sees.
TEST(RegionZone, ValueChangedComesBeforeTheCaptionChanges) {
    PBSelectionZone b;
    b.setText("2");
    QStringList seen;
    QObject::connect(&b, &PBSelectionZone::ValueChanged, [&] { seen << b.text(); });
    QMenu menu;
    b.ConstruireMenu(&menu);
    b.Choisir(find(menu, "--"));
    EXPECT_EQ(seen, QStringList{"2"});
    EXPECT_EQ(b.text(), QStringLiteral("--"));
    b.Choisir(find(menu, "--")); // already shown: nothing
    b.Choisir(nullptr);          // dismissed: nothing
    EXPECT_EQ(seen.size(), 1);
    EXPECT_EQ(b.text(), QStringLiteral("--"));
}

// Goes through the real popup: click() runs the menu to its end, so the caption, the signal count
// and the recorded position can all be checked right after it.
TEST(RegionZone, PressPopsTheMenuBelowTheButton) {
    QWidget window;
    auto* b = new PBSelectionZone(&window);
    b->setGeometry(20, 30, 60, 24);
    b->setText("1");
    window.show();
    QPoint menuPos;
    // Queued before the click, since nothing after click() runs while the menu is open. The menu's
    // own event loop fires it.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        menuPos = menu->pos();
        // Return triggers the active entry, so "AB" is made active first.
        menu->setActiveAction(find(*menu, "AB"));
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QSignalSpy changed(b, &PBSelectionZone::ValueChanged);
    b->click();
    EXPECT_EQ(b->text(), QStringLiteral("AB"));
    EXPECT_EQ(changed.count(), 1);
    // 24 is the button's height, so the menu's top left corner sits on the button's bottom left
    // corner.
    EXPECT_EQ(menuPos, b->mapToGlobal(QPoint(0, 24)));
}

// Row 5, the last search, has no entry in the menu, so opening on it falls back to row 1, "All my
// movies". Other rows are taken as they are: 8 is the second saved search, after the seven fixed
// rows.
TEST(LibraryView, OpeningTakesTheSelectedView) {
    struct Case {
        int selected;
        QString caption;
        int index;
    };
    FakeSource source;
    source.rows << "Westerns"
                << "Noir";
    const Case cases[] = {{5, "All my movies", 1}, {8, "Noir", 8}, {3, "Lent", 3}};
    for (const Case& c : cases) {
        source.selected = c.selected;
        QWidget window;
        auto* b = new PBRechercheLibrairie(&window, &source);
        QString captionAtOpen;
        // Connected before show(), which is what raises Open. Reading the caption inside the
        // handler proves it is already set when listeners run.
        QObject::connect(b, &PBRechercheLibrairie::Open, [&] { captionAtOpen = b->text(); });
        window.show();
        EXPECT_EQ(captionAtOpen, c.caption);
        EXPECT_EQ(b->indiceLibrairie, c.index);
    }
}

// The menu leaves out both headings and the last search, so an entry's place and its row can
// differ: "Westerns" is entry 6 of the menu but row 7 of the source. The row is what the entry's
// data carries and what indiceLibrairie is compared with.
TEST(LibraryView, MenuListsFixedViewsAndSavedSearches) {
    FakeSource source;
    source.rows << "Westerns";
    PBRechercheLibrairie b(nullptr, &source);
    b.indiceLibrairie = 7;
    QMenu menu;
    b.ConstruireMenu(&menu);
    const auto list = items(menu);
    QStringList texts;
    for (const Item& i : list)
        texts << i.text;
    EXPECT_EQ(texts, (QStringList{"Select a search", "All my movies", "Movies not seen", "Lent",
                                  "Latest additions", "-", "Westerns"}));
    // The title is an entry too, but disabled and without data, so it can't be mistaken for row 0.
    EXPECT_FALSE(list[0].enabled);
    EXPECT_FALSE(list[0].tag.isValid());
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(list[i].tag.toInt(), i);
        EXPECT_TRUE(list[i].icon);
        EXPECT_FALSE(list[i].checked);
    }
    EXPECT_EQ(list[6].tag.toInt(), 7);
    EXPECT_TRUE(list[6].checked);
}

// Indices 0 and 6 are headings, 5 is the last search and 42 is past the end. None has an entry, so
// the menu must be built with no tick and no fallback to another view.
TEST(LibraryView, CheckMarkFollowsTheIndexOnly) {
    FakeSource source;
    for (int index : {0, 5, 6, 42}) {
        PBRechercheLibrairie b(nullptr, &source);
        b.indiceLibrairie = index;
        QMenu menu;
        b.ConstruireMenu(&menu);
        for (const Item& i : items(menu))
            EXPECT_FALSE(i.checked) << index;
        EXPECT_EQ(items(menu).last().text, QStringLiteral("-")); // no saved search: ends with the separator
    }
}

// Unlike the region button, which stays silent when its present value is chosen again, this one
// raises Popup each time a view is picked. Only a null action or the title leaves it unmoved.
TEST(LibraryView, ChoosingAndDismissing) {
    FakeSource source;
    PBRechercheLibrairie b(nullptr, &source);
    b.setText("Movies not seen");
    b.indiceLibrairie = 2;
    QSignalSpy popup(&b, &PBRechercheLibrairie::Popup);
    QMenu menu;
    b.ConstruireMenu(&menu);
    b.Choisir(find(menu, "Movies not seen"));
    EXPECT_EQ(b.text(), QStringLiteral("Movies not seen"));
    EXPECT_EQ(popup.count(), 1); // the same view raises Popup again
    b.Choisir(find(menu, "Lent"));
    EXPECT_EQ(b.text(), QStringLiteral("Lent"));
    EXPECT_EQ(b.indiceLibrairie, 3);
    b.Choisir(nullptr);
    // A user can't trigger the disabled title; handing it over directly checks that Choisir itself
    // ignores an entry without a row.
    b.Choisir(find(menu, "Select a search"));
    EXPECT_EQ(popup.count(), 2);
    EXPECT_EQ(b.indiceLibrairie, 3);
}

// Qt reads a single "&" in a menu or button text as the mark of a shortcut letter, so names are
// stored there with it doubled. Nom() must give back the name as the source has it, not the
// doubled text.
TEST(LibraryView, NamesWithAnAmpersandKeepIt) {
    FakeSource source;
    source.rows << "Films & Séries"
                << "Tom &Jerry";
    PBRechercheLibrairie b(nullptr, &source);
    QMenu menu;
    b.ConstruireMenu(&menu);
    // The two saved searches end the menu, so the last but one is the first of them, row 7.
    QAction* films = menu.actions().at(menu.actions().size() - 2);
    EXPECT_EQ(films->text(), QStringLiteral("Films && Séries")); // shown as one "&"
    b.Choisir(films);
    EXPECT_EQ(b.Nom(), QStringLiteral("Films & Séries"));
    EXPECT_EQ(b.indiceLibrairie, 7);

    // The caption shows the name whole, opened on the row or chosen: no "&" taken for a letter's mark.
    for (const bool choisi : {false, true}) {
        SCOPED_TRACE(choisi);
        // Row 8 is "Tom &Jerry", where the "&" stands right before a letter: left single, it would
        // make J a shortcut and vanish from the caption.
        source.selected = 8;
        PBRechercheLibrairie c(nullptr, &source);
        if (choisi) {
            // Called by hand because this button is never shown.
            c.Ouvrir();
            QMenu m;
            c.ConstruireMenu(&m);
            c.Choisir(m.actions().last());
        } else {
            c.Ouvrir();
        }
        EXPECT_EQ(c.Nom(), QStringLiteral("Tom &Jerry"));
        // A caption of "Tom &Jerry" would give Alt+J here; an empty sequence means the "&" was
        // doubled.
        EXPECT_TRUE(QKeySequence::mnemonic(c.text()).isEmpty());
        EXPECT_EQ(QAccessible::queryAccessibleInterface(&c)->text(QAccessible::Name),
                  QStringLiteral("Tom &Jerry"));
    }
}

namespace {

// What shows once Space opens `bouton`'s menu from the keyboard: the active entry, and whether each entry
// other than a separator and the menu's title is a choice that reads checked or not. Escape closes it.
struct Ouverture {
    // Reads "(none)" when the menu opened with no active entry, so that case has a text of its own
    // to compare with.
    QString active;
    QStringList nonCochables;
    bool enVue = false; // the active entry within the menu as it shows
};

// The lambda fills `o` through a reference while keyClick is still waiting on the open menu, so
// the result is complete when it is returned.
Ouverture OuvrirParEspace(QPushButton& bouton) {
    Ouverture o;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        o.active = menu->activeAction() ? menu->activeAction()->text() : QStringLiteral("(none)");
        // actionGeometry is in the menu's own coordinates. In a menu that scrolls, an entry out of
        // sight lies outside rect(), so this tells an active entry from a visible one.
        o.enVue = menu->activeAction() && menu->rect().contains(menu->actionGeometry(menu->activeAction()));
        // Skipping disabled entries is what leaves the title out.
        for (QAction* a : menu->actions())
            if (!a->isSeparator() && a->isEnabled() && !a->isCheckable())
                o.nonCochables << a->text();
        // Closes the menu without a choice and so lets the keyClick on the button return.
        QTest::keyClick(menu, Qt::Key_Escape);
    });
    QTest::keyClick(&bouton, Qt::Key_Space);
    return o;
}

} // namespace

// Space opens a choice's menu on the ticked entry, where a screen reader starts, not on the first one; every
// entry that makes a choice reads ticked or not; a menu with nothing ticked opens as Qt opens one.
TEST(PopupMenus, SpaceOpensTheMenuOnTheTickedEntry) {
    QWidget fenetre;
    auto* zone = new PBSelectionZone(&fenetre);
    zone->setText("B");
    FakeSource source;
    source.rows << "Westerns";
    auto* vues = new PBRechercheLibrairie(&fenetre, &source);
    vues->move(0, 40);
    auto* commandes = new QPushButton("Do", &fenetre);
    commandes->move(0, 80);
    // A plain button with command entries: nothing is checkable, so it is the case with no ticked
    // entry to start on.
    MenuDuBouton(
        commandes, [](QMenu* menu) { menu->addAction("Copy"), menu->addAction("Paste"); }, [](QAction*) {});
    fenetre.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
    QApplication::setActiveWindow(&fenetre);

    zone->setFocus();
    Ouverture o = OuvrirParEspace(*zone);
    EXPECT_EQ(o.active, QStringLiteral("B"));
    EXPECT_TRUE(o.nonCochables.isEmpty()) << o.nonCochables.join(", ").toStdString();
    EXPECT_EQ(zone->text(), QStringLiteral("B")) << "Escape keeps the choice";

    // Set after show(), since opening has already put the source's selected row, 1, in this index.
    vues->indiceLibrairie = 7;
    vues->setFocus();
    o = OuvrirParEspace(*vues);
    EXPECT_EQ(o.active, QStringLiteral("Westerns"));
    EXPECT_TRUE(o.nonCochables.isEmpty()) << o.nonCochables.join(", ").toStdString();

    commandes->setFocus();
    o = OuvrirParEspace(*commandes);
    EXPECT_EQ(o.active, QStringLiteral("(none)"));
}

// With more saved searches than the screen holds, the menu scrolls and opens on the ticked one, in view.
TEST(PopupMenus, ATallMenuOpensWithItsTickedEntryInView) {
    StyleFocus::Installer();
    QWidget fenetre;
    FakeSource source;
    // The number is padded to three digits, "Search 000" to "Search 299", and search i stands at
    // row 7 + i.
    for (int i = 0; i < 300; ++i)
        source.rows << QStringLiteral("Search %1").arg(i, 3, 10, QLatin1Char('0'));
    auto* vues = new PBRechercheLibrairie(&fenetre, &source);
    fenetre.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
    QApplication::setActiveWindow(&fenetre);
    // Row 257, far enough down that the menu has to scroll to show it.
    vues->indiceLibrairie = 7 + 250;
    vues->setFocus();
    const Ouverture o = OuvrirParEspace(*vues);
    EXPECT_EQ(o.active, QStringLiteral("Search 250"));
    EXPECT_TRUE(o.enVue);
}
