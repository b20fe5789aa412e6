/*
 * Sends key presses and context menu entries to the text area, the text field and the combo box,
 * then checks the text, the cursor or selection and the signals that result. The wrapper from the
 * support header holds the control as `c`, and its `set` takes a text with the start and length of
 * the selection. The clipboard outlives a test, so the tests that paste fill it themselves first.
 */
#include "EditControls.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

TEST(TextArea, KeypadEnterPutsOneLineBreakInPlaceOfTheSelection) {
    struct Case {
        int start, length;
        QString expected;
    };
    // With no selection the break goes in at the cursor. With one it takes its place: start 1 and
    // length 3 remove `bcd`, which leaves `a`, the break and `ef`.
    const Case cases[] = {{2, 0, "ab\ncdef"}, {1, 3, "a\nef"}};
    for (const Case& cs : cases) {
        QWidget window;
        EditControlOf<mrtTextArea> a(&window);
        QSignalSpy keys(a.c, &mrtTextArea::Keydown);
        a.set("abcdef", cs.start, cs.length);
        QTest::keyClick(a.c, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(a.text(), cs.expected);
        EXPECT_EQ(a.c->blockCount(), 2);
        // Keypad Enter raises no Keydown, unlike Return, which the next test receives there as
        // `\r`.
        EXPECT_EQ(keys.count(), 0);
    }
}

TEST(TextArea, OtherKeysReachKeydownFirstThenAreTyped) {
    QWidget window;
    EditControlOf<mrtTextArea> a(&window);
    QStringList seen;
    // The slot runs inside the key press, so it sees the text before the key acts: empty at `x`,
    // then `x` alone at Return.
    QObject::connect(a.c, &mrtTextArea::Keydown, [&](const QString& k) {
        seen << k;
        EXPECT_EQ(a.text(), seen.size() == 1 ? QString() : QStringLiteral("x")); // not typed yet
    });
    QTest::keyClick(a.c, Qt::Key_X);
    QTest::keyClick(a.c, Qt::Key_Return);
    EXPECT_EQ(seen, (QStringList{"x", "\r"}));
    EXPECT_EQ(a.text(), QStringLiteral("x\n"));
}

TEST(TextArea, SelectAllTakesEveryLine) {
    QWidget window;
    EditControlOf<mrtTextArea> a(&window);
    a.set("one\ntwo\nthree", 0, 0);
    chooseEntry(a, "Select all");
    // 3 + 1 + 3 + 1 + 5: selectedText() holds one separator character for each line break.
    EXPECT_EQ(a.c->textCursor().selectedText().size(), 13);
}

// A text with a run of more than a thousand characters without a blank wraps anywhere, which Qt lays out at
// once; any other wraps at word boundaries, as before.
TEST(TextArea, ALongRunWithoutABlankWrapsAnywhere) {
    // The limit bears on a single run, not on the whole text: two runs of 1000 parted by a space
    // keep the word wrap, one run of 1001 ends it.
    const struct {
        const char* nom;
        QString texte;
        QTextOption::WrapMode mode;
    } cas[] = {
        {"words", QStringLiteral("Un film. ").repeated(100000), QTextOption::WrapAtWordBoundaryOrAnywhere},
        {"a thousand without a blank", QString(1000, u's') + u' ' + QString(1000, u's'),
         QTextOption::WrapAtWordBoundaryOrAnywhere},
        {"one more", QStringLiteral("Un film. ") + QString(1001, u's'), QTextOption::WrapAnywhere},
        {"a megabyte without a break", QString(1000000, u's'), QTextOption::WrapAnywhere},
        {"empty", QString(), QTextOption::WrapAtWordBoundaryOrAnywhere},
    };
    // One area takes the cases in turn, so the empty text also has to bring the word wrap back
    // after the megabyte run.
    mrtTextArea zone;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        mrtTextArea::DefinirTexte(&zone, c.texte);
        EXPECT_EQ(zone.wordWrapMode(), c.mode);
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both texts, up to a megabyte
        // each, on a failure.
        EXPECT_TRUE(zone.toPlainText() == c.texte);
    }
}

