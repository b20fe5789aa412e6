/*
 * Checks how window positions survive a trip through their XML file, when all goes well and when
 * the file is missing, damaged, not a regular file or on a full disk. The fixture owns a temporary
 * folder, and fichier() builds an object over it whose reports land in rapports_. A test where a
 * failed read must stop a later write keeps one object for both calls. Where the old file must
 * survive, the test looks at the disk as well as at the returned value.
 */
#include "support/DisquePlein.h"
#include "support/FichierLimite.h"
#include "support/TestSupport.h"

#include "mainwindow/FichierPositions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

const QRect kEcran(0, 0, 1600, 1000);

class Positions : public ::testing::Test {
protected:
    // A new object at each call: two calls share the folder and rapports_, but not what a read
    // left in the object. The callback captures this, so the object must not outlive the fixture.
    FichierPositions fichier() {
        return FichierPositions(dossier_.path(), [this](qint64, const QString& titre, const QString& detail) {
            rapports_ << titre + u'|' + detail;
        });
    }
    // When the open fails, the ASSERT leaves this helper but not the test that called it. The file
    // closes as f goes out of scope, so the bytes are on disk before Lire runs.
    void ecrireBrut(const QByteArray& contenu) {
        QFile f(QDir(dossier_.path()).filePath(QStringLiteral("Marovinta_Fenetres.xml")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenu);
    }
    QTemporaryDir dossier_;
    QStringList rapports_;
};

} // namespace

TEST_F(Positions, AllerRetourEtSecondeEcriture) {
    PositionsFenetres p;
    p.top = 40;
    p.left = 30;
    p.width = 1200;
    p.height = 760;
    p.splitterListeH = 350;
    p.splitterListeV = 685;
    p.curID = 57;
    p.mode = QStringLiteral("Edition");
    p.colonnes = QStringLiteral("24,200,120");
    p.internetTop = 10;
    p.internetLeft = 20;
    p.internetWidth = 800;
    p.internetHeight = 600;
    ASSERT_TRUE(fichier().Ecrire(p, QStringLiteral("3.11.1")));
    // The second write has to replace an existing file; 1250 instead of 1200 tells at the read
    // which of the two was kept.
    p.width = 1250;
    ASSERT_TRUE(fichier().Ecrire(p, QStringLiteral("3.11.1")));
    EXPECT_EQ(QDir(dossier_.path()).entryList(QDir::Files),
              QStringList{QStringLiteral("Marovinta_Fenetres.xml")});

    PositionsFenetres lu;
    // Anything but -1, so that the check below proves Lire sets the field.
    lu.curID = 3;
    fichier().Lire(lu, kEcran);
    EXPECT_EQ(lu.width, 1250);
    EXPECT_EQ(lu.left, 30);
    EXPECT_EQ(lu.splitterListeH, 350);
    EXPECT_EQ(lu.splitterListeV, 685);
    EXPECT_EQ(lu.curID, -1); // index_courant is written, never read back
    EXPECT_EQ(lu.mode, QStringLiteral("Edition"));
    EXPECT_EQ(lu.colonnes, QStringLiteral("24,200,120"));
    EXPECT_EQ(lu.internetWidth, 800);
    EXPECT_EQ(lu.internetTop, 10);
    EXPECT_TRUE(rapports_.isEmpty());
}

TEST_F(Positions, SansFichierLesValeursParDefaut) {
    PositionsFenetres p;
    p.splitterListeH = 350;
    p.splitterListeV = 685;
    // A width the read must reset to 0, while the two values above it, computed by the caller,
    // must stay.
    p.width = 900;
    fichier().Lire(p, kEcran);
    EXPECT_EQ(p.width, 0);
    EXPECT_EQ(p.splitterDetail, 407);
    EXPECT_EQ(p.splitterListe, 413);
    EXPECT_EQ(p.splitterListeH, 350);
    EXPECT_EQ(p.splitterListeV, 685);
    EXPECT_EQ(p.mode, QStringLiteral("Liste"));
}

