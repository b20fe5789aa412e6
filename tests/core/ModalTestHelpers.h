#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace testmodal {

// Runs `action` on the next modal window once it shows, from the event loop that shows it.
// The action must close that window.
inline void QuandModal(std::function<void(QWidget*)> action) {
    auto* attente = new QTimer;
    attente->setInterval(5);
    QObject::connect(attente, &QTimer::timeout, [attente, action = std::move(action)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        attente->stop();
        attente->deleteLater();
        action(modal);
    });
    attente->start();
}

inline void Touche(QWidget* cible, int touche) {
    QKeyEvent appui(QEvent::KeyPress, touche, Qt::NoModifier);
    QApplication::sendEvent(cible, &appui);
    QKeyEvent relache(QEvent::KeyRelease, touche, Qt::NoModifier);
    QApplication::sendEvent(cible, &relache);
}

} // namespace testmodal
