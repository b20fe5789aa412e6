#include "support/DemarrageEssai.h"
#include "support/ThemeBureau.h"

#include <QByteArray>
#include <QLocale>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdlib.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>

// The sanitizer runtime only guesses the bounds of the thread-local blocks that glibc allocates for
// modules loaded with dlopen (Qt's plugins and what they pull in): a block that starts 16 bytes past a
// page boundary is taken for an old glibc layout, the allocator's chunk header before it is read as its
// start and size, and the leak check scans from near address zero and dies ("Tracer caught signal 11").
// With this glibc every other guess is an empty range, so nothing is lost: the blocks are heap chunks
// that the check reaches through glibc's own tables. ASAN_OPTIONS still override this.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
#endif

namespace testsupport {

namespace {
char gDonnees[] = "/tmp/marovinta-data.XXXXXX";
pid_t gCreateur = 0;

// What the program keeps under the user's data and settings folders (the Trash, the web engine's storage,
// the file dialog's history) goes to a folder of the test program's own, removed at its end: a run leaves
// nothing in the user's Trash or settings.
void DonneesAPart() {
    if (!::mkdtemp(gDonnees))
        return;
    const QByteArray dossier(gDonnees);
    qputenv("XDG_DATA_HOME", dossier + "/share");
    qputenv("XDG_CONFIG_HOME", dossier + "/config");
    gCreateur = ::getpid();
    // A child forked from the program ends without taking it away.
    std::atexit([] {
        std::error_code e;
        if (::getpid() == gCreateur)
            std::filesystem::remove_all(gDonnees, e);
    });
}
} // namespace

void PreparerDemarrage() {
    DonneesAPart();
    themebureau::Preparer();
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
