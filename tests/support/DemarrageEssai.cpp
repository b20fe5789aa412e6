#include "support/DemarrageEssai.h"

#include <QLocale>
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace testsupport {

void PreparerDemarrage() {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

int LancerTests(int& argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const int code = RUN_ALL_TESTS();
#if defined(__SANITIZE_ADDRESS__)
    // At exit the web engine has unloaded modules whose allocations the check could no longer name.
    __lsan_do_leak_check();
#endif
    return code;
}

} // namespace testsupport
