#include "mainwindow/gui/Window1.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Marovinta"));
    QApplication::setApplicationVersion(QStringLiteral(MRT_VERSION));

    Window1 fenetre{Window1::Services{}};
    fenetre.Event_Open();
    fenetre.show();
    return QApplication::exec();
}