// A text pasted into the area is wrapped by the same rule (a megabyte without a break would otherwise hold
// the interface for many seconds); words pasted keep the wrap at word boundaries.
TEST(TextArea, APastedLongRunWrapsAnywhere) {
    const struct {
        const char* nom;
        QString colle;
        QTextOption::WrapMode mode;
    } cas[] = {
        {"words", QStringLiteral("Un film. ").repeated(1000), QTextOption::WrapAtWordBoundaryOrAnywhere},
        {"a megabyte without a break", QString(1000000, u's'), QTextOption::WrapAnywhere},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        mrtTextArea zone;
        mrtTextArea::DefinirTexte(&zone, QStringLiteral("Avant. "));
        zone.moveCursor(QTextCursor::End);
        QGuiApplication::clipboard()->setText(c.colle);
        QTest::keyClick(&zone, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(zone.wordWrapMode(), c.mode);
        EXPECT_TRUE(zone.toPlainText() == QStringLiteral("Avant. ") + c.colle);
    }
    // Leaves no megabyte text on the clipboard for the tests that follow.
    QGuiApplication::clipboard()->clear();
}

TEST(TextField, KeypadEnterGetsNoTreatment) {
    QWidget window;
    EditControlOf<mrtTextField> f(&window);
    // `b` is selected, so an Enter treated as typing would replace it and show in the text.
    f.set("abc", 1, 1);
    QTest::keyClick(f.c, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(f.text(), QStringLiteral("abc"));
}

TEST(ComboBox, PastePositionsAndAccents) {
    struct Case {
        QString text;
        int start, length;
        QString entry;
        QString clipboard;
        QString textAfter;
        int cursorAfter;
    };
    // Positions count characters, not UTF-8 bytes: in `éèàbc`, start 1 and length 2 cut `èà`,
    // which leaves `ébc` with the cursor at 1.
    const Case cases[] = {
        {"abc", 3, 0, "Paste", "XY", "abcXY", 5}, {"abc", 0, 0, "Paste", "XY", "XYabc", 2},
        {"abc", 0, 3, "Cut", "", "", 0},          {"éèàbc", 3, 2, "Clear", "", "éèà", 3},
        {"éèàbc", 1, 2, "Cut", "", "ébc", 1},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(QString(cs.text + " " + cs.entry).toStdString());
        QWidget window;
        EditControlOf<mrtComboBox> c(&window);
        // A case without clipboard text starts from `-`, so a Cut that failed to copy would leave
        // `-` there and be seen.
        QApplication::clipboard()->setText(cs.clipboard.isEmpty() ? QStringLiteral("-") : cs.clipboard);
        c.set(cs.text, cs.start, cs.length);
        const QString cut = cs.text.mid(cs.start, cs.length);
        chooseEntry(c, cs.entry);
        EXPECT_EQ(c.text(), cs.textAfter);
        EXPECT_EQ(c.cursor(), cs.cursorAfter);
        if (cs.entry == "Cut") {
            EXPECT_EQ(QApplication::clipboard()->text(), cut);
        }
    }
}

TEST(ComboBox, SelectAllCountsCharacters) {
    QWidget window;
    EditControlOf<mrtComboBox> c(&window);
    c.set("Éric Rohmer", 0, 0);
    chooseEntry(c, "Select all");
    EXPECT_EQ(c.c->SelStart(), 0);
    // Four letters, a space and six letters; the accented capital counts as one.
    EXPECT_EQ(c.c->SelLength(), 11);
}

TEST(ComboBox, TextChangeReachesTheWindow) {
    QWidget window;
    EditControlOf<mrtComboBox> c(&window);
    QSignalSpy changes(c.c, &QComboBox::editTextChanged);
    c.set("abcdef", 2, 2);
    // Setting the text may raise the signal as well; only what the menu entry raises is to be
    // counted.
    changes.clear();
    chooseEntry(c, "Clear");
    EXPECT_EQ(changes.count(), 1);
}
