#pragma once

#include <QMainWindow>

// The main window of the catalogue.
class Window1 : public QMainWindow {
    Q_OBJECT
public:
    explicit Window1(QWidget* parent = nullptr);
};
