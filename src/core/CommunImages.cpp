#include "core/CommunImages.h"

#include "core/Commun.h"
#include "core/CommunDivers.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <new>

namespace {

constexpr int kCoteMax = 32767;

int cote(double valeur) {
    return static_cast<int>(std::clamp(std::trunc(valeur), 1.0, double(kCoteMax)));
}

Commun::ImageLue lire(QImageReader& lecteur) {
    lecteur.setAutoTransform(true);
    // The size the header gives, read before the picture: the reader's text for a picture refused
    // for its size says only that it could not be read.
    const QSize taille = lecteur.size();
    Commun::ImageLue lue;
    lue.image = lecteur.read();
    if (!lue.image.isNull())
        return lue;
    lue.erreur = lecteur.errorString();
    const qint64 limite = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    if (taille.isValid() && limite > 0 && qint64(taille.width()) * taille.height() * 4 > limite)
        lue.erreur += QStringLiteral(" (") +
                      Commun::LibelleDynamique(Commun::kImageTropGrande(), QString::number(taille.width()),
                                               QString::number(taille.height())) +
                      u')';
    return lue;
}

} // namespace

namespace Commun {

QImage ModifierEchelleImage(QImage& image, int largeurMax, int hauteurMax) {
    if (image.isNull())
        return {};
    const int parMetre = qRound(kResolutionImages / 0.0254);
    image.setDotsPerMeterX(parMetre);
    image.setDotsPerMeterY(parMetre);

    const double largeur = image.width();
    const double hauteur = image.height();
    const double boiteL = largeurMax > 0 ? largeurMax : largeur;
    const double boiteH = hauteurMax > 0 ? hauteurMax : hauteur;
    const double rapportL = largeur / boiteL;
    const double rapportH = hauteur / boiteH;
    // The picture type holds at most 32767 pixels a side: a larger box is not filled.
    const double facteur =
        std::max(rapportL > rapportH ? rapportL : rapportH, std::max(largeur, hauteur) / kCoteMax);
    const double nouvelleL = largeur / facteur;
    const double nouvelleH = hauteur / facteur;

    try {
        QImage copie(cote(nouvelleL), cote(nouvelleH), QImage::Format_ARGB32_Premultiplied);
        if (copie.isNull())
            return {};
        copie.setDotsPerMeterX(parMetre);
        copie.setDotsPerMeterY(parMetre);
        copie.fill(Qt::transparent);
        QPainter peintre(&copie);
        peintre.setRenderHint(QPainter::SmoothPixmapTransform);
        peintre.drawImage(QRectF(0, 0, nouvelleL, nouvelleH), image);
        peintre.end();
        return copie;
    } catch (const std::bad_alloc&) {
        return {};
    }
}

ImageLue LireImageFichier(const QString& fichier) {
    QImageReader lecteur(fichier);
    ImageLue lue = lire(lecteur);
    if (lue.image.isNull())
        lue.erreur = LibelleDynamique(kImageIllisible(), QFileInfo(fichier).fileName(), lue.erreur);
    return lue;
}

ImageLue LireImageDonnees(const QByteArray& donnees) {
    QBuffer tampon;
    tampon.setData(donnees);
    tampon.open(QIODevice::ReadOnly);
    QImageReader lecteur(&tampon);
    return lire(lecteur);
}

QByteArray EncoderImage(const QImage& image, const char* format) {
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    if (!image.save(&tampon, format))
        octets.clear();
    return octets;
}

QString CalculTailleImage(const QImage& image, const TexteTailleOctets& texteTaille) {
    if (image.isNull())
        return {};
    const QByteArray octets = EncoderImage(image, "JPEG");
    const QString taille =
        texteTaille ? texteTaille(quint64(octets.size())) : ConvertiTailleOctets(quint64(octets.size()));
    return QString::number(image.width()) + u'x' + QString::number(image.height()) + u" - " + taille;
}

QString ReduitLigneTexte(const QString& texte, const QFontMetrics& metriques, int largeurMax) {
    static const QString points = QStringLiteral("...");
    QString resultat = texte;
    while (metriques.horizontalAdvance(resultat) > largeurMax && resultat != points) {
        qsizetype garde = std::max<qsizetype>(resultat.size() - 5, 0);
        // Never keep half of a surrogate pair.
        if (garde > 0 && resultat.at(garde - 1).isHighSurrogate())
            --garde;
        resultat = resultat.left(garde) + points;
    }
    return resultat;
}

} // namespace Commun
