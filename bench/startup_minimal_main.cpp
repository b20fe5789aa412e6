// The yardstick process for bench_startup_app: a Qt program that shows the same rows in a QTableView
// over a QSqlQueryModel and exits once the list has painted. It links Qt Widgets and Sql only, and
// runs on the platform Qt picks (xcb on an X display). Built as bench_startup_minimal_web, it also
// starts Qt WebEngine as its documentation asks (shared OpenGL contexts set before the QApplication)
// and puts an empty web view beside the list: what the web engine alone costs a start.
//   bench_startup_minimal COLLECTION SQL [VALUE...]
//   bench_startup_minimal @FILE       the same, one a line (as bench_startup_app FOLDER --sql prints)
// It prints its time from before the window is built, the rows, and the end of the paint on the
// monotonic clock (ns).
#include "MinimalWindow.h"
#include "PaintWatch.h"

#include <QApplication>
#include <QFile>
#include <QWidget>
#include <cstdio>
#ifdef MRT_MINIMAL_WEB
#include <QWebEngineView>
#endif

int main(int argc, char* argv[]) {
#ifdef MRT_MINIMAL_WEB
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
#endif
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
    std::function<QWidget*(QWidget*)> beside;
#ifdef MRT_MINIMAL_WEB
    beside = [](QWidget* parent) {
        auto* vue = new QWebEngineView(parent);
        vue->setHtml(QStringLiteral("<html><body></body></html>"));
        return vue;
    };
#endif
    std::unique_ptr<MinimalWindow> fenetre;
    PaintWatch watch([&fenetre](QObject* o) { return fenetre && o == fenetre->ListViewport(); });
    watch.Start();
    fenetre = std::make_unique<MinimalWindow>(arguments[0], arguments[1], valeurs, QSize(1100, 725), beside);
    if (!watch.Wait())
        return 1;
    std::printf("%.2f ms, %d rows, painted at %lld\n", watch.Milliseconds(), fenetre->Rows(),
                watch.PaintedAt());
    return 0;
}
