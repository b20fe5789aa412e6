#include "detailview/ImagesDetail.h"

#include "core/CommunImages.h"
#include "db/mrtDBRecord.h"

#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <algorithm>

namespace ImagesDetail {

namespace {

// The picture encoded in `format`, as base64.
QString base64(const QImage& image, const char* format) {
    return QString::fromLatin1(Commun::EncoderImage(image, format).toBase64());
}

// The icons of the page, each in its 14 by 14 cell of the sprite.
void dessinerIcones(QPainter& p) {
    // icon-user (-168, 0): head and shoulders.
    p.drawEllipse(QRectF(168 + 4, 0.5, 6, 6));
    QPainterPath epaules;
    epaules.moveTo(168 + 1, 14);
    epaules.cubicTo(168 + 1, 7.5, 168 + 13, 7.5, 168 + 13, 14);
    epaules.closeSubpath();
    p.drawPath(epaules);
    // icon-film (-192, 0): a strip with its holes.
    p.drawRect(QRectF(192 + 1, 1, 12, 12));
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    for (int i = 0; i < 4; ++i) {
        p.drawRect(QRectF(192 + 2, 2 + i * 3, 1.5, 1.5));
        p.drawRect(QRectF(192 + 10.5, 2 + i * 3, 1.5, 1.5));
    }
    p.drawRect(QRectF(192 + 4.5, 2, 5, 10));
    p.restore();
    // icon-file (-24, -24): a page with a folded corner.
    QPainterPath page;
    page.moveTo(24 + 2, 24 + 0.5);
    page.lineTo(24 + 9, 24 + 0.5);
    page.lineTo(24 + 12, 24 + 3.5);
    page.lineTo(24 + 12, 24 + 13.5);
    page.lineTo(24 + 2, 24 + 13.5);
    page.closeSubpath();
    p.drawPath(page);
    // icon-print (-96, -48): paper, body and tray.
    p.drawRect(QRectF(96 + 3.5, 48 + 0.5, 7, 4));
    p.drawRoundedRect(QRectF(96 + 0.5, 48 + 5, 13, 5.5), 1.5, 1.5);
    p.drawRect(QRectF(96 + 3.5, 48 + 9, 7, 4.5));
    // icon-eye-open (-96, -120): an eye with its pupil.
    QPainterPath oeil;
    oeil.moveTo(96 + 0.5, 120 + 7);
    oeil.quadTo(96 + 7, 120 - 1, 96 + 13.5, 120 + 7);
    oeil.quadTo(96 + 7, 120 + 15, 96 + 0.5, 120 + 7);
    p.drawPath(oeil);
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.drawEllipse(QRectF(96 + 4, 120 + 4, 6, 6));
    p.restore();
    p.drawEllipse(QRectF(96 + 5.5, 120 + 5.5, 3, 3));
}

QString feuilleConstruite() {
    QFile fichier(QStringLiteral(":/web/bootstrap.min.css"));
    QString css;
    if (fichier.open(QIODevice::ReadOnly))
        css = QString::fromUtf8(fichier.readAll());
    const auto donnees = [](bool blanc) -> QString {
        return QStringLiteral("url(\"data:image/png;base64,") + base64(Sprite(blanc), "PNG") +
               QStringLiteral("\")");
    };
    css.replace(QStringLiteral("url(\"../img/glyphicons-halflings.png\")"), donnees(false));
    css.replace(QStringLiteral("url(\"../img/glyphicons-halflings-white.png\")"), donnees(true));
    return css;
}

} // namespace

QImage Sprite(bool blanc) {
    QImage image(469, 159, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(blanc ? QColor(0xFF, 0xFF, 0xFF) : QColor(0x33, 0x33, 0x33));
    dessinerIcones(p);
    p.end();
    return image;
}

const QString& FeuilleStyle() {
    static const QString feuille = feuilleConstruite();
    return feuille;
}

QString NoteBase64(qint64 note) {
    if (note < 0 || note > 10)
        return QString();
    static QHash<qint64, QString> cache;
    const auto it = cache.constFind(note);
    if (it != cache.constEnd())
        return *it;
    // Five stars, a half star for each point.
    QImage image(5 * 16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath etoile;
    for (int i = 0; i < 10; ++i) {
        const double rayon = i % 2 == 0 ? 7.5 : 3.2;
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const QPointF point(8 + rayon * qCos(angle), 8.5 + rayon * qSin(angle));
        i == 0 ? etoile.moveTo(point) : etoile.lineTo(point);
    }
    etoile.closeSubpath();
    for (int e = 0; e < 5; ++e) {
        p.save();
        p.translate(e * 16, 0);
        p.setPen(QPen(QColor(0xB0, 0x8A, 0x1E), 0.8));
        p.setBrush(QColor(0xC8, 0xC8, 0xC8));
        p.drawPath(etoile);
        const qint64 points = std::clamp<qint64>(note - e * 2, 0, 2);
        if (points > 0) {
            p.setClipRect(QRectF(0, 0, points == 2 ? 16 : 8, 16));
            p.setBrush(QColor(0xF5, 0xB8, 0x1C));
            p.drawPath(etoile);
        }
        p.restore();
    }
    p.end();
    const QString texte = base64(image, "PNG");
    cache.insert(note, texte);
    return texte;
}

QImage AfficheMontree(const mrtDBRecord& film) {
    const QImage affiche = film.GetValue(QStringLiteral("Affiche")).value<QImage>();
    const QByteArray& octets = film.AfficheIllisible().octets;
    if (!affiche.isNull() || octets.isEmpty())
        return affiche;
    // Its reading takes long (a large scan, a picture made to be huge): the page, the viewer and a cover's
    // drawings at each change find the last one read on their thread again.
    struct Lue {
        size_t empreinte = 0;
        qsizetype taille = -1;
        int limite = 0;
        QImage image;
    };
    thread_local Lue derniere;
    const size_t empreinte = qHash(octets);
    const int limite = QImageReader::allocationLimit();
    if (derniere.empreinte != empreinte || derniere.taille != octets.size() || derniere.limite != limite)
        derniere = {empreinte, octets.size(), limite, Commun::LireImageDonnees(octets).image};
    return derniere.image;
}

QString AfficheBase64(const QImage& affiche) {
    if (affiche.isNull())
        return QString();
    // A few recent posters, found again by their pixels: going back and forth in the list does not
    // scale and encode the same poster again.
    struct Entree {
        size_t cle;
        QString texte;
    };
    static QList<Entree> recents;
    const size_t cle = qHashBits(affiche.constBits(), size_t(affiche.sizeInBytes()),
                                 qHash(affiche.width()) ^ qHash(affiche.height()));
    for (qsizetype i = 0; i < recents.size(); ++i) {
        if (recents[i].cle == cle) {
            recents.move(i, 0);
            return recents.first().texte;
        }
    }
    // The height bound is the picture's own: a narrow poster is never enlarged.
    QImage copie = affiche;
    const QImage reduite = Commun::ModifierEchelleImage(copie, 150, copie.height());
    if (reduite.isNull())
        return QString();
    const QString texte = base64(reduite, "JPEG");
    recents.prepend({cle, texte});
    if (recents.size() > 16)
        recents.removeLast();
    return texte;
}

} // namespace ImagesDetail
