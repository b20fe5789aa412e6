#include "core/CommunImages.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <ostream>

namespace {

QImage image(int largeur, int hauteur, QColor couleur = Qt::darkGreen) {
    QImage i(largeur, hauteur, QImage::Format_RGB32);
    i.fill(couleur);
    return i;
}

struct CasEchelle {
    int largeur, hauteur;
    int largeurMax, hauteurMax;
    int largeurAttendue, hauteurAttendue;
};

void PrintTo(const CasEchelle& c, std::ostream* os) {
    *os << c.largeur << "x" << c.hauteur << " into " << c.largeurMax << "x" << c.hauteurMax;
}

class ModifierEchelleImageTest : public ::testing::TestWithParam<CasEchelle> {};

// `image` encoded in `format`, its writer set up by `regler`.
QByteArray Encoder(const QImage& image, const char* format,
                   const std::function<void(QImageWriter&)>& regler) {
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    QImageWriter ecrivain(&tampon, format);
    regler(ecrivain);
    EXPECT_TRUE(ecrivain.write(image));
    return octets;
}

// Writes `octets` as `nom` in `dossier`: its path, empty when it was not written whole.
QString EcrireDans(const QTemporaryDir& dossier, const char* nom, const QByteArray& octets) {
    const QString chemin = dossier.filePath(QLatin1String(nom));
    QFile f(chemin);
    return f.open(QIODevice::WriteOnly) && f.write(octets) == octets.size() ? chemin : QString();
}

} // namespace

TEST_P(ModifierEchelleImageTest, FitsTheBoxKeepingProportions) {
    const CasEchelle& c = GetParam();
    QImage source = image(c.largeur, c.hauteur);
    const QImage copie = Commun::ModifierEchelleImage(source, c.largeurMax, c.hauteurMax);
    ASSERT_FALSE(copie.isNull());
    EXPECT_EQ(copie.size(), QSize(c.largeurAttendue, c.hauteurAttendue));
    EXPECT_EQ(copie.depth(), 32);
    // The caller's picture is given 72 dpi; its pixels are left alone.
    EXPECT_EQ(qRound(source.dotsPerMeterX() * 0.0254), 72);
    EXPECT_EQ(qRound(source.dotsPerMeterY() * 0.0254), 72);
    EXPECT_EQ(source.size(), QSize(c.largeur, c.hauteur));
}

INSTANTIATE_TEST_SUITE_P(
    Boites, ModifierEchelleImageTest,
    ::testing::Values(CasEchelle{1000, 1500, 45, 45, 29,
                                 45}, // factor 1500 / 45, 1000 / it is a hair under 30
                      CasEchelle{1000, 700, 600, 700, 600, 420},    //
                      CasEchelle{620, 900, 600, 900, 599, 870},     // truncation: one pixel short
                      CasEchelle{800, 600, 1600, 1600, 1600, 1200}, // enlarged to touch the box
                      CasEchelle{800, 600, 150, 0, 150, 112},       // no height limit
                      CasEchelle{100, 80, 150, 0, 100, 80},         // never enlarged with a bound of 0
                      CasEchelle{100, 80, 0, 0, 100, 80},           // same size copy
                      CasEchelle{100, 80, -5, -1, 100, 80},         // negative bounds: no limit
                      CasEchelle{3000, 2000, 800, 2000, 800, 533},  //
                      CasEchelle{2000, 10, 45, 45, 45, 1},          // height would truncate to 0
                      CasEchelle{10, 2000, 45, 45, 1, 45},          // width would truncate to 0
                      CasEchelle{1, 1, 45, 45, 45, 45},             //
                      CasEchelle{1, 1, 1, 1, 1, 1},                 //
                      CasEchelle{40000, 2, 0, 0, 32767, 1},         // the picture type's largest side
                      CasEchelle{2, 1, 90000, 0, 2, 1}));

