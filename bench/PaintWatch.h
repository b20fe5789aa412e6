#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <functional>

// Times a launch from its start to the end of the first paint of one widget (a list's viewport). An
// application-wide event filter sees the paint events of every widget; the first one of the watched
// widget is delivered from inside the filter, so that the time is read as soon as that paint is done.
class PaintWatch : public QObject {
public:
    // `watched` tells the widget, which may not exist yet when the watch starts.
    explicit PaintWatch(std::function<bool(QObject*)> watched);
    ~PaintWatch() override;

    // Starts the clock.
    void Start();
    // Runs the event loop until the watched widget has painted, or `timeoutMs` passed. False then.
    bool Wait(int timeoutMs = 30000);
    bool Painted() const { return painted_; }
    // From Start to the end of the watched widget's first paint.
    double Milliseconds() const { return nanoseconds_ / 1e6; }
    // The monotonic clock (CLOCK_MONOTONIC, the same in every process) at the end of that paint, in
    // nanoseconds: a parent process that read it before starting this one has the whole launch.
    qint64 PaintedAt() const { return paintedAt_; }
    // That clock now, in nanoseconds.
    static qint64 Now();
    // Called right after that paint, before anything else runs.
    std::function<void()> AfterPaint;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    std::function<bool(QObject*)> watched_;
    QElapsedTimer clock_;
    qint64 nanoseconds_ = 0;
    qint64 paintedAt_ = 0;
    bool painted_ = false;
    bool delivering_ = false;
};