TEST_F(Positions, ElementsAbsentsOuDeplaces) {
    // Another root name, "principale" one level deeper, no splitter elements.
    ecrireBrut("<autre><x><principale><haut>5</haut><gauche>6</gauche><largeur>1100</largeur>"
               "<hauteur>700</hauteur><index_courant>57</index_courant></principale></x>"
               "<internet><haut>7</haut></internet></autre>");
    PositionsFenetres p;
    // An element missing from a file that exists reads as 0 and replaces the 350; with no file at
    // all, the caller's value stays.
    p.splitterListeH = 350;
    fichier().Lire(p, kEcran);
    EXPECT_EQ(p.top, 5);
    EXPECT_EQ(p.left, 6);
    EXPECT_EQ(p.splitterDetail, 0);
    EXPECT_EQ(p.splitterListe, 0);
    EXPECT_EQ(p.splitterListeH, 0);
    EXPECT_EQ(p.internetTop, 7);
    EXPECT_EQ(p.curID, -1);
}

// An unreadable file is copied aside when read. While no copy can be made (the file-size limit below its
// size), the user is told which file and why, and the positions are not written over it.
TEST_F(Positions, FichierIllisibleGardeACote) {
    // The elements are never closed, which makes the XML unreadable. 42 bytes of tags and 8192
    // digits make 8234 bytes, so a limit of half that, 4117, stops the copy midway.
    const QByteArray abime = "<marovinta_fenetres><principale><colonnes>" + QByteArray(8 * 1024, '1');
    ecrireBrut(abime);
    const QString chemin = QDir(dossier_.path()).filePath(QStringLiteral("Marovinta_Fenetres.xml"));
    const QString copie = chemin + QStringLiteral(".bak");
    PositionsFenetres p;
    {
        FichierPositions sansCopie = fichier();
        {
            // The limit ends with this block, so the refusal of Ecrire further down comes from the
            // failed copy and not from the limit.
            testsupport::LimiteTailleFichier limite(abime.size() / 2);
            ASSERT_TRUE(limite.Active());
            sansCopie.Lire(p, kEcran);
        }
        EXPECT_FALSE(QFileInfo::exists(copie));
        ASSERT_EQ(rapports_.size(), 1);
        EXPECT_EQ(
            rapports_.first().toStdString(),
            QString(QStringLiteral("Error writing file|Unable to save Marovinta_Fenetres.xml. The file "
                                   "'Marovinta_Fenetres.xml' could not be read: it was to be copied aside "
                                   "before being replaced, and the copy failed.\n") +
                    QDir::toNativeSeparators(copie) +
                    QStringLiteral(": the file could not be written whole (disk full or file too large)"))
                .toStdString());
        EXPECT_FALSE(sansCopie.Ecrire(p, QStringLiteral("3.11.1")));
        EXPECT_EQ(testsupport::Lire(chemin), abime);
        // The refused write adds no second message: the user was told at the read.
        EXPECT_EQ(rapports_.size(), 1);
    }
    rapports_.clear();

    fichier().Lire(p, kEcran);
    EXPECT_EQ(p.width, 0);
    EXPECT_EQ(testsupport::Lire(copie), abime);
    EXPECT_EQ(rapports_.join(u'\n').toStdString(),
              "Incorrect file|The file 'Marovinta_Fenetres.xml' could not be read (line 1: Premature end of "
              "document.). A copy was kept as 'Marovinta_Fenetres.xml.bak'.");
}

// A named pipe where the file should be (which would block the start until a program wrote to it) or a link
// to a device: not read, said, and not written over at the close.
TEST_F(Positions, UnTubeOuUnPeripheriqueNEstNiLuNiRemplace) {
    const QString chemin = QDir(dossier_.path()).filePath(QStringLiteral("Marovinta_Fenetres.xml"));
    for (const bool tube : {true, false}) {
        SCOPED_TRACE(tube);
        // On the second turn this takes away the pipe, which would keep the link from being
        // created; on the first there is nothing to remove and the result is ignored.
        QFile::remove(chemin);
        if (tube)
            ASSERT_EQ(::mkfifo(QFile::encodeName(chemin).constData(), 0600), 0);
        else
            ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), chemin));
        rapports_.clear();
        PositionsFenetres p;
        FichierPositions f = fichier();
        f.Lire(p, kEcran);
        EXPECT_EQ(p.width, 0);
        EXPECT_EQ(
            rapports_.join(u'\n').toStdString(),
            "Incorrect file|The file 'Marovinta_Fenetres.xml' could not be read: it is not a regular file (a "
            "pipe, a device or a link to one). Nothing was written over it.");
        EXPECT_FALSE(f.Ecrire(p, QStringLiteral("3.11.1")));
        const QFileInfo apres(chemin);
        // A write that replaced the entry would leave a regular file: isFile would turn true for
        // the pipe, and isSymLink false for the link.
        EXPECT_TRUE(tube ? !apres.isFile() && !apres.isSymLink() : apres.isSymLink());
    }
}

