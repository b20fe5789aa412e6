#include "controls/gui/ToucheRetour.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPointer>
#include <QRadioButton>

namespace {

// The button that the key `e` sent to `objet` presses: the focused button it is sent to, when the key is
// Return or Enter (on the keypad too) without a modifier; none otherwise.
QAbstractButton* boutonPresse(QObject* objet, const QKeyEvent* e) {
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

class Filtre : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objet, QEvent* e) override {
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride)
            return false;
        auto* touche = static_cast<QKeyEvent*>(e);
        QAbstractButton* bouton = boutonPresse(objet, touche);
        if (!bouton)
            return false;
        // The key is the button's: no shortcut of the window takes it first.
        touche->accept();
        if (e->type() == QEvent::KeyPress && !touche->isAutoRepeat())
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
