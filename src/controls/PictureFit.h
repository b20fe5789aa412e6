#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <optional>

// The picture computations of the picture view: fitting a picture to a box, adding a fading
// reflection and building the view's buffer. Pure functions over QImage; a
// std::nullopt result means that memory ran out while building a picture.
namespace PictureFit {

// 72 pixels per inch, as dots per metre.
inline constexpr int kDotsPerMeter72 = 2835;

// The picture scaled to fit maxWidth x maxHeight (0 stands for the picture's own size), keeping its
// proportions; smaller pictures are enlarged. A new opaque picture, started white, at 72 ppi; the
// given picture is left as it is. A null picture gives a null picture.
std::optional<QImage> ModifierEchelle(const QImage& picture, int maxWidth, int maxHeight);

// Number of reflection rows of a picture `height` rows high; a percentage of 0 stands for one third.
int LignesReflet(int height, float percentage);
// Grey at the start of the reflection's mask (0 opaque .. 255 transparent).
int GrisDepart(float startingOpacity);

// The picture with its mirrored, fading reflection below it and a grey outline round the picture
// part. Transparency of the reflection is held in the alpha channel (255 - mask grey).
std::optional<QImage> AvecReflet(const QImage& picture, float percentage, float startingOpacity);

struct OptionsTampon {
    bool hasBackground = false;
    bool hasBorder = false;
    QColor background{0xFF, 0xFF, 0xFF};
    QColor border{0, 0, 0};
    // Device pixels per pixel of the view: the buffer has as many as the screen shows, its border one
    // pixel of the view (rounded to whole device pixels).
    qreal ratio = 1;
};

struct Tampon {
    QImage image;     // the view's size times the ratio, that ratio its device pixel ratio; transparent
                      // outside the picture unless a background
    QRectF rectImage; // where the fitted picture lies in the buffer's pixels (empty without a picture)
};

// The view's buffer for `image` (may be null) in a view of `size` (in the view's pixels).
std::optional<Tampon> ConstruireTampon(QSize size, const QImage& image, const OptionsTampon& options);

} // namespace PictureFit
