#pragma once

#include "controls/gui/mrtComboBox.h"
#include "controls/gui/mrtTextArea.h"
#include "controls/gui/mrtTextField.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTextCursor>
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

template <typename C> struct EditControlOf;

template <> struct EditControlOf<mrtTextField> : EditControl {
    explicit EditControlOf(QWidget* parent) : c(new mrtTextField(parent)) {}
    mrtTextField* c;
    QWidget* widget() override { return c; }
    void set(const QString& t, int s, int l) override {
        c->setText(t);
        c->setSelection(s, l);
        if (l == 0)
            c->setCursorPosition(s);
    }
    QString text() const override { return c->text(); }
    QString selected() const override { return c->selectedText(); }
    int cursor() const override { return c->cursorPosition(); }
    bool build(QMenu* m) override { return c->ConstructContextualMenu(m, 0, 0); }
    bool choose(QAction* a) override { return c->ContextualMenuAction(a); }
};

template <> struct EditControlOf<mrtTextArea> : EditControl {
    explicit EditControlOf(QWidget* parent) : c(new mrtTextArea(parent)) {}
    mrtTextArea* c;
    QWidget* widget() override { return c; }
    void set(const QString& t, int s, int l) override {
        c->setPlainText(t);
        QTextCursor cur = c->textCursor();
        cur.setPosition(s);
        cur.setPosition(s + l, QTextCursor::KeepAnchor);
        c->setTextCursor(cur);
    }
    QString text() const override { return c->toPlainText(); }
    QString selected() const override { return c->textCursor().selectedText(); }
    int cursor() const override { return c->textCursor().position(); }
    bool build(QMenu* m) override { return c->ConstructContextualMenu(m, 0, 0); }
    bool choose(QAction* a) override { return c->ContextualMenuAction(a); }
};

template <> struct EditControlOf<mrtComboBox> : EditControl {
    explicit EditControlOf(QWidget* parent) : c(new mrtComboBox(parent)) {}
    mrtComboBox* c;
    QWidget* widget() override { return c; }
    void set(const QString& t, int s, int l) override {
        c->setEditText(t);
        c->lineEdit()->setSelection(s, l);
        if (l == 0)
            c->lineEdit()->setCursorPosition(s);
    }
    QString text() const override { return c->currentText(); }
    QString selected() const override { return c->lineEdit()->selectedText(); }
    int cursor() const override { return c->lineEdit()->cursorPosition(); }
    bool build(QMenu* m) override { return c->ConstructContextualMenu(m, 0, 0); }
    bool choose(QAction* a) override { return c->ContextualMenuAction(a); }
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
