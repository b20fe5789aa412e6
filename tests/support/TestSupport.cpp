#include "TestSupport.h"

#include <gtest/gtest.h>

#include "core/Localisation.h"
#include "core/SystemLog.h"

#include <QLocale>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>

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

namespace {
QStringList marques(const QString& s) {
    QStringList trouvees;
    auto it = QRegularExpression(QStringLiteral("%[1-4]")).globalMatch(s);
    while (it.hasNext())
        trouvees << it.next().captured();
    trouvees.sort();
    return trouvees;
}
} // namespace

void ExpectTranslated(const QList<TextEntry>& entrees, const QString& language) {
    static const QString absent = QStringLiteral("\x01missing");
    for (const TextEntry& e : entrees) {
        SCOPED_TRACE(e.key.toStdString());
        const QString texte = Localisation::Texte(e.key, absent, language);
        EXPECT_NE(texte, absent) << "no text in " << language.toStdString();
        EXPECT_EQ(marques(texte), marques(e.english));
    }
}

} // namespace testsupport
