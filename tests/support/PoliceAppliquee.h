#pragma once

#include <QApplication>
#include <QFont>

namespace testsupport {

// The application's font at a size of points while it lives, the one it had before given back after, a
// failed assertion included.
class PoliceAppliquee {
public:
    explicit PoliceAppliquee(qreal points) : avant_(QApplication::font()) { Changer(points); }
    ~PoliceAppliquee() { QApplication::setFont(avant_); }
    PoliceAppliquee(const PoliceAppliquee&) = delete;
    PoliceAppliquee& operator=(const PoliceAppliquee&) = delete;

    // Another size, as a platform theme hands a new font.
    void Changer(qreal points) {
        QFont f = avant_;
        f.setPointSizeF(points);
        QApplication::setFont(f);
    }

private:
    QFont avant_;
};

} // namespace testsupport
