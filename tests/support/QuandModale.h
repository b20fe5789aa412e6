#pragma once
// Runs a test's step on a modal window once the program has opened it.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace testsupport {

// Runs `f` on the modal window of class W once it is up (the active modal window).
template <class W> void QuandModale(std::function<void(W*)> f) {
    QTimer::singleShot(0, [f] {
        auto* w = qobject_cast<W*>(QApplication::activeModalWidget());
        if (!w) {
            QuandModale<W>(f);
            return;
        }
        f(w);
    });
}

} // namespace testsupport
