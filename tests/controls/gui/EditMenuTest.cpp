/*
 * Checks the context menu of the edit controls: its entries and their order, when each is enabled,
 * and what choosing one does to text, selection, cursor and clipboard. Most tests put a control in
 * a window, set text and clipboard, then either read the menu through menuOf or act through
 * chooseEntry; the last one opens the menu with a real right click. The clipboard is shared by the
 * whole application, so a test whose result depends on it fills or clears it first.
 */
#include "EditControls.h"

#include "controls/gui/mrtMenuEdition.h"
#include "controls/mrtMXCV.h"
#include "core/Localisation.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QImage>
#include <QMimeData>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

const Kind kAllKinds[] = {Kind::Field, Kind::Area, Kind::Combo};

// Texts and enabled flags of the menu entries, in order ("-" for the separator).
struct MenuState {
    // Both lists run in step, one element per action, the separator included at index 4.
    QStringList texts;
    QList<bool> enabled;
};

// Copies what the tests compare, since the actions die with the local menu on return.
MenuState menuOf(EditControl& c) {
    QMenu menu;
    EXPECT_TRUE(c.build(&menu));
    MenuState s;
    for (QAction* a : menu.actions()) {
        s.texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
        s.enabled << a->isEnabled();
    }
    return s;
}

void setClipboardText(const QString& t) {
    QApplication::clipboard()->setText(t);
}

void setClipboardPictureOnly() {
    auto* data = new QMimeData;
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::red);
    data->setImageData(img);
    // The clipboard takes ownership of data, so it is not deleted here. It holds an image and no
    // text, which is what must leave Paste disabled.
    QApplication::clipboard()->setMimeData(data);
}

// Enabled flags of Cut, Copy, Paste, Clear, Select all.
QList<bool> entries(const MenuState& s) {
    // Index 4 is the separator and is skipped. The state must hold all six actions, or the
    // indexing runs past the end.
    return {s.enabled[0], s.enabled[1], s.enabled[2], s.enabled[3], s.enabled[5]};
}

} // namespace

TEST(EditMenu, EntriesInOrderWithSeparator) {
    QWidget window;
    for (Kind k : kAllKinds) {
        SCOPED_TRACE(kindName(k));
        auto c = makeControl(k, &window);
        const MenuState s = menuOf(*c);
        EXPECT_EQ(s.texts, (QStringList{"Cut", "Copy", "Paste", "Clear", "-", "Select all"}));
    }
}

TEST(EditMenu, ActionsOnEveryControl) {
    struct Case {
        QString entry;
        QString clipboardBefore;
        QString textAfter;
        QString clipboardAfter;
        int cursorAfter; // -1: selection cd kept
    };
    // Each case starts from "abcdef" with "cd" selected. Cut and Clear leave "abef" with the
    // cursor at 2; Paste puts "XY" in its place, so the cursor ends at 2 + 2 = 4. The "zz" put on
    // the clipboard beforehand tells Cut and Copy, which replace it, from Clear, which must not
    // touch it.
    const Case cases[] = {
        {"Cut", "zz", "abef", "cd", 2},
        {"Copy", "zz", "abcdef", "cd", -1},
        {"Clear", "zz", "abef", "zz", 2},
        {"Paste", "XY", "abXYef", "XY", 4},
    };
    for (Kind k : kAllKinds) {
        for (const Case& cs : cases) {
            SCOPED_TRACE(std::string(kindName(k)) + " " + cs.entry.toStdString());
            // A new window and control for each case, so no text or selection is carried over from
            // the case before.
            QWidget window;
            auto c = makeControl(k, &window);
            setClipboardText(cs.clipboardBefore);
            c->set("abcdef", 2, 2);
            EXPECT_FALSE(chooseEntry(*c, cs.entry));
            EXPECT_EQ(c->text(), cs.textAfter);
            EXPECT_EQ(QApplication::clipboard()->text(), cs.clipboardAfter);
            if (cs.cursorAfter < 0)
                EXPECT_EQ(c->selected(), QStringLiteral("cd"));
            else
                EXPECT_EQ(c->cursor(), cs.cursorAfter);
        }
    }
}

