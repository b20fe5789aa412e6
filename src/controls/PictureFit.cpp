/*
 * Scales pictures, adds a fading reflection below them, and composes them centred in a buffer with
 * an optional background and border. ConstruireTampon relies on ModifierEchelle for the scaling,
 * while AvecReflet works on its own at the picture's size. An empty optional means that an image
 * could not be created.
 */
#include "controls/PictureFit.h"

#include <algorithm>

#include <QPainter>
#include <cmath>

namespace PictureFit {

namespace {

QImage blanche(int w, int h, QImage::Format format) {
    QImage img(w, h, format);
    if (!img.isNull())
        img.fill(Qt::white);
    return img;
}

} // namespace

// A maximum of 0 sets no limit on that axis. The larger ratio wins so that both sides fit: 400 by
// 300 within 200 by 200 gives ratios 2 and 1.5, hence 200 by 150. With two nonzero limits a small
// picture is enlarged, as the ratio may fall below 1. A null picture gives a null image, not an
// empty optional.
std::optional<QImage> ModifierEchelle(const QImage& picture, int maxWidth, int maxHeight) {
    if (picture.isNull())
        return QImage();
    const double w = picture.width();
    const double h = picture.height();
    const double mw = maxWidth == 0 ? w : maxWidth;
    const double mh = maxHeight == 0 ? h : maxHeight;
    const double f = (w / mw > h / mh) ? w / mw : h / mh;
    // A very thin picture keeps one pixel on its short side rather than none.
    QImage result = blanche(std::max(1, int(std::trunc(w / f))), std::max(1, int(std::trunc(h / f))),
                            QImage::Format_RGB32);
    if (result.isNull())
        return std::nullopt;
    result.setDotsPerMeterX(kDotsPerMeter72);
    result.setDotsPerMeterY(kDotsPerMeter72);
    QPainter p(&result);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Drawn at the unrounded size to keep the proportions: 300 by 200 within 100 by 100 is drawn
    // 66.67 high on an image of 66 rows, and the excess is clipped.
    p.drawImage(QRectF(0, 0, w / f, h / f), picture);
    return result;
}

int LignesReflet(int height, float percentage) {
    // A percentage of 0 stands for one third: 300 rows give 100.
    const float p = percentage == 0.0f ? 1.0f / 3.0f : percentage;
    return int(std::trunc(double(height) * double(p)));
}

int GrisDepart(float startingOpacity) {
    // The grey is the inverse of the opacity: 1 gives 0, 0.5 gives 127 and 0 gives 255.
    return int(std::trunc(float(255.0 - 255.0 * double(startingOpacity))));
}

std::optional<QImage> AvecReflet(const QImage& picture, float percentage, float startingOpacity) {
    const int w = picture.width();
    const int h = picture.height();
    const int n = LignesReflet(h, percentage);
    QImage c = blanche(w, h + n, QImage::Format_ARGB32);
    if (c.isNull())
        return std::nullopt;
    {
        // The painter ends with its block, before the pixel rows are read and written directly.
        QPainter p(&c);
        p.drawImage(0, 0, picture);
    }
    // Mirrors the picture around row h: row h-1 goes to h+1, h-2 to h+2, and row h itself stays
    // white. The bound keeps the source from going above row 0 and the target within the n added
    // rows.
    for (int k = 1; k <= std::min(n - 1, h); ++k)
        std::copy_n(reinterpret_cast<const QRgb*>(c.constScanLine(h - k)), w,
                    reinterpret_cast<QRgb*>(c.scanLine(h + k)));
    {
        // Drawn after the copy, so the reflection does not repeat the line. A one-pixel pen on w-1
        // by h-1 covers exactly the picture's outer pixels.
        QPainter p(&c);
        p.setPen(QPen(QColor(0xAA, 0xAA, 0xAA), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(0, 0, w - 1, h - 1);
    }
    // The mask: opaque over the picture, then a gradient from the starting grey to white.
    const int g0 = GrisDepart(startingOpacity);
    for (int k = 0; k < n; ++k) {
        const double t = double(k) / n;
        const double u = double(n - k) / n;
        // With 100 rows and a starting grey of 127, the first row gets alpha 128 and the last gets
        // grey 253, hence alpha 2. When n is 0 the loop does not run, so nothing is divided by it.
        const int gris = int(std::trunc(255 * t + g0 * u));
        QRgb* ligne = reinterpret_cast<QRgb*>(c.scanLine(h + k));
        for (int x = 0; x < w; ++x)
            ligne[x] = qRgba(qRed(ligne[x]), qGreen(ligne[x]), qBlue(ligne[x]), 255 - gris);
    }
    return c;
}

std::optional<Tampon> ConstruireTampon(QSize taille, const QImage& image, const OptionsTampon& options) {
    const qreal ratio = options.ratio > 0 ? options.ratio : 1;
    // Everything below is in device pixels, rectImage included: 100 by 50 at ratio 2 is composed
    // as 200 by 100.
    const QSize size = taille * ratio;
    Tampon t;
    t.image = blanche(size.width(), size.height(), QImage::Format_ARGB32);
    QImage masque(size, QImage::Format_Alpha8);
    // An empty size also ends here, since it yields a null image.
    if (t.image.isNull() || masque.isNull())
        return std::nullopt;
    // The mask starts transparent and becomes opaque where the picture or the border is painted.
    masque.fill(0);
    if (options.hasBackground)
        t.image.fill(options.background);

    if (!image.isNull()) {
        const auto s = ModifierEchelle(image, size.width(), size.height());
        if (!s)
            return std::nullopt;
        t.rectImage = QRectF((size.width() - s->width()) / 2.0, (size.height() - s->height()) / 2.0,
                             s->width(), s->height());
        QPainter p(&t.image);
        p.drawImage(t.rectImage.topLeft(), *s);
        QPainter m(&masque);
        m.fillRect(t.rectImage, QColor(0, 0, 0, 255));
    }
    if (options.hasBorder) {
        // Four equal edges of whole device pixels, at any ratio.
        const int e = std::max(1, qRound(ratio));
        const QRect cotes[] = {{0, 0, size.width(), e},
                               {0, size.height() - e, size.width(), e},
                               {0, 0, e, size.height()},
                               {size.width() - e, 0, e, size.height()}};
        QPainter p(&t.image);
        QPainter m(&masque);
        for (const QRect& c : cotes) {
            p.fillRect(c, options.border);
            m.fillRect(c, QColor(0, 0, 0, 255));
        }
    }
    // Without a background, the white left around the picture and border becomes transparent.
    if (!options.hasBackground)
        t.image.setAlphaChannel(masque);
    // Set last, because a painter opened on an image with a ratio would scale the device-pixel
    // coordinates used above.
    t.image.setDevicePixelRatio(ratio);
    return t;
}

} // namespace PictureFit