TEST(ModifierEchelleImage, NoPictureGivesNoPicture) {
    QImage rien;
    EXPECT_TRUE(Commun::ModifierEchelleImage(rien, 45, 45).isNull());
}

TEST(ModifierEchelleImage, ReturnsNewPictureDrawnFromTheSource) {
    QImage source = image(40, 20, Qt::red);
    const QImage copie = Commun::ModifierEchelleImage(source, 0, 0);
    EXPECT_NE(copie.constBits(), source.constBits());
    EXPECT_EQ(copie.pixelColor(20, 10), QColor(Qt::red));
    const QImage petite = Commun::ModifierEchelleImage(source, 10, 0);
    EXPECT_EQ(petite.size(), QSize(10, 5));
    EXPECT_EQ(petite.pixelColor(5, 2), QColor(Qt::red));
}

TEST(CalculTailleImage, DescribesSizeAndJpegWeight) {
    EXPECT_EQ(Commun::CalculTailleImage(QImage(), [](quint64) { return QStringLiteral("?"); }), QString());
    if (!QImageReader::supportedImageFormats().contains("jpeg"))
        GTEST_SKIP() << "no JPEG support";
    quint64 octets = 0;
    const QString texte = Commun::CalculTailleImage(image(400, 600), [&](quint64 n) {
        octets = n;
        return QStringLiteral("%1 o").arg(n);
    });
    EXPECT_GT(octets, 0u);
    EXPECT_EQ(texte, QStringLiteral("400x600 - %1 o").arg(octets));
}

TEST(ReduitLigneTexte, ShortensWithEllipsisUntilItFits) {
    QFont police(QStringLiteral("Liberation Sans"));
    police.setPixelSize(12);
    const QFontMetrics m(police);
    const QString dix = QStringLiteral("ABCDEFGHIJ");

    // Fits exactly: unchanged, no "...".
    EXPECT_EQ(Commun::ReduitLigneTexte(dix, m, m.horizontalAdvance(dix)), dix);
    EXPECT_EQ(Commun::ReduitLigneTexte(dix, m, 10000), dix);

    // Each pass keeps five characters fewer, "..." included.
    for (const QString& attendu :
         {QStringLiteral("ABCDE..."), QStringLiteral("ABC..."), QStringLiteral("A...")}) {
        SCOPED_TRACE(attendu.toStdString());
        EXPECT_EQ(Commun::ReduitLigneTexte(dix, m, m.horizontalAdvance(attendu)), attendu);
    }

    // Even "..." is too wide: the loop ends there.
    for (const int largeur : {0, -10, m.horizontalAdvance(QStringLiteral("...")) - 1})
        EXPECT_EQ(Commun::ReduitLigneTexte(dix, m, largeur), QStringLiteral("..."));
    EXPECT_EQ(Commun::ReduitLigneTexte(QStringLiteral("ab"), m, 0), QStringLiteral("..."));
    EXPECT_EQ(Commun::ReduitLigneTexte(QString(), m, 0), QString());
}

TEST(ReduitLigneTexte, NeverSplitsASurrogatePair) {
    QFont police(QStringLiteral("Liberation Sans"));
    police.setPixelSize(12);
    const QFontMetrics m(police);
    // 🎬 is two UTF-16 units; cutting five units from the end would land inside it.
    const QString texte = QStringLiteral("AB\U0001F3ACCDEF");
    const QString reduit = Commun::ReduitLigneTexte(texte, m, m.horizontalAdvance(texte) - 1);
    EXPECT_EQ(reduit, QStringLiteral("AB..."));
}

