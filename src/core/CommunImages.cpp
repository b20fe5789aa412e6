#include "core/CommunImages.h"

#include "core/Commun.h"
#include "core/CommunDivers.h"
#include "core/LectureBornee.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHash>
#include <QImageReader>
#include <QMutex>
#include <QPainter>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <new>
#include <sys/stat.h>

namespace {

constexpr int kCoteMax = 32767;

int cote(double valeur) {
    return static_cast<int>(std::clamp(std::trunc(valeur), 1.0, double(kCoteMax)));
}

bool dessin(const QByteArray& format) {
    return format == "svg" || format == "svgz";
}

// `reduite`, when given, tells whether the picture was read smaller than the file holds it.
Commun::ImageLue lire(QImageReader& lecteur, bool* reduite = nullptr, int cote = 0) {
    if (dessin(lecteur.format()))
        return {QImage(), Commun::kImageDessin(), {}};
    lecteur.setAutoTransform(true);
    // The size the header gives, read before the picture: the reader's text for a picture refused
    // for its size says only that it could not be read.
    const QSize taille = lecteur.size();
    const qint64 limite = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    // A picture larger than the reader takes (a camera's), or wider or taller than the 32767 pixels the
    // picture type holds, is read at a half, a quarter or an eighth of its size, which a JPEG decodes to
    // directly; one that still does not fit is refused.
    int diviseur = 1;
    const auto tropGrande = [&](int d) {
        return (limite > 0 && qint64(taille.width() / d) * (taille.height() / d) * 4 > limite) ||
               std::max(taille.width(), taille.height()) / d > kCoteMax;
    };
    if (taille.isValid() && lecteur.supportsOption(QImageIOHandler::ScaledSize)) {
        while (diviseur < 8 && tropGrande(diviseur))
            diviseur *= 2;
        while (cote > 0 && diviseur < 8 && std::max(taille.width(), taille.height()) / (diviseur * 2) >= cote)
            diviseur *= 2;
    }
    const auto refus = [&](QSize vraie) {
        Commun::ImageLue r;
        r.erreur = Commun::LibelleDynamique(Commun::kImageTropGrande(), QString::number(vraie.width()),
                                            QString::number(vraie.height()));
        return r;
    };
    if (taille.isValid() && std::max(taille.width(), taille.height()) / diviseur > kCoteMax)
        return refus(taille);
    if (diviseur > 1)
        lecteur.setScaledSize(QSize(std::max(1, qRound(taille.width() / double(diviseur))),
                                    std::max(1, qRound(taille.height() / double(diviseur)))));
    if (reduite)
        *reduite = diviseur > 1;
    Commun::ImageLue lue;
    lue.image = lecteur.read();
    if (std::max(lue.image.width(), lue.image.height()) > kCoteMax)
        return refus(taille.isValid() ? taille : lue.image.size());
    if (!lue.image.isNull()) {
        if (diviseur > 1)
            lue.tailleFichier = taille;
        return lue;
    }
    lue.erreur = lecteur.errorString();
    if (taille.isValid() && limite > 0 && qint64(taille.width()) * taille.height() * 4 > limite)
        lue.erreur += QStringLiteral(" (") +
                      Commun::LibelleDynamique(Commun::kImageTropGrande(), QString::number(taille.width()),
                                               QString::number(taille.height())) +
                      u')';
    return lue;
}

// Bytes held in memory.
struct OctetsEnMemoire {
    const unsigned char* p;
    qsizetype n;

    qsizetype size() const { return n; }
    int at(qsizetype i) const { return p[i]; }
    // The next 0xFF from `i`, or size().
    qsizetype suivantFF(qsizetype i) const {
        const void* ff = i < n ? std::memchr(p + i, 0xFF, size_t(n - i)) : nullptr;
        return ff ? qsizetype(static_cast<const unsigned char*>(ff) - p) : n;
    }
};

// The bytes of a file too large to be kept, read a block at a time as a walk goes forward. A byte that
// cannot be read (the file shrank, a read error) is -1.
class OctetsDeFichier {
public:
    explicit OctetsDeFichier(QFile& f) : f_(f), n_(f.size()) {}

