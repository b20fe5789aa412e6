#include "core/MoteurWeb.h"
#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

// Every test program runs with a Qt application (offscreen under CTest) and an English locale
// unless a test forces another language.
int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Commun::PreparerMoteurWeb();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int code = RUN_ALL_TESTS();
#if defined(__SANITIZE_ADDRESS__)
    // Leaks are looked for once the tests are over, while every library is still loaded: at exit the
    // web engine has unloaded modules whose allocations the check could no longer name.
    __lsan_do_leak_check();
#endif
    return code;
}
