#include "support/ChienDeGarde.h"
#include "support/AttenteQt.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <cstdio>
#include <future>
#include <gtest/gtest.h>
#include <unistd.h>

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
        // A helper process on the same output, as the web engine starts its own.
        const pid_t aide = ::fork();
        if (aide == 0) {
            ::execl("/bin/sleep", "sleep", "3600", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        std::printf("helper %d\n", static_cast<int>(aide));
        std::fflush(stdout);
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
    // Its helpers end with it: none holds the output that CTest reads to its end.
    const QRegularExpressionMatch aide = QRegularExpression(QStringLiteral("helper (\\d+)")).match(sortie);
    ASSERT_TRUE(aide.hasMatch()) << qPrintable(sortie);
    const QString etat = QStringLiteral("/proc/%1/stat").arg(aide.captured(1));
    // Gone, or ended and not yet reaped (state Z).
    const auto fini = [&] {
        QFile f(etat);
        if (!f.open(QIODevice::ReadOnly))
            return true;
        const QByteArray ligne = f.readAll();
        return ligne.mid(ligne.lastIndexOf(')') + 2, 1) == "Z";
    };
    MRT_ATTENDRE_VRAI(fini());
}
