#pragma once
// Runs a test's step while the program waits on a database server: the statement holds the event loop,
// so the step runs from the repaint that the wait forces, as the user sees the busy cursor.
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <functional>

namespace testsupport {

// Calls `etape` each time `temoin` is painted under the busy cursor; the wait's repaint paints it once.
class PendantAttente : public QObject {
public:
    PendantAttente(QWidget* temoin, std::function<void()> etape) : etape_(std::move(etape)) {
        temoin->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && QApplication::overrideCursor() &&
            QApplication::overrideCursor()->shape() == Qt::WaitCursor && !dedans_) {
            dedans_ = true;
            etape_();
            dedans_ = false;
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> etape_;
    bool dedans_ = false;
};

} // namespace testsupport
