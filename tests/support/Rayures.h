#pragma once
// A picture whose columns, one pixel wide, are black and white in turn: any resampling on its way to the
// screen mixes them into grey. For tests of pictures on screens of more device pixels than the interface's.
#include <QImage>

namespace testsupport {

inline QImage Rayures(int largeur, int hauteur) {
    QImage img(largeur, hauteur, QImage::Format_RGB32);
    for (int y = 0; y < hauteur; ++y)
        for (int x = 0; x < largeur; ++x)
            img.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    return img;
}

// Whether each of the device pixels of row `y` from `debut` to `fin` differs from the next one, black against
// white: the picture reached the screen at its own pixels.
inline bool RangeeNette(const QImage& img, int y, int debut, int fin) {
    for (int x = debut; x < fin; ++x) {
        const int gris = qGray(img.pixel(x, y));
        if ((gris >= 20 && gris <= 235) || img.pixel(x, y) == img.pixel(x + 1, y))
            return false;
    }
    return true;
}

} // namespace testsupport
