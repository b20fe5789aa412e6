#include "mainwindow/gui/Window1.h"

Window1::Window1(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Marovinta"));
    setMinimumSize(800, 500);
    resize(1100, 700);
}
