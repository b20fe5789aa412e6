#pragma once

#include "core/Apparence.h"

#include <QImage>
#include <QWidget>
#include <cstdlib>

// Forces the light or dark appearance for the lifetime of the object.
struct ForcedAppearance {
    explicit ForcedAppearance(bool dark) {
        Apparence::Forcer(dark ? Apparence::Mode::Sombre : Apparence::Mode::Clair);
    }
    ~ForcedAppearance() { Apparence::Forcer(Apparence::Mode::Systeme); }
    ForcedAppearance(const ForcedAppearance&) = delete;
    ForcedAppearance& operator=(const ForcedAppearance&) = delete;
};

// What lies under a see-through control in the renders.
inline const QColor kUnder(0xFF, 0x00, 0xFF);

// The control painted over kUnder, without its window's background.
inline QImage render(QWidget& w) {
    QImage img(w.size(), QImage::Format_ARGB32);
    img.fill(kUnder);
    w.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    return img;
}

inline QRgb rgb(const QImage& img, int x, int y) {
    return img.pixel(x, y) | 0xFF000000u;
}

// True when some pixel of the rectangle has this colour, each channel within `tolerance`
// (antialiased text seldom reaches its exact colour).
inline bool contains(const QImage& img, const QRect& r, QColor c, int tolerance = 0) {
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = rgb(img, x, y);
            if (std::abs(qRed(p) - c.red()) <= tolerance && std::abs(qGreen(p) - c.green()) <= tolerance &&
                std::abs(qBlue(p) - c.blue()) <= tolerance)
                return true;
        }
    return false;
}