// A picture file that cannot be decoded says why, after its name; a good one is read.
TEST(LireImageFichier, UndecodableFilesGiveTheirNameAndTheReadersText) {
    QTemporaryDir dossier;
    const auto ecrire = [&dossier](const char* nom, const QByteArray& octets) {
        const QString chemin = dossier.filePath(QLatin1String(nom));
        QFile f(chemin);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(octets);
        return chemin;
    };
    struct Cas {
        const char* nom;
        QByteArray octets;
        QString erreur; // empty: read
    };
    const Cas cas[] = {
        {"document.jpg", testsupport::DocumentPDF(),
         QStringLiteral("The picture file document.jpg cannot be read: Unsupported image format")},
        {"immense.png", testsupport::PngAnnonce(20000, 20000),
         QStringLiteral(
             "The picture file immense.png cannot be read: Unable to read image data (20000 x 20000 "
             "pixels, too large)")},
        {"vide.png", QByteArray(), QStringLiteral("The picture file vide.png cannot be read: ")},
        {"bonne.png", testsupport::PngAnnonce(1, 1), QString()},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const Commun::ImageLue lue = Commun::LireImageFichier(ecrire(c.nom, c.octets));
        EXPECT_EQ(lue.image.isNull(), !c.erreur.isEmpty());
        if (c.erreur.endsWith(u' '))
            EXPECT_TRUE(lue.erreur.startsWith(c.erreur)) << lue.erreur.toStdString();
        else
            EXPECT_EQ(lue.erreur, c.erreur);
    }
    const Commun::ImageLue absente =
        Commun::LireImageFichier(dossier.filePath(QStringLiteral("absente.png")));
    EXPECT_EQ(absente.erreur, QStringLiteral("The picture file absente.png cannot be read: File not found"));
    // A link that loops, and a name whose bytes were not UTF-8 (as a drop of such a file gives it), say so.
    ASSERT_TRUE(QFile::link(dossier.filePath(QStringLiteral("boucle.jpg")),
                            dossier.filePath(QStringLiteral("boucle.jpg"))));
    EXPECT_EQ(Commun::LireImageFichier(dossier.filePath(QStringLiteral("boucle.jpg"))).erreur,
              QStringLiteral("The picture file boucle.jpg cannot be read: ") +
                  QString::fromLocal8Bit(std::strerror(ELOOP)));
    EXPECT_EQ(Commun::LireImageFichier(dossier.filePath(u"mauvais\uFFFDnom.jpg"_qs)).erreur,
              u"The picture file mauvais\uFFFDnom.jpg cannot be read: its name is not valid UTF-8"_qs);

    EXPECT_EQ(Commun::LireImageDonnees(testsupport::PngAnnonce(20000, 20000)).erreur,
              QStringLiteral("Unable to read image data (20000 x 20000 pixels, too large)"));
    EXPECT_EQ(Commun::LireImageDonnees(Commun::EncoderImage(image(3, 2), "PNG")).image.size(), QSize(3, 2));
}

// A drawing is no picture: it is refused, as file and as data, and what it names is never read (here a
// picture beside it, which its reader would show).
TEST(LireImage, UnDessinEstRefuseSansLireCeQuIlNomme) {
    QTemporaryDir dossier;
    const QString png = dossier.filePath(QStringLiteral("vraie.png"));
    {
        QFile f(png);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Commun::EncoderImage(image(30, 20), "PNG"));
    }
    const QByteArray dessin =
        QStringLiteral(
            "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
            "width=\"30\" height=\"20\"><image xlink:href=\"%1\" width=\"30\" height=\"20\"/></svg>")
            .arg(png)
            .toUtf8();
    const QString chemin = dossier.filePath(QStringLiteral("affiche.jpg"));
    {
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dessin);
    }
    EXPECT_TRUE(Commun::EstDessin(dessin));
    EXPECT_FALSE(Commun::EstDessin(Commun::EncoderImage(image(3, 2), "PNG")));
    const Commun::ImageLue fichier = Commun::LireImageFichier(chemin);
    EXPECT_TRUE(fichier.image.isNull());
    EXPECT_EQ(fichier.erreur,
              QStringLiteral("The picture file affiche.jpg cannot be read: it is a drawing (SVG), "
                             "which is not read as a picture"));
    const Commun::ImageLue donnees = Commun::LireImageDonnees(dessin);
    EXPECT_TRUE(donnees.image.isNull());
    EXPECT_EQ(donnees.erreur, QStringLiteral("it is a drawing (SVG), which is not read as a picture"));
}

