#pragma once
// Whether a control shows that it has the keyboard focus: the control drawn with the focus, brought by Tab,
// beside the same control once Tab has taken the focus on, a ring's worth of pixels apart, each to a colour
// that stands out from the one it had (a contrast of 3 to 1, as the accessibility guidelines ask of what
// marks a control's state). For window tests.
#include "support/ClavierFenetres.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace testsupport {

namespace detail {

inline double Luminance(const QColor& c) {
    const auto canal = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
}

// The control that `w`, which has the focus, belongs to and draws the focus of: its nearest named parent
// (a combo box for its field), else itself.
inline QWidget* ControleDuFocus(QWidget* w) {
    for (QWidget* p = w; p && !p->isWindow(); p = p->parentWidget())
        if (!p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_")))
            return p;
    return w;
}

} // namespace detail

// The pixels of `avec` that differ from the same pixel of `sans` by a contrast of 3 to 1 or more.
inline int PixelsNets(const QImage& avec, const QImage& sans) {
    int n = 0;
    for (int y = 0; y < std::min(avec.height(), sans.height()); ++y)
        for (int x = 0; x < std::min(avec.width(), sans.width()); ++x) {
            const double a = detail::Luminance(avec.pixelColor(x, y));
            const double b = detail::Luminance(sans.pixelColor(x, y));
            if ((std::max(a, b) + 0.05) / (std::min(a, b) + 0.05) >= 3.0)
                ++n;
        }
    return n;
}

// The controls of `fenetre`, the active window, that do not show the focus as Tab goes round it from the
// control that has it, back to it; a web view, which draws its page's focus itself, is passed.
inline QStringList FocusInvisibles(QWidget& fenetre) {
    QStringList invisibles;
    QWidget* depart = QApplication::focusWidget();
    QWidget* w = depart;
    for (int i = 0; i < 100 && w && w->window() == &fenetre; ++i) {
        QWidget* controle = detail::ControleDuFocus(w);
        const QImage avec = controle->grab().toImage();
        const int besoin = w->width() + w->height();
        QTest::keyClick(w, Qt::Key_Tab);
        if (!detail::VueWeb(w) && PixelsNets(avec, controle->grab().toImage()) < besoin)
            invisibles << NomControle(w);
        w = QApplication::focusWidget();
        if (w == depart)
            break;
    }
    return invisibles;
}

} // namespace testsupport
