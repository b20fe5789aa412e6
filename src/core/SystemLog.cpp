/*
 * Writes error lines to syslog, or to a capture when one is installed; one mutex covers both the
 * capture and the logging.
 */
#include "core/SystemLog.h"

#include <QMutex>
#include <QMutexLocker>
#include <syslog.h>

namespace {
QMutex& mutex() {
    static QMutex m;
    return m;
}
SystemLog::Capture& capture() {
    static SystemLog::Capture c;
    return c;
}
} // namespace

namespace SystemLog {

void Erreur(const QString& message) {
    QMutexLocker lock(&mutex());
    if (capture()) {
        // Runs with the mutex held, so a capture must not call back into this namespace.
        capture()(message);
        return;
    }
    static const bool opened = [] {
        openlog("Marovinta", LOG_PID, LOG_USER);
        return true;
    }();
    Q_UNUSED(opened);
    // The "%s" keeps a percent sign in the message from being read as a format.
    syslog(LOG_ERR, "%s", message.toUtf8().constData());
}

void InstallerCapture(Capture c) {
    QMutexLocker lock(&mutex());
    capture() = std::move(c);
}

} // namespace SystemLog
