/*
 * Draws the logo plates in code and keeps them in a static cache. ImageLogo builds the name with
 * NomImageLogo, uses it as the cache key and calls dessiner when that name has no picture yet. The
 * name therefore has to differ for each pair of logo and colour.
 */
#include "jaquettes/LogosJaquette.h"

#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPainterPath>

namespace {

// A rounded plate holding the logo's word, with a disc beside it for the disc formats.
QImage dessiner(LogoJaquette logo, bool blanc) {
    QImage image(300, 120, QImage::Format_ARGB32_Premultiplied);
    // 2835 dots per metre is about 72 per inch; the font size below is set in pixels, so this
    // resolution does not change the drawing.
    image.setDotsPerMeterX(2835);
    image.setDotsPerMeterY(2835);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QColor encre = blanc ? Qt::white : Qt::black;
    p.setPen(QPen(encre, 8));
    p.setBrush(Qt::NoBrush);
    // The 8-wide pen reaches 4 beyond the rectangle, to 2 and 298 across, so the outline stays
    // inside the picture.
    p.drawRoundedRect(QRectF(6, 6, 288, 108), 24, 24);
    // A disc on the left.
    p.setBrush(encre);
    p.setPen(Qt::NoPen);
    QPainterPath disque;
    disque.addEllipse(QPointF(62, 60), 38, 38);
    disque.addEllipse(QPointF(62, 60), 9, 9);
    // The small circle lies in both ellipses, so odd-even filling leaves it as a transparent hole.
    disque.setFillRule(Qt::OddEvenFill);
    p.drawPath(disque);
    QString mot;
    switch (logo) {
    case LogoJaquette::DVD:
        mot = QStringLiteral("DVD");
        break;
    case LogoJaquette::Divx:
        mot = QStringLiteral("DivX");
        break;
    case LogoJaquette::Nero:
        mot = QStringLiteral("Nero");
        break;
    case LogoJaquette::BluRay:
        mot = QStringLiteral("BD");
        break;
    }
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(64);
    f.setBold(true);
    f.setItalic(logo == LogoJaquette::Divx || logo == LogoJaquette::BluRay);
    p.setFont(f);
    p.setPen(encre);
    p.drawText(QRectF(108, 6, 180, 108), Qt::AlignCenter, mot);
    return image;
}

} // namespace

QString NomImageLogo(LogoJaquette logo, bool blanc) {
    // A logo not tested here is named "dvd" and would share that picture's cache entry.
    const char* nom = logo == LogoJaquette::Divx     ? "divx"
                      : logo == LogoJaquette::Nero   ? "nero"
                      : logo == LogoJaquette::BluRay ? "bluray"
                                                     : "dvd";
    return QStringLiteral("logo_%1_%2").arg(QString::fromLatin1(nom), blanc ? u"white" : u"black");
}

const QImage& ImageLogo(LogoJaquette logo, bool blanc) {
    // Pictures of the interface thread; so is this cache.
    static QHash<QString, QImage> cache;
    const QString nom = NomImageLogo(logo, blanc);
    auto it = cache.find(nom);
    if (it == cache.end())
        it = cache.insert(nom, dessiner(logo, blanc));
    return *it;
}