// A picture file past the cap is refused before any of it is read, a JPEG that the check of its end would
// read whole included; one at the cap is read. The files are sparse: their holes take no room.
TEST(LireImageFichier, AFilePastItsCapIsRefusedUnread) {
    const struct {
        const char* nom;
        QByteArray debut;
        qint64 taille;
        bool lue;
    } cas[] = {
        {"plafond.png", testsupport::PngAnnonce(1, 1), Commun::kImageFichierMax, true},
        {"grande.png", testsupport::PngAnnonce(1, 1), Commun::kImageFichierMax + 1, false},
        {"coupee.jpg", QByteArray("\xFF\xD8\xFF\xE0", 4), Commun::kImageFichierMax + 1, false},
    };
    QTemporaryDir dossier;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString chemin = EcrireDans(dossier, c.nom, c.debut);
        ASSERT_TRUE(QFile::resize(chemin, c.taille));
        const Commun::ImageLue lue = Commun::LireImageFichier(chemin);
        EXPECT_EQ(lue.image.isNull(), !c.lue);
        EXPECT_EQ(lue.erreur,
                  c.lue ? QString()
                        : QStringLiteral("The file '%1' is larger than the program reads (512 MB at most).")
                              .arg(QLatin1String(c.nom)));
    }
}

// A picture read from a JPEG file is written again as that file while it is unchanged; a picture
// turned by its file's metadata, read from another format or changed since has none and is encoded.
TEST(FichierJPEG, UnePhotoInchangeeGardeSonFichier) {
    if (!QImageReader::supportedImageFormats().contains("jpeg"))
        GTEST_SKIP() << "no JPEG support";
    // A gradient at a quality this program never uses: encoding it again gives other bytes.
    QImage degrade(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < degrade.height(); ++y)
        for (int x = 0; x < degrade.width(); ++x)
            degrade.setPixel(x, y, qRgb(x * 4, y * 5, (x + y) * 2));
    const auto encoder = [&degrade](const char* format) {
        return Encoder(degrade, format, [](QImageWriter& ecrivain) { ecrivain.setQuality(93); });
    };
    const QByteArray jpeg = encoder("jpeg");
    ASSERT_NE(Commun::EncoderImage(QImage::fromData(jpeg), "JPG"), jpeg);
    // The same with an Exif orientation of 6 (turned a quarter clockwise) after its start marker.
    const QByteArray exif = QByteArray::fromHex("ffe10022"
                                                "457869660000"
                                                "49492a0008000000"
                                                "0100"
                                                "120103000100000006000000"
                                                "00000000");
    const QByteArray tournee = jpeg.left(2) + exif + jpeg.mid(2);
    ASSERT_EQ(Commun::LireImageDonnees(tournee).image.size(), QSize(48, 64));

    QTemporaryDir dossier;
    struct Cas {
        const char* nom;
        QByteArray octets;
        bool garde;
    };
    const Cas cas[] = {
        {"photo.jpg", jpeg, true},
        // The name does not matter, the content does.
        {"photo.tbn", jpeg, true},
        {"tournee.jpg", tournee, false},
        {"image.png", encoder("png"), false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString chemin = EcrireDans(dossier, c.nom, c.octets);
        ASSERT_FALSE(chemin.isEmpty());
        for (const Commun::ImageLue& lue :
             {Commun::LireImageFichier(chemin), Commun::LireImageDonnees(c.octets)}) {
            ASSERT_FALSE(lue.image.isNull());
            const QImage copie = lue.image;
            EXPECT_EQ(Commun::FichierJPEGRetenu(copie) == c.octets, c.garde);
            EXPECT_EQ(Commun::FichierJPEG(copie) == c.octets, c.garde);
            EXPECT_FALSE(Commun::FichierJPEG(copie).isEmpty());
            // A changed copy is another picture.
            QImage changee = lue.image;
            changee.setPixel(0, 0, qRgb(255, 255, 255));
            EXPECT_TRUE(Commun::FichierJPEGRetenu(changee).isEmpty());
            EXPECT_NE(Commun::FichierJPEG(changee), c.octets);
            EXPECT_EQ(Commun::FichierJPEGRetenu(lue.image) == c.octets, c.garde);
        }
    }
    EXPECT_TRUE(Commun::FichierJPEGRetenu(QImage()).isEmpty());
}

// A photo larger than the reader takes is read at a half, a quarter or an eighth of its size, and keeps
// no file, which holds the larger picture.
TEST(LireImage, UnePhotoTropGrandeEstLueEnPlusPetit) {
    if (!QImageReader::supportedImageFormats().contains("jpeg"))
        GTEST_SKIP() << "no JPEG support";
    const int limite = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(1); // MB: 4 bytes a pixel, 262,144 pixels
    struct Cas {
        QSize taille, lue;
    };
    const Cas cas[] = {
        {{500, 400}, {500, 400}},
        {{1000, 500}, {500, 250}},
        {{1200, 900}, {300, 225}},
    };
    QTemporaryDir dossier;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.taille.width());
        QImage photo(c.taille, QImage::Format_RGB32);
        photo.fill(qRgb(40, 90, 160));
        const QByteArray jpeg = Commun::EncoderImage(photo, "JPG");
        const QString chemin = EcrireDans(dossier, "photo.jpg", jpeg);
        for (const Commun::ImageLue& lue :
             {Commun::LireImageFichier(chemin), Commun::LireImageDonnees(jpeg)}) {
            EXPECT_TRUE(lue.erreur.isEmpty()) << lue.erreur.toStdString();
            EXPECT_EQ(lue.image.size(), c.lue);
            EXPECT_EQ(Commun::FichierJPEGRetenu(lue.image) == jpeg, c.lue == c.taille);
        }
    }
    QImageReader::setAllocationLimit(limite);
}

