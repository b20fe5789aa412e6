#include "db/StorageFixture.h"

#include "import/AffichesImport.h"

#include <QDir>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

// The export's poster names: at least five digits, ".JPG" before ".PNG", nothing else tried.
TEST(AffichesImport, ReadPosterID) {
    QTemporaryDir dossier;
    const QDir d(dossier.path());
    ASSERT_TRUE(TestPicture(20, 10, Qt::red).save(d.filePath("Marovinta_00042.JPG"), "JPG"));
    ASSERT_TRUE(TestPicture(30, 10, Qt::blue).save(d.filePath("Marovinta_00042.PNG"), "PNG"));
    ASSERT_TRUE(TestPicture(40, 10, Qt::blue).save(d.filePath("Marovinta_00007.PNG"), "PNG"));
    ASSERT_TRUE(TestPicture(50, 10, Qt::blue).save(d.filePath("Marovinta_123456.JPG"), "JPG"));
    ASSERT_TRUE(TestPicture(60, 10, Qt::blue).save(d.filePath("Marovinta_00000.JPG"), "JPG"));
    ASSERT_TRUE(TestPicture(70, 10, Qt::blue).save(d.filePath("Marovinta_9.JPG"), "JPG"));
    struct Cas {
        qint64 id;
        int largeur; // 0: no picture
    };
    const Cas cas[] = {{42, 20}, {7, 40}, {123456, 50}, {0, 60}, {9, 0}, {8, 0}, {-1, 0}};
    for (const Cas& c : cas)
        EXPECT_EQ(AffichesImport::ReadPosterID(dossier.path(), c.id).width(), c.largeur) << c.id;
    // A file that is no picture counts as none; a folder that does not exist gives none.
    QFile faux(d.filePath("Marovinta_00008.JPG"));
    ASSERT_TRUE(faux.open(QIODevice::WriteOnly));
    faux.write("pas une image");
    faux.close();
    EXPECT_TRUE(AffichesImport::ReadPosterID(dossier.path(), 8).isNull());
    // Asked for, the reader's text names the file that is there but cannot be read.
    QString erreur;
    EXPECT_TRUE(AffichesImport::ReadPosterID(dossier.path(), 8, &erreur).isNull());
    EXPECT_TRUE(erreur.startsWith(QStringLiteral("The picture file Marovinta_00008.JPG cannot be read: ")))
        << erreur.toStdString();
    for (const qint64 id : {42, 9}) {
        erreur = QStringLiteral("x");
        AffichesImport::ReadPosterID(dossier.path(), id, &erreur);
        EXPECT_TRUE(id == 42 ? erreur == u"x" : erreur.isEmpty()) << id;
    }
    EXPECT_TRUE(AffichesImport::ReadPosterID(d.filePath("absent"), 42).isNull());
    // A folder that cannot be looked in is named with the system's reason, apart when asked.
    const QString dit = "The folder '" + d.filePath("absent") +
                        "' could not be read: " + QString::fromLocal8Bit(std::strerror(ENOENT));
    erreur.clear();
    EXPECT_TRUE(AffichesImport::ReadPosterID(d.filePath("absent"), 42, &erreur).isNull());
    EXPECT_EQ(erreur, dit);
    erreur.clear();
    QString dossierIllisible;
    AffichesImport::ReadPosterID(d.filePath("absent"), 42, &erreur, &dossierIllisible);
    EXPECT_TRUE(erreur.isEmpty());
    EXPECT_EQ(dossierIllisible, dit);
    EXPECT_EQ(AffichesImport::DossierIllisible(d.filePath("Marovinta_00042.JPG")),
              "The folder '" + d.filePath("Marovinta_00042.JPG") +
                  "' could not be read: " + QString::fromLocal8Bit(std::strerror(ENOTDIR)));
    EXPECT_TRUE(AffichesImport::DossierIllisible(dossier.path()).isEmpty());
    EXPECT_TRUE(AffichesImport::ReadPosterID(QString(), 42).isNull());

    EXPECT_EQ(AffichesImport::IdentifiantFilm(" 12 "), 12);
    EXPECT_FALSE(AffichesImport::IdentifiantFilm(""));
    EXPECT_FALSE(AffichesImport::IdentifiantFilm("12a"));
}
