// The film record of a "publish" request: the poster it carries.
#include "publication/EnregistrementFilm.h"
#include "core/CommunImages.h"
#include "db/mrtDBRecord.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <gtest/gtest.h>

// A poster within the width limit goes as the JPEG file it was read from; a wider one is reduced and
// encoded.
TEST(EnregistrementFilm, UneAfficheQuiGardeSaTailleEstEnvoyeeTelleQuelle) {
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
    ASSERT_TRUE(ecrivain.write(degrade));

    struct Cas {
        int largeur;
        bool telQuel;
        QSize taille;
    };
    const Cas cas[] = {{0, true, {200, 300}}, {300, true, {200, 300}}, {100, false, {100, 150}}};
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
        EXPECT_EQ(envoye == fichier, c.telQuel) << envoye.size() << " bytes for " << fichier.size();
        EXPECT_EQ(QImage::fromData(envoye, "JPEG").size(), c.taille);
    }
}
