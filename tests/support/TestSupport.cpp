#include "TestSupport.h"

#include "core/Localisation.h"
#include "core/SystemLog.h"

#include <QLocale>
#include <QMutex>
#include <QMutexLocker>

namespace testsupport {

std::optional<MySqlServer> mysqlServer() {
    if (!qEnvironmentVariableIsSet("MAROVINTA_TEST_MYSQL_HOST"))
        return std::nullopt;
    MySqlServer s;
    s.host = qEnvironmentVariable("MAROVINTA_TEST_MYSQL_HOST");
    s.port = qEnvironmentVariableIntValue("MAROVINTA_TEST_MYSQL_PORT");
    s.socket = qEnvironmentVariable("MAROVINTA_TEST_MYSQL_SOCKET");
    s.user = qEnvironmentVariable("MAROVINTA_TEST_MYSQL_USER");
    s.password = qEnvironmentVariable("MAROVINTA_TEST_MYSQL_PASSWORD");
    return s;
}

struct LogCapture::State {
    mutable QMutex mutex;
    QStringList lines;
};

LogCapture::LogCapture() : state_(new State) {
    SystemLog::InstallerCapture([s = state_](const QString& line) {
        QMutexLocker lock(&s->mutex);
        s->lines << line;
    });
}

LogCapture::~LogCapture() {
    SystemLog::InstallerCapture({});
    delete state_;
}

QStringList LogCapture::lines() const {
    QMutexLocker lock(&state_->mutex);
    return state_->lines;
}

ForcedLanguage::ForcedLanguage(const QString& language) {
    QLocale::setDefault(QLocale(language));
}

ForcedLanguage::~ForcedLanguage() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

} // namespace testsupport
