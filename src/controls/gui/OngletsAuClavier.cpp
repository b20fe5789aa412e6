#include "controls/gui/OngletsAuClavier.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTabWidget>
#include <utility>

namespace {

// The key that turns a page, as Qt's panel reads it.
bool toucheDePage(const QKeyEvent& e) {
    return (e.key() == Qt::Key_Tab || e.key() == Qt::Key_Backtab) && (e.modifiers() & Qt::ControlModifier);
}

// The nearest tabbed panel around `w`, in its window; outside any, the window's one panel in view.
QTabWidget* panelAutour(QWidget* w) {
    for (QWidget *c = w, *p = w->parentWidget(); p && !c->isWindow(); c = p, p = p->parentWidget())
        if (auto* panel = qobject_cast<QTabWidget*>(p))
            return panel;
    QTabWidget* seul = nullptr;
    for (QTabWidget* panel : w->window()->findChildren<QTabWidget*>())
        if (panel->isVisible() && panel->window() == w->window() && std::exchange(seul, panel))
            return nullptr;
    return seul;
}

class Filtre : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objet, QEvent* e) override {
        if (e->type() != QEvent::KeyPress || objet != QApplication::focusWidget())
            return false;
        auto* touche = static_cast<QKeyEvent*>(e);
        if (!toucheDePage(*touche))
            return false;
        QTabWidget* panel = panelAutour(static_cast<QWidget*>(objet));
        if (!panel)
            return false;
        // Handed on as Qt hands on a key a control leaves aside: to the panel, then, if it has no other page
        // to show, to the widgets around it.
        QKeyEvent copie(touche->type(), touche->key(), touche->modifiers(), touche->text(),
                        touche->isAutoRepeat(), touche->count());
        QCoreApplication::sendEvent(panel, &copie);
        return copie.isAccepted();
    }
};

} // namespace

void OngletsAuClavier::Installer() {
    static QPointer<Filtre> filtre;
    if (filtre)
        return;
    filtre = new Filtre(qApp);
    qApp->installEventFilter(filtre);
}
