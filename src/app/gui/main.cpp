#include "app/FileTypes.h"
#include "app/gui/App.h"
#include "core/AlerteApplication.h"
#include "core/Commun.h"
#include "core/gui/AlertBox.h"

#include <QApplication>
#include <unistd.h>

int main(int argc, char* argv[]) {
    QApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    FileTypes::Initialiser();
    // The detail view's web engine wants one shared GL context; its sandbox cannot run as root.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Marovinta"));
    QApplication::setApplicationVersion(QStringLiteral(MRT_VERSION));

    Commun::InstallerAlerteApplication([](const QString& message) { Commun::AlertBox(message); });
    App app(VersionApp::Courante(), App::Options());
    if (!app.Event_Open())
        return 1;
    const int code = QApplication::exec();
    Commun::currentDB.reset();
    return code;
}
