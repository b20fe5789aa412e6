#include "controls/gui/mrtImages.h"

#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

namespace {

QPixmap charger(const QString& name) {
    const QString base = QStringLiteral(":/images/controls/") + name;
    if (QFile::exists(base + QStringLiteral(".svg"))) {
        QSvgRenderer renderer(base + QStringLiteral(".svg"));
        if (!renderer.isValid())
            return {};
        // Drawn at the screen's own pixels: a scaled screen shows it sharp at its size.
        const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
        QPixmap pm(renderer.defaultSize() * ratio);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        renderer.render(&p);
        p.end();
        pm.setDevicePixelRatio(ratio);
        return pm;
    }
    return QPixmap(base + QStringLiteral(".png"));
}

} // namespace

namespace mrtImages {

QPixmap Image(const QString& name) {
    // Pixmaps belong to the interface thread; so does this cache.
    static QHash<QString, QPixmap> cache;
    auto it = cache.constFind(name);
    if (it == cache.constEnd())
        it = cache.insert(name, charger(name));
    return *it;
}

} // namespace mrtImages
