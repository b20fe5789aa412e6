// One whole launch of the application for timing the process from outside: main()'s set-up, then
// App on a prepared profile (see AppLaunch) until the main window's list has painted, then exit. It
// runs on the platform Qt picks, as the application does (xcb on an X display).
//   bench_startup_app FOLDER          the launch; prints its time from before the App is built, the
//                                     rows, and the end of the paint on the monotonic clock (ns)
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
    std::printf("%.2f ms, %d rows, painted at %lld\n", r.milliseconds, r.rows, r.paintedAt);
    return 0;
}
