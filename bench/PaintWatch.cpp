/*
 * Finds the end of a widget's first paint by delivering that paint itself from an application-wide
 * event filter. The application object must exist before a PaintWatch does; call Start, then Wait,
 * then read the times.
 */
#include "PaintWatch.h"

#include <QCoreApplication>
#include <QEvent>
#include <time.h>

PaintWatch::PaintWatch(std::function<bool(QObject*)> watched) : watched_(std::move(watched)) {
    QCoreApplication::instance()->installEventFilter(this);
}

PaintWatch::~PaintWatch() {
    QCoreApplication::instance()->removeEventFilter(this);
}

void PaintWatch::Start() {
    painted_ = false;
    nanoseconds_ = 0;
    paintedAt_ = 0;
    clock_.start();
}

bool PaintWatch::Wait(int timeoutMs) {
    QElapsedTimer limit;
    limit.start();
    while (!painted_ && limit.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return painted_;
}

// Sending the event again brings it back through this filter, where delivering_ lets it pass.
// Returning true at the end stops Qt from painting a second time.
bool PaintWatch::eventFilter(QObject* object, QEvent* event) {
    if (painted_ || delivering_ || event->type() != QEvent::Paint || !watched_(object))
        return false;
    // The paint itself, through the widget's own filters (a scroll area paints its viewport there).
    delivering_ = true;
    QCoreApplication::sendEvent(object, event);
    delivering_ = false;
    nanoseconds_ = clock_.nsecsElapsed();
    paintedAt_ = Now();
    // Set before AfterPaint, so paints it causes are not taken for the first.
    painted_ = true;
    if (AfterPaint)
        AfterPaint();
    return true;
}

qint64 PaintWatch::Now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}
