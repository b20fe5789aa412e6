#pragma once

#include <QMenuBar>

// A window's menu bar whose menu picked from the keyboard (after Alt, or along the bar by the arrows) shows
// the program's focus ring while that menu is still closed: the platform's style may draw nothing there,
// and the arrows would then move unseen.
class BarreMenus : public QMenuBar {
    Q_OBJECT
public:
    using QMenuBar::QMenuBar;

protected:
    void paintEvent(QPaintEvent* e) override;
};