// A photo read for a thumbnail is decoded at the smallest of a half, a quarter or an eighth of its size that
// still has the thumbnail's side; a small one whole.
TEST(LireImage, UnePhotoPourUneVignetteEstLueEnPlusPetit) {
    if (!QImageReader::supportedImageFormats().contains("jpeg"))
        GTEST_SKIP() << "no JPEG support";
    QImage photo(QSize(2000, 1600), QImage::Format_RGB32);
    photo.fill(qRgb(40, 90, 160));
    QTemporaryDir dossier;
    const QString jpeg = EcrireDans(dossier, "photo.jpg", Commun::EncoderImage(photo, "JPG"));
    const QString png = EcrireDans(dossier, "photo.png", Commun::EncoderImage(photo, "PNG"));
    const struct {
        QString chemin;
        int cote;
        QSize lue;
    } cas[] = {{jpeg, 0, {2000, 1600}},
               {jpeg, 45, {250, 200}},
               {jpeg, 300, {500, 400}},
               {jpeg, 1500, {2000, 1600}},
               {png, 45, {250, 200}}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.chemin.toStdString() + " " + std::to_string(c.cote));
        const Commun::ImageLue lue = Commun::LireImageFichier(c.chemin, c.cote);
        EXPECT_TRUE(lue.erreur.isEmpty()) << lue.erreur.toStdString();
        EXPECT_EQ(lue.image.size(), c.lue);
    }
}

