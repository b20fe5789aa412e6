#include "controls/gui/ToucheRetour.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The focused button that the key `e`, sent to `objet`, is for: Return or Enter (on the keypad too) without a
// modifier, sent to the push button or tool button that has its window's focus; none otherwise.
QAbstractButton* boutonVise(QObject* objet, const QKeyEvent* e) {
    if ((e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) || (e->modifiers() & ~Qt::KeypadModifier))
        return nullptr;
    auto* bouton = qobject_cast<QAbstractButton*>(objet);
    // A check box or a radio button is a field: Return presses the window's default button.
    if (!bouton || qobject_cast<QCheckBox*>(bouton) || qobject_cast<QRadioButton*>(bouton))
        return nullptr;
    if (!bouton->isEnabled() || !bouton->isVisible() || bouton->window()->focusWidget() != bouton)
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

// The button that Return presses from `bouton`: itself when it shows the ring, else the window's default
// (none when the window has no default: the toolkit then does as it does).
QAbstractButton* boutonPresse(QAbstractButton* bouton) {
    QWidget* fenetre = bouton->window();
    if (fenetre->testAttribute(Qt::WA_KeyboardFocusChange))
        return bouton;
    return boutonParDefaut(fenetre);
}

class Filtre : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objet, QEvent* e) override {
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride)
            return false;
        auto* touche = static_cast<QKeyEvent*>(e);
        QAbstractButton* vise = boutonVise(objet, touche);
        QAbstractButton* presse = vise ? boutonPresse(vise) : nullptr;
        if (!presse)
            return false;
        // The key is the button's: no shortcut of the window takes it first.
        touche->accept();
        if (e->type() == QEvent::KeyPress && !touche->isAutoRepeat() && presse->isEnabled())
            presse->click();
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
