#include "core/AlerteApplication.h"
#include "core/gui/AlertBox.h"
#include "mainwindow/gui/Window1.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Marovinta"));
    QApplication::setApplicationVersion(QStringLiteral(MRT_VERSION));

    Commun::InstallerAlerteApplication([](const QString& message) { Commun::AlertBox(message); });

    Window1 fenetre;
    fenetre.show();
    return QApplication::exec();
}
