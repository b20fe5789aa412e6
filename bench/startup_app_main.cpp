// One whole launch of the application for timing the process from outside: main()'s set-up, then
// App on a prepared profile (see AppLaunch) until the main window's list has painted, then exit.
//   bench_startup_app FOLDER          the launch, printing its in-process time
//   bench_startup_app FOLDER --sql    the list's statement and values, one per line, for
//                                     bench_startup_minimal
#include "AppLaunch.h"
#include "core/MoteurWeb.h"

#include "app/FileTypes.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FOLDER [--sql]\n", argv[0]);
        return 2;
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // As main() does.
    QApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    FileTypes::Initialiser();
    Commun::PreparerMoteurWeb();
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Marovinta"));

    AppLaunch::Profile profil(QString::fromLocal8Bit(argv[1]), 10000);
    if (argc > 2 && qstrcmp(argv[2], "--sql") == 0) {
        std::printf("%s\n%s\n", qPrintable(profil.Collection()), qPrintable(profil.ListSQL()));
        for (const QVariant& v : profil.ListValues())
            std::printf("%s\n", qPrintable(v.toString()));
        return 0;
    }
    const AppLaunch::Result r = AppLaunch::Launch(profil);
    std::printf("%.2f ms, %d rows\n", r.milliseconds, r.rows);
    return 0;
}