// The picture type holds at most 32767 pixels a side: a picture wider or taller is read at a half of its
// size where its format can be read smaller, else refused with its size.
TEST(LireImage, UneImagePlusGrandeQueLeTypeEstRefuseeOuLueEnPlusPetit) {
    if (!QImageReader::supportedImageFormats().contains("jpeg"))
        GTEST_SKIP() << "no JPEG support";
    const auto uni = [](int largeur, int hauteur, const char* format) {
        QImage image(largeur, hauteur, QImage::Format_RGB32);
        image.fill(qRgb(40, 90, 160));
        return Commun::EncoderImage(image, format);
    };
    const struct {
        const char* nom;
        QByteArray octets;
        QSize lue;         // empty: refused
        const char* refus; // the reason, then
    } cas[] = {
        {"haute.png", uni(1, 40000, "PNG"), {1, 20000}, nullptr},
        {"large.png", uni(32768, 1, "PNG"), {16384, 1}, nullptr},
        {"limite.png", uni(32767, 1, "PNG"), {32767, 1}, nullptr},
        {"large.jpg", uni(40000, 16, "JPG"), {20000, 8}, nullptr},
        {"haute.bmp", uni(1, 40000, "BMP"), {}, "1 x 40000 pixels, too large"},
        {"large.bmp", uni(32768, 1, "BMP"), {}, "32768 x 1 pixels, too large"},
    };
    QTemporaryDir dossier;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_FALSE(c.octets.isEmpty());
        const QString chemin = EcrireDans(dossier, c.nom, c.octets);
        const Commun::ImageLue fichier = Commun::LireImageFichier(chemin);
        const Commun::ImageLue donnees = Commun::LireImageDonnees(c.octets);
        if (c.refus) {
            EXPECT_TRUE(fichier.image.isNull());
            EXPECT_TRUE(donnees.image.isNull());
            EXPECT_EQ(donnees.erreur, QString::fromUtf8(c.refus));
            EXPECT_EQ(fichier.erreur,
                      QStringLiteral("The picture file %1 cannot be read: %2").arg(c.nom, c.refus));
        } else {
            EXPECT_EQ(fichier.image.size(), c.lue);
            EXPECT_EQ(donnees.image.size(), c.lue);
            EXPECT_TRUE(fichier.erreur.isEmpty()) << fichier.erreur.toStdString();
        }
    }
}

