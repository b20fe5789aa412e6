#include "app/FileTypes.h"
#include "app/gui/App.h"
#include "core/AlerteApplication.h"
#include "core/Commun.h"
#include "core/MoteurWeb.h"
#include "core/gui/AlertBox.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    FileTypes::Initialiser();
    Commun::PreparerMoteurWeb();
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
