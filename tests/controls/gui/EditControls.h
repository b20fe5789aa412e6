/*
 * Drives a text field, a text area and a combo box through the same calls, so one test body can
 * run on all three. makeControl picks the adapter for a Kind and creates the real control under
 * the given parent. A test then places text and a selection with set, fills a menu with build and
 * hands one of its actions to choose; chooseEntry joins those last two steps. The adapter holds
 * only a plain pointer to the control, so it must not be used once the parent has gone.
 */
#pragma once

#include "controls/gui/mrtComboBox.h"
#include "controls/gui/mrtTextArea.h"
#include "controls/gui/mrtTextField.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTextCursor>
#include <gtest/gtest.h>
#include <memory>

// One interface over the three edit controls, so that a table of cases covers all of them.
struct EditControl {
    virtual ~EditControl() = default;
    virtual QWidget* widget() = 0;
    virtual void set(const QString& text, int start, int length) = 0;
    virtual QString text() const = 0;
    virtual QString selected() const = 0;
    virtual int cursor() const = 0;
    virtual bool build(QMenu* menu) = 0;
    virtual bool choose(QAction* a) = 0;
};

// What the three controls share: the control itself and its context-menu operations.
template <typename C> struct EditControlBase : EditControl {
    // Nothing here deletes the control, which is left to its parent; parent should therefore not
    // be null.
    explicit EditControlBase(QWidget* parent) : c(new C(parent)) {}
    // Public, so that a test can reach settings the common interface lacks, such as echo mode or
    // read-only.
    C* c;
    QWidget* widget() override { return c; }
    bool build(QMenu* m) override { return c->ConstructContextualMenu(m, 0, 0); }
    bool choose(QAction* a) override { return c->ContextualMenuAction(a); }
};

// Declared without a body: a control type with no specialisation below fails to compile.
template <typename C> struct EditControlOf;

template <> struct EditControlOf<mrtTextField> : EditControlBase<mrtTextField> {
    using EditControlBase::EditControlBase;
    void set(const QString& t, int s, int l) override {
        c->setText(t);
        c->setSelection(s, l);
        // With no selection asked for, the cursor is placed explicitly, so that it stands at s
        // whatever a zero-length selection does.
        if (l == 0)
            c->setCursorPosition(s);
    }
    QString text() const override { return c->text(); }
    QString selected() const override { return c->selectedText(); }
    int cursor() const override { return c->cursorPosition(); }
};

template <> struct EditControlOf<mrtTextArea> : EditControlBase<mrtTextArea> {
    using EditControlBase::EditControlBase;
    void set(const QString& t, int s, int l) override {
        c->setPlainText(t);
        QTextCursor cur = c->textCursor();
        cur.setPosition(s);
        // The anchor stays at s while the position moves: s = 2, l = 2 in "abcdef" selects "cd"
        // and leaves the cursor at 4. With l = 0 both coincide and nothing is selected.
        cur.setPosition(s + l, QTextCursor::KeepAnchor);
        // textCursor() gave a copy, so the selection shows only once it is handed back.
        c->setTextCursor(cur);
    }
    QString text() const override { return c->toPlainText(); }
    QString selected() const override { return c->textCursor().selectedText(); }
    int cursor() const override { return c->textCursor().position(); }
};

template <> struct EditControlOf<mrtComboBox> : EditControlBase<mrtComboBox> {
    using EditControlBase::EditControlBase;
    void set(const QString& t, int s, int l) override {
        c->setEditText(t);
        // Needs an editable combo box: lineEdit() is null on any other.
        c->lineEdit()->setSelection(s, l);
        if (l == 0)
            c->lineEdit()->setCursorPosition(s);
    }
    QString text() const override { return c->currentText(); }
    QString selected() const override { return c->lineEdit()->selectedText(); }
    int cursor() const override { return c->lineEdit()->cursorPosition(); }
};

enum class Kind { Field, Area, Combo };

inline std::unique_ptr<EditControl> makeControl(Kind k, QWidget* parent) {
    switch (k) {
    case Kind::Field:
        return std::make_unique<EditControlOf<mrtTextField>>(parent);
    case Kind::Area:
        return std::make_unique<EditControlOf<mrtTextArea>>(parent);
    case Kind::Combo:
        return std::make_unique<EditControlOf<mrtComboBox>>(parent);
    }
    return nullptr;
}

inline const char* kindName(Kind k) {
    switch (k) {
    case Kind::Field:
        return "field";
    case Kind::Area:
        return "area";
    case Kind::Combo:
        return "combo";
    }
    return "?";
}

// Chooses the entry with this text from a freshly built menu.
inline bool chooseEntry(EditControl& c, const QString& text) {
    QMenu menu;
    c.build(&menu);
    // The match is on the displayed text, so the caller must give it in the language in force. The
    // action belongs to the local menu and has to be used before this function returns.
    for (QAction* a : menu.actions())
        if (a->text() == text)
            return c.choose(a);
    ADD_FAILURE() << "no entry " << text.toStdString();
    // The tests expect false from a chosen entry, so true makes their check fail as well.
    return true;
}