// A JPEG or a GIF whose data stop early is refused with a message, whatever way it is read: the
// decoders would fill what is missing with grey or black and say nothing. What follows the end of a whole
// picture is no matter, and so is what follows the first picture of an animated GIF, which is the one read.
TEST(LireImage, UneImageCoupeEstRefusee) {
    if (!QImageReader::supportedImageFormats().contains("jpeg") ||
        !QImageReader::supportedImageFormats().contains("gif"))
        GTEST_SKIP() << "no JPEG or GIF support";
    QImage photo(300, 450, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb((x * 7) % 256, (y * 3) % 256, (x * y) % 256));
    const auto encoder = [&photo](bool progressif) {
        return Encoder(photo, "jpeg",
                       [progressif](QImageWriter& e) { e.setProgressiveScanWrite(progressif); });
    };
    const QByteArray jpeg = encoder(false);
    const QByteArray progressif = encoder(true);
    ASSERT_GT(jpeg.size(), 4096);
    // An 8x8 GIF of four colours: header and screen (13 bytes), colour table (12), picture descriptor at 25
    // (10), LZW code size, data in two sub-blocks (a clear code before every two pixels keeps the codes 3
    // bits wide), their empty last one at 75, the trailer.
    const QByteArray gif = QByteArray::fromHex("47494638396108000800810000ffffffff000000ff000000ff"
                                               "2c000000000800080000"
                                               "02"
                                               "10049850e2468009256e4c287123c0841215370294"
                                               "b8116042891b0126dc0830a1c48d00134a05"
                                               "00"
                                               "3b");
    ASSERT_EQ(gif.size(), 77);
    ASSERT_EQ(QImage::fromData(gif).pixel(0, 0), qRgb(255, 255, 255));
    const QSize tailleJPEG(300, 450), tailleGIF(8, 8);
    const QString coupe = QStringLiteral("the picture's data stop before its end (the file is cut short)");
    struct Cas {
        const char* nom;
        QByteArray octets;
        QSize taille; // empty: refused as cut short
    };
    const Cas cas[] = {
        {"entiere.jpg", jpeg, tailleJPEG},
        {"progressive.jpg", progressif, tailleJPEG},
        {"bourrage.jpg", jpeg + QByteArray(64, '\0'), tailleJPEG},
        {"video.jpg",
         jpeg +
             QByteArray("\0\0\0\x18"
                        "ftypmp42",
                        12) +
             QByteArray(3000, 'v'),
         tailleJPEG},
        {"debut.jpg", jpeg.left(318), {}},
        {"moitie.jpg", jpeg.left(jpeg.size() / 2), {}},
        {"sans-fin.jpg", jpeg.chopped(2), {}},
        {"progressive-moitie.jpg", progressif.left(progressif.size() / 2), {}},
        {"moitie-bourree.jpg", jpeg.left(jpeg.size() / 2) + QByteArray(64, '\0'), {}},
        {"entiere.gif", gif, tailleGIF},
        {"suivie.gif", gif + QByteArray(40, 'x'), tailleGIF},
        // A second picture begun after the first one, and cut short.
        {"animee-coupee.gif", gif.chopped(1) + gif.mid(25, 20), tailleGIF},
        {"tete.gif", gif.left(10), {}},
        {"table.gif", gif.left(20), {}},
        {"moitie.gif", gif.left(45), {}},
        {"sans-fin.gif", gif.left(75), {}},
    };
    QTemporaryDir dossier;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString chemin = EcrireDans(dossier, c.nom, c.octets);
        ASSERT_FALSE(chemin.isEmpty());
        const Commun::ImageLue fichier = Commun::LireImageFichier(chemin);
        const Commun::ImageLue donnees = Commun::LireImageDonnees(c.octets);
        if (c.taille.isValid()) {
            EXPECT_EQ(fichier.image.size(), c.taille);
            EXPECT_EQ(donnees.image.size(), c.taille);
            EXPECT_TRUE(fichier.erreur.isEmpty()) << fichier.erreur.toStdString();
        } else {
            EXPECT_TRUE(fichier.image.isNull());
            EXPECT_TRUE(donnees.image.isNull());
            EXPECT_EQ(fichier.erreur,
                      QStringLiteral("The picture file %1 cannot be read: ").arg(c.nom) + coupe);
            EXPECT_EQ(donnees.erreur, coupe);
        }
    }
}

// A JPEG file too large to be kept is walked from the disk to its end marker, as kept data are: a whole
// picture followed by more than the end's few kilobytes (a phone's video) is read, one whose segments or
// scan stop early is refused.
TEST(LireImage, UnGrandJPEGEstLuJusquaSaFin) {
    if (!QImageReader::supportedImageFormats().contains("jpeg"))
        GTEST_SKIP() << "no JPEG support";
    QImage photo(120, 90, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb((x * 7) % 256, (y * 3) % 256, (x * y) % 256));
    const QByteArray jpeg = Encoder(photo, "jpeg", [](QImageWriter&) {});
    ASSERT_TRUE(jpeg.startsWith("\xFF\xD8"));
    // 600 comment segments of 64 KiB (37.5 MiB) between the start marker and the picture.
    QByteArray commentaires;
    const QByteArray commentaire = QByteArray("\xFF\xFE\xFF\xFF", 4) + QByteArray(0xFFFF - 2, 'c');
    for (int i = 0; i < 600; ++i)
        commentaires += commentaire;
    const QByteArray debut = jpeg.left(2);
    const QByteArray reste = jpeg.mid(2);
    const struct {
        const char* nom;
        QByteArray octets;
        bool entiere;
    } cas[] = {
        {"suivie.jpg", jpeg + QByteArray(40 * 1024 * 1024, 'v'), true},
        {"commentee.jpg", debut + commentaires + reste, true},
        {"commentee-moitie.jpg", debut + commentaires + reste.left(reste.size() / 2), false},
        {"commentaires-coupes.jpg", debut + commentaires.left(commentaires.size() - 1000), false},
    };
    QTemporaryDir dossier;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_GT(c.octets.size(), 32 * 1024 * 1024);
        const QString chemin = EcrireDans(dossier, c.nom, c.octets);
        ASSERT_FALSE(chemin.isEmpty());
        const Commun::ImageLue lue = Commun::LireImageFichier(chemin);
        if (c.entiere) {
            EXPECT_EQ(lue.image.size(), photo.size());
            EXPECT_TRUE(lue.erreur.isEmpty()) << lue.erreur.toStdString();
        } else {
            EXPECT_TRUE(lue.image.isNull());
            EXPECT_TRUE(lue.erreur.endsWith(QStringLiteral("(the file is cut short)")))
                << lue.erreur.toStdString();
        }
        QFile::remove(chemin);
    }
}

