/*
 * Finds a picture by name in the resources, a PNG before an SVG, and keeps it in one cache for all
 * callers.
 */
#include "mainwindow/gui/ImagesNommees.h"

#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

namespace ImagesNommees {

QPixmap Image(const QString& nom) {
    static QHash<QString, QPixmap> cache;
    const auto it = cache.constFind(nom);
    if (it != cache.constEnd())
        return *it;
    QPixmap image;
    const QString png = QStringLiteral(":/images/") + nom + QStringLiteral(".png");
    const QString svg = QStringLiteral(":/images/") + nom + QStringLiteral(".svg");
    if (QFile::exists(png)) {
        image.load(png);
    } else if (QFile::exists(svg)) {
        QSvgRenderer rendu(svg);
        const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
        const QSize taille = rendu.defaultSize();
        // A default size of 20 by 18 at a ratio of 2 is drawn on 40 by 36 pixels; the ratio, set
        // after the drawing, makes it measure 20 by 18 again.
        image = QPixmap(taille * ratio);
        image.fill(Qt::transparent);
        QPainter p(&image);
        rendu.render(&p);
        p.end();
        image.setDevicePixelRatio(ratio);
    }
    // A name without a file is cached too, as a null picture.
    cache.insert(nom, image);
    return image;
}

} // namespace ImagesNommees
