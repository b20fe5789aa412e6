// The yardstick process for bench_startup_app: a Qt program that shows the same rows in a QTableView
// over a QSqlQueryModel and exits once the list has painted. It links Qt Widgets and Sql only.
//   bench_startup_minimal COLLECTION SQL [VALUE...]
//   bench_startup_minimal @FILE       the same, one a line (as bench_startup_app FOLDER --sql prints)
#include "MinimalWindow.h"
#include "PaintWatch.h"

#include <QApplication>
#include <QFile>
#include <QWidget>
#include <cstdio>

int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.size() == 1 && arguments[0].startsWith(u'@')) {
        QFile f(arguments[0].mid(1));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            return 2;
        arguments = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: %s COLLECTION SQL [VALUE...] | @FILE\n", argv[0]);
        return 2;
    }
    QVariantList valeurs;
    for (const QString& v : arguments.mid(2))
        valeurs << v;
    std::unique_ptr<MinimalWindow> fenetre;
    PaintWatch watch([&fenetre](QObject* o) { return fenetre && o == fenetre->ListViewport(); });
    watch.Start();
    fenetre = std::make_unique<MinimalWindow>(arguments[0], arguments[1], valeurs, QSize(1100, 725));
    if (!watch.Wait())
        return 1;
    std::printf("%.2f ms, %d rows\n", watch.Milliseconds(), fenetre->Rows());
    return 0;
}