TEST(EditMenu, SelectAllAndSeparator) {
    for (Kind k : kAllKinds) {
        SCOPED_TRACE(kindName(k));
        QWidget window;
        auto c = makeControl(k, &window);
        // Cursor between the two letters and nothing selected, so a separator that acted as Select
        // all would be noticed.
        c->set("ab", 1, 0);
        QMenu menu;
        c->build(&menu);
        EXPECT_FALSE(c->choose(menu.actions().at(4))); // separator: nothing happens
        EXPECT_EQ(c->text(), QStringLiteral("ab"));
        EXPECT_TRUE(c->selected().isEmpty());
        EXPECT_FALSE(chooseEntry(*c, "Select all"));
        EXPECT_EQ(c->selected(), QStringLiteral("ab"));
    }
}

TEST(EditMenu, EnablingFromSelectionTextAndClipboard) {
    struct Case {
        const char* name;
        QString text;
        int start, length;
        int clipboard; // 0 none, 1 text, 2 picture only
        bool disabled;
        QList<bool> expected; // Cut, Copy, Paste, Clear, Select all
    };
    // Taken together the rows give the rules: Cut and Clear need a selection and an enabled
    // control, Copy needs only a selection, Paste needs an enabled control and text on the
    // clipboard, and Select all needs only some text.
    const Case cases[] = {
        {"empty, clipboard empty", "", 0, 0, 0, false, {false, false, false, false, false}},
        {"text, no selection", "abc", 1, 0, 1, false, {false, false, true, false, true}},
        {"all selected", "abc", 0, 3, 1, false, {true, true, true, true, true}},
        {"picture on clipboard", "abc", 0, 3, 2, false, {true, true, false, true, true}},
        {"disabled with selection", "abc", 0, 2, 1, true, {false, true, false, false, true}},
    };
    for (Kind k : kAllKinds) {
        for (const Case& cs : cases) {
            SCOPED_TRACE(std::string(kindName(k)) + " " + cs.name);
            QWidget window;
            auto c = makeControl(k, &window);
            c->set(cs.text, cs.start, cs.length);
            if (cs.clipboard == 0)
                QApplication::clipboard()->clear();
            else if (cs.clipboard == 1)
                setClipboardText("x");
            else
                setClipboardPictureOnly();
            // Disabled after the selection is made. The window is never shown, so the control has
            // no focus to lose and the selection stays, as the last row needs for Copy.
            c->widget()->setEnabled(!cs.disabled);
            EXPECT_EQ(entries(menuOf(*c)), cs.expected);
        }
    }
}

TEST(EditMenu, EnclosingControlsTwoLevelsUp) {
    setClipboardText("x");
    // What a selected text gives when the control counts as disabled: only Copy and Select all,
    // which change nothing in the text, remain.
    const QList<bool> inactive{false, true, false, false, true};
    const QList<bool> active{true, true, true, true, true};

    // An enabled field in an enabled group box on a disabled tab panel.
    {
        QWidget window;
        auto* tabs = new QTabWidget(&window);
        auto* page = new QWidget;
        // addTab moves the page into the tab panel's own stack of pages. Seen from the field, the
        // panel is then the fourth parent up: box, page, stack, panel. It must count all the same,
        // so plain parent counting would not pass.
        tabs->addTab(page, "p");
        auto* box = new QGroupBox(page);
        EditControlOf<mrtTextField> f(box);
        f.set("abc", 0, 3);
        tabs->setEnabled(false);
        EXPECT_EQ(entries(menuOf(f)), inactive);
    }
    // Three levels deep, only the third enclosing control disabled: still active.
    {
        QWidget window;
        auto* third = new QWidget(&window);
        auto* second = new QGroupBox(third);
        auto* first = new QGroupBox(second);
        EditControlOf<mrtTextField> f(first);
        f.set("abc", 0, 3);
        // Qt passes the disabled state down, so isEnabled() is now false on the field too.
        // Expecting the active menu means that isEnabled() on the field alone cannot decide the
        // entries.
        third->setEnabled(false);
        EXPECT_EQ(entries(menuOf(f)), active);
        // The second enclosing control is within reach, the field's parent being the first, so the
        // entries now change.
        second->setEnabled(false);
        EXPECT_EQ(entries(menuOf(f)), inactive);
    }
    // Directly on its window: only its own flag counts.
    {
        QWidget window;
        EditControlOf<mrtComboBox> c(&window);
        c.set("abc", 0, 3);
        EXPECT_EQ(entries(menuOf(c)), active);
    }
}

