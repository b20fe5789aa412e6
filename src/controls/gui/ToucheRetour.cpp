#include "controls/gui/ToucheRetour.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace {

bool caseOuRadio(const QAbstractButton* b) {
    return qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b);
}

// The focused button that the key `e`, sent to `objet`, is for: Return or Enter (on the keypad too) without a
// modifier, sent to the button that has its window's focus; none otherwise.
QAbstractButton* boutonVise(QObject* objet, const QKeyEvent* e) {
    if ((e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) || (e->modifiers() & ~Qt::KeypadModifier))
        return nullptr;
    auto* bouton = qobject_cast<QAbstractButton*>(objet);
    if (!bouton || !bouton->isEnabled() || !bouton->isVisible() || bouton->window()->focusWidget() != bouton)
        return nullptr;
    return bouton;
}

// The default push button of `fenetre` that shows, if any.
QPushButton* boutonParDefaut(QWidget* fenetre) {
    for (QPushButton* b : fenetre->findChildren<QPushButton*>())
        if (b->isDefault() && b->isVisible() && b->window() == fenetre)
            return b;
    return nullptr;
}

// The button that Return presses from `bouton` where Qt's own handling does not: a tool button or a drawn
// one itself; from a check box or a radio button, a field, the window's default button, which a platform
// theme that presses buttons with Return too (GNOME's) would leave aside for a tick; none for a push button
// that presses itself, or a check box in a window without a default.
QAbstractButton* boutonPresse(QAbstractButton* bouton) {
    if (caseOuRadio(bouton))
        return boutonParDefaut(bouton->window());
    if (const auto* poussoir = qobject_cast<QPushButton*>(bouton);
        poussoir && (poussoir->autoDefault() || poussoir->isDefault()))
        return nullptr;
    return bouton;
}

// Whether `e`, sent to `objet`, is Return or Enter held down that Qt would take as one more press of a push
// button: the focused one, which presses itself, or the default one of the dialog the key reached.
bool poussoirTenu(QObject* objet, const QKeyEvent* e) {
    return e->type() == QEvent::KeyPress && e->isAutoRepeat() &&
           (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
           !(e->modifiers() & ~Qt::KeypadModifier) &&
           (qobject_cast<QPushButton*>(objet) || qobject_cast<QDialog*>(objet));
}

class Filtre : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objet, QEvent* e) override {
        // The second press of a double click is not a second press of a push button: a button that starts a
        // job and then stops it, or that becomes the next step's, would otherwise do both.
        if (e->type() == QEvent::MouseButtonDblClick && qobject_cast<QPushButton*>(objet))
            return true;
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride)
            return false;
        auto* touche = static_cast<QKeyEvent*>(e);
        if (poussoirTenu(objet, touche)) {
            touche->accept();
            return true;
        }
        QAbstractButton* vise = boutonVise(objet, touche);
        // A window's shortcut may still take Return from a field.
        if (vise && caseOuRadio(vise) && e->type() == QEvent::ShortcutOverride)
            return false;
        QAbstractButton* bouton = vise ? boutonPresse(vise) : nullptr;
        if (!bouton)
            return false;
        // The key is the button's: no shortcut of the window takes it first.
        touche->accept();
        if (e->type() == QEvent::KeyPress && !touche->isAutoRepeat() && bouton->isEnabled())
            bouton->click();
        return true;
    }
};

} // namespace

void ToucheRetour::Installer() {
    static QPointer<Filtre> filtre;
    if (filtre)
        return;
    filtre = new Filtre(qApp);
    qApp->installEventFilter(filtre);
}