    qsizetype size() const { return n_; }
    int at(qsizetype i) { return charger(i) ? static_cast<unsigned char>(bloc_[i - debut_]) : -1; }
    qsizetype suivantFF(qsizetype i) {
        while (i < n_ && charger(i)) {
            const char* b = bloc_.constData() + (i - debut_);
            if (const void* ff = std::memchr(b, 0xFF, size_t(lus_ - (i - debut_))))
                return i + (static_cast<const char*>(ff) - b);
            i = debut_ + lus_;
        }
        return n_;
    }

private:
    bool charger(qsizetype i) {
        if (i >= debut_ && i < debut_ + lus_)
            return true;
        constexpr qsizetype kBloc = 1 << 16;
        bloc_.resize(kBloc);
        debut_ = i;
        lus_ = f_.seek(i) ? std::max<qint64>(0, f_.read(bloc_.data(), kBloc)) : 0;
        return lus_ > 0;
    }

    QFile& f_;
    const qsizetype n_;
    QByteArray bloc_;
    qsizetype debut_ = 0;
    qsizetype lus_ = 0;
};

// Whether JPEG data holds its picture whole: its segments, walked from the start marker, and the
// entropy-coded data of its scans lead to the end-of-image marker (FF D9). The decoder fills a picture
// whose data stop early with grey and gives no error; what follows the end marker (padding, a video a
// phone appends) does not matter.
template <class Octets> bool jpegEntierDans(Octets& o) {
    const qsizetype n = o.size();
    if (n < 4 || o.at(0) != 0xFF || o.at(1) != 0xD8)
        return false;
    qsizetype i = 2;
    while (i < n) {
        // A marker: 0xFF, any fill bytes 0xFF, its code; bytes before it are skipped as the decoder does.
        i = o.suivantFF(i);
        while (i < n && o.at(i) == 0xFF)
            ++i;
        if (i >= n)
            return false;
        const int code = o.at(i++);
        if (code < 0)
            return false;
        // A stuffed zero and the restart markers belong to a scan's data; they carry no length.
        if (code == 0x00 || (code >= 0xD0 && code <= 0xD7) || code == 0x01)
            continue;
        if (code == 0xD9)
            return true;
        if (i + 2 > n)
            return false;
        const int haut = o.at(i), bas = o.at(i + 1);
        if (haut < 0 || bas < 0)
            return false;
        const qsizetype longueur = qsizetype(haut) << 8 | bas;
        if (longueur < 2)
            return false;
        i += longueur;
    }
    return false;
}

bool jpegEntier(QByteArrayView donnees) {
    OctetsEnMemoire o{reinterpret_cast<const unsigned char*>(donnees.data()), donnees.size()};
    return jpegEntierDans(o);
}

// Whether GIF data stop before the end of their first picture: the blocks from the header to that
// picture's data sub-blocks and their empty last one, each length checked against what the device holds.
// The decoder fills the rest of a cut picture with black and gives no error; what follows the first
// picture (an animation's other frames, the trailer) does not matter, and data that break the format in
// another way are left to the decoder.
bool gifCoupe(QIODevice& d) {
    const auto octet = [&d](int& valeur) {
        char c;
        if (!d.getChar(&c))
            return false;
        valeur = static_cast<unsigned char>(c);
        return true;
    };
    const auto sauter = [&d](qint64 n) { return d.skip(n) == n; };
    // Sub-blocks: a length byte and as many bytes, up to an empty one.
    const auto sousBlocs = [&] {
        for (int n; octet(n);) {
            if (n == 0)
                return true;
            if (!sauter(n))
                return false;
        }
        return false;
    };
    // A colour table follows a descriptor whose packed byte says so.
    const auto table = [&](char paquet) {
        const int p = static_cast<unsigned char>(paquet);
        return !(p & 0x80) || sauter(qint64(3) << ((p & 7) + 1));
    };
    const QByteArray tete = d.read(13); // signature and logical screen descriptor
    if (tete.size() < 13 || !table(tete[10]))
        return true;
    for (int bloc; octet(bloc);) {
        if (bloc == 0x21) { // an extension: its label, then its sub-blocks
            int etiquette;
            if (!octet(etiquette) || !sousBlocs())
                return true;
        } else if (bloc == 0x2C) { // the picture: descriptor, colour table, LZW code size, data
            const QByteArray descripteur = d.read(9);
            int tailleCode;
            return descripteur.size() < 9 || !table(descripteur[8]) || !octet(tailleCode) || !sousBlocs();
        } else {
            return false;
        }
    }
    return true;
}

bool gifCoupe(const QByteArray& donnees) {
    QBuffer tampon;
    tampon.setData(donnees);
    tampon.open(QIODevice::ReadOnly);
    return gifCoupe(tampon);
}

// The JPEG files of the pictures decoded from them, by the pictures' cache keys (a key changes with
// every change of the pixels). Each entry holds a copy of its picture: once that copy is the only one
// left, the picture is gone and its entry is dropped.
class FichiersRetenus {
public:
    void Retenir(const QImage& image, const QByteArray& fichier) {
        const QMutexLocker verrou(&verrou_);
        if (fichiers_.size() >= seuil_) {
            for (auto it = fichiers_.begin(); it != fichiers_.end();)
                it = it->image.isDetached() ? fichiers_.erase(it) : std::next(it);
            // Swept again when the kept pictures have doubled: a few pictures gone linger at most.
            seuil_ = std::max<qsizetype>(kSeuilMin, fichiers_.size() * 2);
        }
        fichiers_.insert(image.cacheKey(), {image, fichier});
    }
    QByteArray Fichier(const QImage& image) {
        const QMutexLocker verrou(&verrou_);
        const auto trouve = fichiers_.constFind(image.cacheKey());
        return trouve == fichiers_.cend() ? QByteArray() : trouve->fichier;
    }

private:
    static constexpr qsizetype kSeuilMin = 8;
    struct Retenu {
        QImage image;
        QByteArray fichier;
    };
    QMutex verrou_;
    QHash<qint64, Retenu> fichiers_;
    qsizetype seuil_ = kSeuilMin;
};

FichiersRetenus& fichiersRetenus() {
    static FichiersRetenus f;
    return f;
}

// A larger picture file is decoded from the file without keeping it.
constexpr qint64 kFichierRetenuMax = 32 * 1024 * 1024;

// Reads picture data; JPEG data shown as stored (not turned by its metadata) is kept beside the picture.
Commun::ImageLue lireDonnees(const QByteArray& donnees, int cote = 0) {
    QBuffer tampon;
    tampon.setData(donnees);
    tampon.open(QIODevice::ReadOnly);
    QImageReader lecteur(&tampon);
    const QByteArray format = lecteur.format();
    const bool jpeg = format == "jpeg";
    if (jpeg ? !jpegEntier(donnees) : format == "gif" && gifCoupe(donnees))
        return {QImage(), Commun::kImageCoupee()};
    const bool telQuel = jpeg && lecteur.transformation() == QImageIOHandler::TransformationNone;
    bool reduite = false;
    Commun::ImageLue lue = lire(lecteur, &reduite, cote);
    if (telQuel && !reduite && !lue.image.isNull())
        Commun::RetenirFichierJPEG(lue.image, donnees);
    return lue;
}

} // namespace

