#include "controls/gui/MoletteAuFocus.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QScrollBar>
#include <QTabBar>
#include <QWheelEvent>

namespace {

// A control whose value (a tab strip: its page) the wheel turns; a scroll bar only scrolls.
bool controleDeValeur(const QObject* o) {
    return qobject_cast<const QComboBox*>(o) || qobject_cast<const QAbstractSpinBox*>(o) ||
           qobject_cast<const QTabBar*>(o) ||
           (qobject_cast<const QAbstractSlider*>(o) && !qobject_cast<const QScrollBar*>(o));
}

// Hands `e`, left aside by `controle`, to the widgets around it as Qt hands on a wheel a widget ignores: up
// to the first that takes it, never past the window.
void passerAuxParents(QWidget* controle, const QWheelEvent* e) {
    QPointF position = e->position();
    QWidget* w = controle;
    while (!w->isWindow() && !w->testAttribute(Qt::WA_NoMousePropagation) && w->parentWidget()) {
        position += w->pos();
        w = w->parentWidget();
        QWheelEvent copie(position, e->globalPosition(), e->pixelDelta(), e->angleDelta(), e->buttons(),
                          e->modifiers(), e->phase(), e->inverted(), e->source(), e->pointingDevice());
        copie.setTimestamp(e->timestamp());
        if (QCoreApplication::sendEvent(w, &copie) && copie.isAccepted())
            return;
    }
}

// Set on a control the user clicked into (one that had the focus already, too); cleared when the focus came
// to it another way.
const char* const kCliquee = "mrtFocusParLaSouris";

// Whether the user chose the control that has the focus: clicked into it, or reached it by the keyboard
// (its focus is then shown). A focus the program gave after a click elsewhere (a wizard's next page) is not.
bool focusChoisi(const QWidget* controle) {
    return controle->property(kCliquee).toBool() ||
           controle->window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

class Filtre : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        // The type first: the application's every event passes here, some to objects being destroyed.
        if (e->type() == QEvent::MouseButtonPress && o->isWidgetType()) {
            // A press in the control or in its text field (an editable list's, a spin box's).
            QWidget* w = static_cast<QWidget*>(o);
            for (int niveau = 0; w && niveau < 3 && !controleDeValeur(w) && !w->isWindow(); ++niveau)
                w = w->parentWidget();
            if (w && controleDeValeur(w))
                w->setProperty(kCliquee, true);
            return false;
        }
        if ((e->type() != QEvent::Polish && e->type() != QEvent::Wheel && e->type() != QEvent::FocusIn) ||
            !controleDeValeur(o))
            return false;
        auto* controle = static_cast<QWidget*>(o);
        if (e->type() == QEvent::FocusIn) {
            // The focus back from the control's own list or from another window keeps how it first came.
            const Qt::FocusReason raison = static_cast<QFocusEvent*>(e)->reason();
            if (raison != Qt::PopupFocusReason && raison != Qt::ActiveWindowFocusReason)
                controle->setProperty(kCliquee, raison == Qt::MouseFocusReason);
            return false;
        }
        if (e->type() == QEvent::Polish) {
            // Qt gives the focus to a control that takes it by the wheel before any filter sees the wheel.
            if ((controle->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus)
                controle->setFocusPolicy(Qt::StrongFocus);
            return false;
        }
        if (controle->hasFocus() && focusChoisi(controle))
            return false;
        passerAuxParents(controle, static_cast<QWheelEvent*>(e));
        e->accept();
        return true;
    }
};

} // namespace

void MoletteAuFocus::Installer() {
    static QPointer<Filtre> filtre;
    if (filtre)
        return;
    filtre = new Filtre(qApp);
    qApp->installEventFilter(filtre);
}