TEST(EditMenu, MaskedFieldSameMenuAndNoClearTextOnClipboard) {
    QWidget window;
    EditControlOf<mrtTextField> f(&window);
    f.c->setEchoMode(QLineEdit::Password);
    setClipboardText("before");
    f.set("secret", 0, 6);
    // Masking does not grey out Cut or Copy: the menu is the one a plain field would show, and
    // only the effect of the entries differs below.
    EXPECT_EQ(entries(menuOf(f)), (QList<bool>{true, true, true, true, true}));
    f.c->setEnabled(false);
    EXPECT_EQ(entries(menuOf(f)), (QList<bool>{false, true, false, false, true}));
    // Cut has to be enabled and able to change the text for the checks that follow.
    f.c->setEnabled(true);

    // Copy leaves "before" on the clipboard and the whole text selected, so Cut then acts on all
    // six letters: it removes them, again without putting them on the clipboard.
    chooseEntry(f, "Copy");
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
    chooseEntry(f, "Cut");
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
    EXPECT_TRUE(f.text().isEmpty());
}

TEST(EditMenu, ReadOnlyFieldKeepsItsText) {
    QWidget window;
    EditControlOf<mrtTextField> f(&window);
    f.c->setReadOnly(true);
    setClipboardText("XY");
    // Read-only stops the user's edits, not setText, so the starting text still gets in.
    f.set("abcdef", 2, 2);
    chooseEntry(f, "Clear");
    EXPECT_EQ(f.text(), QStringLiteral("abcdef"));
    // The selection must have outlived the refused Clear: "cd" replaces the "XY" put on the
    // clipboard above.
    chooseEntry(f, "Copy");
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("cd"));
}

TEST(EditMenu, FrenchEntriesWork) {
    testsupport::ForcedLanguage fr(QStringLiteral("fr"));
    QWidget window;
    EditControlOf<mrtTextField> f(&window);
    setClipboardText("zz");
    f.set("abcdef", 2, 2);
    EXPECT_EQ(menuOf(f).texts,
              (QStringList{"Couper", "Copier", "Coller", "Effacer", "-", "Tout sélectionner"}));
    chooseEntry(f, "Couper");
    EXPECT_EQ(f.text(), QStringLiteral("abef"));
    // Entries are recognised by their text in the language in force, so the English word is no
    // entry here.
    EXPECT_EQ(mrtMenuEdition::Reconnaitre("Cut"), mrtMenuEdition::Entree::Aucune);
    Localisation::OublierTraductions();
}

TEST(EditMenu, FrenchTranslationsCoverTheTable) {
    testsupport::ForcedLanguage fr(QStringLiteral("fr"));
    for (const TextEntry& e : mrtMXCV::Entrees()) {
        SCOPED_TRACE(e.key.toStdString());
        // The second argument is a text no translation would use; getting it back means the key
        // has no French text.
        EXPECT_NE(Localisation::Texte(e.key, QStringLiteral("\x01")), QStringLiteral("\x01"));
    }
}

// A right click on a disabled control, through the window as the platform delivers it, opens the menu.
TEST(EditMenu, RightClickOnDisabledControlsOpensTheMenu) {
    for (Kind k : kAllKinds) {
        SCOPED_TRACE(kindName(k));
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto c = makeControl(k, &window);
        layout->addWidget(c->widget());
        window.resize(200, 120);
        window.show();
        // The click below goes to the native window, which exists only once the window is shown.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        c->widget()->setEnabled(false); // a line edit drops its selection with the focus
        c->set("abcdef", 0, 3);
        setClipboardText("x");

        QStringList seen;
        QList<bool> enabled;
        // Queued before the click, so that it runs while the menu is open, notes the entries and
        // closes it. If no menu opened, both lists stay empty and the comparisons below fail. It
        // captures locals by reference and must run before this turn of the loop ends.
        QTimer::singleShot(0, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                for (QAction* a : menu->actions()) {
                    seen << (a->isSeparator() ? QStringLiteral("-") : a->text());
                    enabled << a->isEnabled();
                }
                menu->close();
            }
        });
        // The click is given to the window, so the control's centre is converted to the window's
        // coordinates.
        const QPoint p = c->widget()->mapTo(&window, c->widget()->rect().center());
        QTest::mouseClick(window.windowHandle(), Qt::RightButton, {}, p);
        EXPECT_EQ(seen, (QStringList{"Cut", "Copy", "Paste", "Clear", "-", "Select all"}));
        // Six flags here, against five from entries(): the separator is kept and counts as
        // enabled.
        EXPECT_EQ(enabled, (QList<bool>{false, true, false, false, true, true}));
    }
}