TEST_F(Positions, ValeursAbsurdesLuesPuisEcritesRamenees) {
    ecrireBrut("<marovinta_fenetres><principale><haut>40</haut><gauche>30</gauche><largeur>1200</largeur>"
               "<hauteur>760</hauteur><splitter_detail>99999999</splitter_detail>"
               "<splitter_liste>413</splitter_liste><splitter_listeH>99999999</splitter_listeH>"
               "<splitter_listeV>-99999999</splitter_listeV><mode>Liste</mode>"
               "<colonnes>20,1e308,99999999</colonnes></principale>"
               "<internet><haut>10</haut><gauche>20</gauche><largeur>99999999</largeur>"
               "<hauteur>600</hauteur></internet></marovinta_fenetres>");
    PositionsFenetres p;
    p.splitterListeH = 350; // the places the window computed before reading
    p.splitterListeV = 685;
    // Each bad value has its own fallback: 407 is the built-in default, 350 and 685 are what p
    // held before the call, 1e308 becomes 150, 99999999 as a column width is cut to 32000, and the
    // internet window loses its width.
    fichier().Lire(p, kEcran);
    EXPECT_EQ(p.width, 1200);
    EXPECT_EQ(p.splitterDetail, 407);
    EXPECT_EQ(p.splitterListe, 413);
    EXPECT_EQ(p.splitterListeH, 350);
    EXPECT_EQ(p.splitterListeV, 685);
    EXPECT_EQ(p.colonnes, QStringLiteral("20,150,32000"));
    EXPECT_EQ(p.internetWidth, 0);

    ASSERT_TRUE(fichier().Ecrire(p, QStringLiteral("3.11.1")));
    QFile f(QDir(dossier_.path()).filePath(QStringLiteral("Marovinta_Fenetres.xml")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray ecrit = f.readAll();
    // Ecrire starts from the corrected values, so one read and one write clear the absurd ones
    // from the disk.
    EXPECT_FALSE(ecrit.contains("99999999")) << ecrit.toStdString();
    EXPECT_FALSE(ecrit.contains("1e308"));
    EXPECT_TRUE(rapports_.isEmpty());
}

TEST(PositionsDisquePlein, AFullDiskKeepsTheOldFileAndSaysSo) {
    MRT_REQUIRE_DISQUE_PLEIN(disque);
    QStringList rapports;
    FichierPositions fichier(disque.Dossier(), [&](qint64, const QString& titre, const QString& detail) {
        rapports << titre + u'|' + detail;
    });
    PositionsFenetres p;
    p.width = 1200;
    ASSERT_TRUE(fichier.Ecrire(p, QStringLiteral("3.11.1")));
    QFile f(fichier.Chemin());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray avant = f.readAll();
    // The same QFile is opened again after the failed write, and open fails on a file already
    // open.
    f.close();

    disque.Remplir();
    // Another width, so that a write which went through in spite of the full disk would change the
    // bytes compared.
    p.width = 1300;
    EXPECT_FALSE(fichier.Ecrire(p, QStringLiteral("3.11.1")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), avant);
    ASSERT_EQ(rapports.size(), 1);
    EXPECT_TRUE(rapports[0].startsWith(QStringLiteral("Error while writing file|Unable to save "
                                                      "Marovinta_Fenetres.xml\n") +
                                       QDir::toNativeSeparators(fichier.Chemin()) + QStringLiteral(": ")))
        << rapports[0].toStdString();
}
