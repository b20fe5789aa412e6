#include "controls/gui/ActivationApresDialogue.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

class Filtre : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Hide)
            return false;
        // A file chooser: its completion list is a window of its own, which takes the keyboard as it
        // shows and leaves none behind it when Return closes both.
        auto* w = qobject_cast<QFileDialog*>(o);
        if (!w || !w->isModal() || !w->parentWidget())
            return false;
        // Once the window system has had its turn: nothing to do when it gave the keyboard to a window.
        const QPointer<QWidget> dessous = w->parentWidget()->window();
        QTimer::singleShot(0, dessous, [dessous] {
            if (!dessous || !dessous->isVisible() || QApplication::activeWindow() ||
                (QApplication::activeModalWidget() && QApplication::activeModalWidget() != dessous))
                return;
            // The window system may have given the window the keyboard while the chooser still held it
            // modal: Qt then made no window active, and no new activation will come.
            if (dessous->windowHandle() && QGuiApplication::focusWindow() == dessous->windowHandle())
                QApplication::setActiveWindow(dessous);
            else
                dessous->activateWindow();
        });
        return false;
    }
};

} // namespace

void ActivationApresDialogue::Installer() {
    static QPointer<Filtre> filtre;
    if (filtre)
        return;
    filtre = new Filtre(qApp);
    qApp->installEventFilter(filtre);
}
