#include "support/ChienDeGarde.h"
#include "support/AttenteQt.h"

#include <QCoreApplication>
#include <QProcess>
#include <future>
#include <gtest/gtest.h>

namespace {
constexpr char kBloquer[] = "MRT_GARDE_ESSAI_BLOQUE";

// Waits for what never comes, as a hung test does.
[[gnu::noinline]] void AttendreSansFin() {
    std::promise<void> jamais;
    jamais.get_future().wait();
}
} // namespace

// The watchdog stops a test case that never ends, names it and shows where each thread waits. The test
// runs itself in a second program, where it hangs.
TEST(ChienDeGarde, ArreteUnCasQuiNeFinitPas) {
    if (qEnvironmentVariableIsSet(kBloquer)) {
        garde::Borner(std::chrono::seconds(1));
        AttendreSansFin();
    }
    QProcess programme;
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert(QString::fromLatin1(kBloquer), QStringLiteral("1"));
    programme.setProcessEnvironment(environnement);
    programme.setProcessChannelMode(QProcess::MergedChannels);
    programme.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=ChienDeGarde.ArreteUnCasQuiNeFinitPas")});
    ASSERT_TRUE(programme.waitForFinished(attente::Delai(100000)));
    const QString sortie = QString::fromUtf8(programme.readAll());
    EXPECT_EQ(programme.exitStatus(), QProcess::CrashExit) << qPrintable(sortie);
    const QString message = QStringLiteral(
        "Watchdog: the test ChienDeGarde.ArreteUnCasQuiNeFinitPas has run past its bound of 1 s");
    EXPECT_TRUE(sortie.contains(message + QStringLiteral("; the stacks of every thread follow")))
        << qPrintable(sortie);
    EXPECT_TRUE(sortie.contains(QStringLiteral("AttendreSansFin"))) << qPrintable(sortie);
    EXPECT_TRUE(sortie.contains(message + QStringLiteral(": aborted."))) << qPrintable(sortie);
}
