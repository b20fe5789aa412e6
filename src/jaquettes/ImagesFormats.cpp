/*
 * Draws and caches small pictures of the fixed cover formats. ImageFormat looks up the format and
 * screen ratio in a static cache and calls dessiner on a miss; dessiner takes the tile size from
 * TailleImageFormat and the face positions from CalculerGeometrie at scale 1. The custom format is
 * turned away before the lookup, so dessiner works with a real tile size.
 */
#include "jaquettes/ImagesFormats.h"

#include <QHash>
#include <QPainter>

namespace {

// Must not be given Personnalise, whose tile size is the invalid QSize() and leaves nothing to
// draw on.
QImage dessiner(FormatJaquette format, qreal ratio) {
    const QSize taille = TailleImageFormat(format);
    // A 139 x 94 tile at ratio 1.5 gets 209 x 141 real pixels, since QSize rounds each product to
    // the nearest integer.
    QImage image(taille * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio); // drawn below in the tile's pixels
    image.fill(Qt::transparent);
    const GeometrieJaquette g = CalculerGeometrie(format, TaillesPerso(), 1);
    // The cover fitted in the tile with a margin of 3 points, its faces side by side.
    const double echelle = std::min((taille.width() - 6.0) / g.largeur, (taille.height() - 6.0) / g.hauteur);
    // Centres the cover on the axis where the fit leaves room; on the other the offset is the
    // 3-point margin.
    const double x0 = (taille.width() - g.largeur * echelle) / 2;
    const double y0 = (taille.height() - g.hauteur * echelle) / 2;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor trait(70, 70, 70);
    auto face = [&](qint64 gauche, qint64 largeur, qint64 hauteur, const QColor& fond) {
        if (largeur <= 0 || hauteur <= 0)
            return;
        const QRectF r(x0 + gauche * echelle, y0, largeur * echelle, hauteur * echelle);
        p.fillRect(r, fond);
        p.setPen(QPen(trait, 1));
        // Moved in by half the pen's width so that the outline stays within the filled face.
        p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    };
    const QColor page(250, 250, 250);
    const QColor dos(170, 180, 196);
    // With two spines the first starts at column 0, and GaucheVerso() shifts the back by its
    // width.
    if (g.tranches == 2)
        face(0, g.trancheLargeur, g.trancheHauteur, dos);
    face(g.GaucheVerso(), g.versoLargeur, g.versoHauteur, page);
    if (g.tranches > 0)
        face(g.GaucheTranche(), g.trancheLargeur, g.trancheHauteur, dos);
    face(g.GaucheRecto(), g.rectoLargeur, g.rectoHauteur, page);
    // The front (or the only face) shows a picture's place: a pale square and a title line.
    const qint64 gauche = g.rectoLargeur > 0 ? g.GaucheRecto() : g.GaucheVerso();
    const qint64 largeur = g.rectoLargeur > 0 ? g.rectoLargeur : g.versoLargeur;
    const qint64 hauteur = g.rectoLargeur > 0 ? g.rectoHauteur : g.versoHauteur;
    const QRectF zone(x0 + gauche * echelle, y0, largeur * echelle, hauteur * echelle);
    // The square runs from 30 % to 75 % of the face's height, below the title line, which ends at
    // 16 %.
    const QRectF affiche(zone.center().x() - zone.width() * 0.3, zone.top() + zone.height() * 0.3,
                         zone.width() * 0.6, zone.height() * 0.45);
    p.fillRect(affiche, QColor(120, 150, 190));
    p.fillRect(QRectF(zone.left() + zone.width() * 0.2, zone.top() + zone.height() * 0.1, zone.width() * 0.6,
                      std::max(1.0, zone.height() * 0.06)),
               trait);
    return image;
}

} // namespace

QString NomImageFormat(FormatJaquette format) {
    switch (format) {
    case FormatJaquette::DVD:
        return QStringLiteral("Jaquette_DVD_standard");
    case FormatJaquette::DVDSlim:
        return QStringLiteral("Jaquette_DVD_slim");
    case FormatJaquette::CDStandard:
        return QStringLiteral("Jaquette_CD_standard");
    case FormatJaquette::CD:
        return QStringLiteral("Jaquette_CD_2_faces");
    case FormatJaquette::CD1FaceBoitier:
        return QStringLiteral("Jaquette_CD_1_face");
    case FormatJaquette::CD1Face:
        return QStringLiteral("Jaquette_CD_1_face_classeur");
    case FormatJaquette::VHS:
        return QStringLiteral("Jaquette_VHS");
    case FormatJaquette::Personnalise:
        break;
    }
    return {};
}

QSize TailleImageFormat(FormatJaquette format) {
    switch (format) {
    case FormatJaquette::DVD:
        return {139, 94};
    case FormatJaquette::DVDSlim:
        return {136, 94};
    case FormatJaquette::CDStandard:
        return {138, 61};
    case FormatJaquette::CD:
        return {125, 62};
    case FormatJaquette::CD1FaceBoitier:
        return {63, 62};
    case FormatJaquette::CD1Face:
        return {65, 65};
    case FormatJaquette::VHS:
        return {139, 100};
    case FormatJaquette::Personnalise:
        break;
    }
    return {};
}

const QImage& ImageFormat(FormatJaquette format, qreal ratio) {
    static QHash<std::pair<int, qreal>, QImage> cache;
    static const QImage aucune;
    if (format == FormatJaquette::Personnalise)
        return aucune;
    // A null, negative or NaN ratio becomes 1 before the key is made, so it shares the entry of
    // ratio 1.
    ratio = ratio > 0 ? ratio : 1;
    const std::pair<int, qreal> cle{static_cast<int>(format), ratio};
    auto it = cache.find(cle);
    if (it == cache.end())
        it = cache.insert(cle, dessiner(format, ratio));
    return *it;
}
