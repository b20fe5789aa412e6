#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <ctime>

namespace testsupport {

// Sets the local time zone for the life of the object.
class ZoneLocale {
public:
    explicit ZoneLocale(const char* zone) : avant_(qgetenv("TZ")), avait_(qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", zone);
        tzset();
    }
    ~ZoneLocale() {
        if (avait_)
            qputenv("TZ", avant_);
        else
            qunsetenv("TZ");
        tzset();
    }
    ZoneLocale(const ZoneLocale&) = delete;
    ZoneLocale& operator=(const ZoneLocale&) = delete;

private:
    QByteArray avant_;
    bool avait_;
};

} // namespace testsupport
