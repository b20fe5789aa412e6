// The film record of a "publish" request: the poster it carries.
#include "publication/EnregistrementFilm.h"
#include "core/CommunImages.h"
#include "db/mrtDBRecord.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <gtest/gtest.h>

// A poster goes to the public site encoded anew, never as the file it was read from: what that file holds
// beside the picture (a comment, a camera's place) stays at home. A wider one is reduced first.
TEST(EnregistrementFilm, UneAfficheEstToujoursEncodeeANouveau) {
    if (!QImageReader::supportedImageFormats().contains("jpeg"))
        GTEST_SKIP() << "no JPEG support";
    QImage degrade(200, 300, QImage::Format_RGB32);
    for (int y = 0; y < degrade.height(); ++y)
        for (int x = 0; x < degrade.width(); ++x)
            degrade.setPixel(x, y, qRgb(x, y % 256, (x + y) % 256));
    QByteArray fichier;
    QBuffer tampon(&fichier);
    tampon.open(QIODevice::WriteOnly);
    QImageWriter ecrivain(&tampon, "jpeg");
    ecrivain.setQuality(93);
    ecrivain.setText(QStringLiteral("Description"), QStringLiteral("taken at 48.8584N 2.2945E"));
    ASSERT_TRUE(ecrivain.write(degrade));
    ASSERT_TRUE(fichier.contains("48.8584N"));

    struct Cas {
        int largeur;
        QSize taille;
    };
    const Cas cas[] = {{0, {200, 300}}, {300, {200, 300}}, {100, {100, 150}}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.largeur);
        mrtDBRecord film;
        film.SetValue(QStringLiteral("TitreVF"), QStringLiteral("Affiche"));
        film.SetValue(QStringLiteral("Affiche"), Commun::LireImageDonnees(fichier).image);
        Publication::OptionsEnregistrement options;
        options.largeurAffiche = c.largeur;
        ObjetJsonOrdonne e;
        ASSERT_TRUE(Publication::AjouterFilm(e, film, false, options));
        const QByteArray envoye =
            QByteArray::fromBase64(e.Valeur(QStringLiteral("Affiche")).toString().toLatin1());
        EXPECT_NE(envoye, fichier);
        EXPECT_FALSE(envoye.contains("48.8584N"));
        EXPECT_EQ(QImage::fromData(envoye, "JPEG").size(), c.taille);
    }
}