// A JPEG holds no transparency: what is transparent in a picture is encoded white, whatever colour the
// transparent pixels hide, and half of it half white. A PNG keeps it; an opaque picture in a format that
// could hold some (a scaled poster) is encoded as it was.
TEST(EncoderImage, UnJPEGMetSurBlancCeQuiEstTransparent) {
    if (!QImageReader::supportedImageFormats().contains("jpeg"))
        GTEST_SKIP() << "no JPEG support";
    struct Cas {
        const char* nom;
        QImage::Format format;
        QRgb fond;
        int gris; // expected in the corner
    };
    const Cas cas[] = {
        {"hiding green", QImage::Format_ARGB32, qRgba(0, 255, 0, 0), 255},
        {"premultiplied", QImage::Format_ARGB32_Premultiplied, qRgba(0, 0, 0, 0), 255},
        {"RGBA8888", QImage::Format_RGBA8888, qRgba(0, 0, 0, 0), 255},
        {"half transparent black", QImage::Format_ARGB32, qRgba(0, 0, 0, 128), 127},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QImage transparente(20, 30, c.format);
        transparente.fill(QColor::fromRgba(c.fond));
        for (int y = 10; y < 20; ++y)
            for (int x = 5; x < 15; ++x)
                transparente.setPixelColor(x, y, Qt::red);
        const QImage jpeg = QImage::fromData(Commun::EncoderImage(transparente, "JPG"));
        ASSERT_EQ(jpeg.size(), QSize(20, 30));
        for (const QPoint coin : {QPoint(0, 0), QPoint(19, 29)}) {
            const QRgb p = jpeg.pixel(coin);
            EXPECT_NEAR(qRed(p), c.gris, 8) << std::hex << p;
            EXPECT_NEAR(qGreen(p), c.gris, 8) << std::hex << p;
            EXPECT_NEAR(qBlue(p), c.gris, 8) << std::hex << p;
        }
        const QRgb carre = jpeg.pixel(10, 15);
        EXPECT_TRUE(qRed(carre) > 200 && qGreen(carre) < 60 && qBlue(carre) < 60) << std::hex << carre;
        EXPECT_EQ(QImage::fromData(Commun::EncoderImage(transparente, "PNG")).pixelColor(0, 0).alpha(),
                  qAlpha(c.fond));
    }

    QImage degrade(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < degrade.height(); ++y)
        for (int x = 0; x < degrade.width(); ++x)
            degrade.setPixel(x, y, qRgb(x * 4, y * 5, (x + y) * 2));
    const QImage reduite = Commun::ModifierEchelleImage(degrade, 40, 40);
    ASSERT_TRUE(reduite.hasAlphaChannel());
    const QByteArray telle = Encoder(reduite, "jpeg", [](QImageWriter&) {});
    EXPECT_TRUE(Commun::EncoderImage(reduite, "JPG") == telle);
    EXPECT_TRUE(Commun::EncoderImage(reduite, "jpeg") == telle);
}