namespace Commun {

bool EstDessin(const QByteArray& donnees) {
    QBuffer tampon;
    tampon.setData(donnees);
    tampon.open(QIODevice::ReadOnly);
    return dessin(QImageReader(&tampon).format());
}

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

ImageLue LireImageFichier(const QString& fichier, int cote) {
    ImageLue lue;
    // A named pipe would hold the opening until another program writes to it, a device never ends.
    if (const QFileInfo info(fichier); info.exists() && !info.isFile() && !info.isDir()) {
        lue.erreur = LibelleDynamique(kImageIllisible(), info.fileName(), kPasUnFichierOrdinaire());
        return lue;
    }
    // Its check for a cut ending reads a JPEG or a GIF to its end.
    if (QFileInfo(fichier).size() > kImageFichierMax) {
        lue.erreur = LectureBornee::TexteTropGrand(fichier, kImageFichierMax);
        return lue;
    }
    // A link that leads nowhere or loops says why in the system's words; a name whose bytes were not UTF-8
    // reaches here with them replaced, and says so.
    if (const QFileInfo info(fichier); !info.exists()) {
        errno = 0;
        struct stat etat;
        const bool trouve = ::stat(QFile::encodeName(fichier).constData(), &etat) == 0;
        const int systeme = errno;
        const QString cause = fichier.contains(QChar::ReplacementCharacter) ? kNomPasUTF8()
                              : info.isSymLink() && !trouve && systeme != 0
                                  ? QString::fromLocal8Bit(std::strerror(systeme))
                                  : QString();
        if (!cause.isEmpty()) {
            lue.erreur = LibelleDynamique(kImageIllisible(), QFileInfo(fichier).fileName(), cause);
            return lue;
        }
    }
    // A file that is there but cannot be opened (no right to read it) says so; the reader would say it is
    // not found.
    if (QFile essai(fichier); QFileInfo::exists(fichier) && !essai.open(QIODevice::ReadOnly)) {
        lue.erreur = LibelleDynamique(kImageIllisible(), QFileInfo(fichier).fileName(), essai.errorString());
        return lue;
    }
    bool lu = false;
    // A JPEG file is read whole, so that the picture keeps it.
    if (QImageReader(fichier).format() == "jpeg" && QFileInfo(fichier).size() <= kFichierRetenuMax) {
        QFile f(fichier);
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray donnees = f.read(kFichierRetenuMax + 1);
            if (f.error() == QFileDevice::NoError && donnees.size() <= kFichierRetenuMax) {
                lue = lireDonnees(donnees, cote);
                lu = true;
            }
        }
    }
    if (!lu) {
        QImageReader lecteur(fichier);
        const QByteArray format = lecteur.format();
        QFile f(fichier);
        bool coupee = false;
        if ((format == "jpeg" || format == "gif") && f.open(QIODevice::ReadOnly)) {
            OctetsDeFichier octets(f);
            coupee = format == "gif" ? gifCoupe(f) : !jpegEntierDans(octets);
        }
        if (coupee)
            lue.erreur = kImageCoupee();
        else
            lue = lire(lecteur, nullptr, cote);
    }
    if (lue.image.isNull())
        lue.erreur = LibelleDynamique(kImageIllisible(), QFileInfo(fichier).fileName(), lue.erreur);
    return lue;
}

ImageLue LireImageDonnees(const QByteArray& donnees) {
    return lireDonnees(donnees);
}

QByteArray EncoderImage(const QImage& image, const char* format) {
    // A JPEG holds no transparency: the writer would keep the colour hidden under it (black, most often).
    const bool jpeg = qstricmp(format, "jpg") == 0 || qstricmp(format, "jpeg") == 0;
    QImage source = image;
    if (jpeg && image.hasAlphaChannel()) {
        source = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (source.isNull())
            return {};
        QPainter peintre(&source);
        peintre.setCompositionMode(QPainter::CompositionMode_DestinationOver);
        peintre.fillRect(source.rect(), Qt::white);
    }
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    if (!source.save(&tampon, format))
        octets.clear();
    return octets;
}

void RetenirFichierJPEG(const QImage& image, const QByteArray& fichier) {
    if (!image.isNull() && fichier.startsWith("\xFF\xD8"))
        fichiersRetenus().Retenir(image, fichier);
}

QByteArray FichierJPEGRetenu(const QImage& image) {
    return image.isNull() ? QByteArray() : fichiersRetenus().Fichier(image);
}

QByteArray FichierJPEG(const QImage& image) {
    const QByteArray retenu = FichierJPEGRetenu(image);
    return retenu.isEmpty() ? EncoderImage(image, "JPG") : retenu;
}

QString CalculTailleImage(const QImage& image, const TexteTailleOctets& texteTaille) {
    if (image.isNull())
        return {};
    // The size that storing the picture takes: its kept file, while it is unchanged.
    const QByteArray octets = FichierJPEG(image);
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
