/*
 * Checks that LectureBornee::Lire hands back a file's bytes when they fit a byte cap, and
 * otherwise returns none and says why. The cases make a file, pipe or link in a temporary folder,
 * or take one of the system's, then compare the bytes, the too-large flag, the error code and the
 * reason in the returned Lecture. The last two cases lower the cap for a scope and pass one
 * through mrtXML::OpenXML, which logs the refusal.
 */
#include "support/TestSupport.h"

#include "core/LectureBornee.h"
#include "core/mrtXML.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Gives an empty path when the file cannot be opened or takes fewer bytes than asked. Empty
// content succeeds, as 0 bytes written equals its size. The file is closed on return, so its bytes
// are there for the caller's read.
QString ecrire(const QTemporaryDir& dossier, const char* nom, const QByteArray& octets) {
    const QString chemin = dossier.filePath(QString::fromLatin1(nom));
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly) || f.write(octets) != octets.size())
        return {};
    return chemin;
}

} // namespace

TEST(LectureBornee, UnFichierEstLuJusquASaTailleMaxEtRefuseAuDela) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    struct Cas {
        qint64 taille;
        bool lu;
    };
    // With a cap of 16 the limit itself is allowed: 16 bytes are read, 17 are refused. An empty
    // file counts as read, not as a failure.
    const Cas cas[] = {{0, true}, {15, true}, {16, true}, {17, false}, {4096, false}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.taille);
        const QByteArray octets(c.taille, 'x');
        const QString chemin = ecrire(dossier, "f.xml", octets);
        ASSERT_FALSE(chemin.isEmpty());
        const LectureBornee::Lecture lecture = LectureBornee::Lire(chemin, 16);
        EXPECT_EQ(lecture.Lu(), c.lu);
        EXPECT_EQ(lecture.tropGrand, !c.lu);
        // Too large is not a file error: the code stays NoError, so a caller looking at erreur
        // alone would miss the refusal.
        EXPECT_EQ(lecture.erreur, QFileDevice::NoError);
        EXPECT_EQ(lecture.octets, c.lu ? octets : QByteArray());
        EXPECT_EQ(lecture.raison.isEmpty(), c.lu);
    }
}

TEST(LectureBornee, UnFichierSansTailleAnnonceeEstBorneALaLecture) {
    // The system's files report no size: what is read decides.
    const LectureBornee::Lecture petit = LectureBornee::Lire(QStringLiteral("/proc/self/status"), 16);
    EXPECT_TRUE(petit.tropGrand);
    EXPECT_TRUE(petit.octets.isEmpty());
    const LectureBornee::Lecture entier = LectureBornee::Lire(QStringLiteral("/proc/self/status"), 1 << 20);
    ASSERT_TRUE(entier.Lu());
    EXPECT_TRUE(entier.octets.startsWith("Name:"));
}

TEST(LectureBornee, UnFichierAbsentDitPourquoi) {
    QTemporaryDir dossier;
    const LectureBornee::Lecture lecture =
        LectureBornee::Lire(dossier.filePath(QStringLiteral("absent")), 16);
    EXPECT_FALSE(lecture.Lu());
    EXPECT_FALSE(lecture.tropGrand);
    EXPECT_EQ(lecture.erreur, QFileDevice::OpenError);
    EXPECT_FALSE(lecture.raison.isEmpty());
}

// A named pipe would block the opening until a program wrote to it, a device would be read for ever: neither
// is opened, and the failure says why at once.
TEST(LectureBornee, UnTubeOuUnPeripheriqueNEstPasOuvert) {
    QTemporaryDir dossier;
    const QString tube = dossier.filePath(QStringLiteral("tube"));
    // No program writes to this pipe, so opening it for reading would hang the test. Mode 0600
    // lets the owner read it, so the refusal comes from its kind, not its rights.
    ASSERT_EQ(::mkfifo(QFile::encodeName(tube).constData(), 0600), 0);
    const QString lien = dossier.filePath(QStringLiteral("zero"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), lien));
    for (const QString& chemin : {tube, lien, QStringLiteral("/dev/zero")}) {
        SCOPED_TRACE(chemin.toStdString());
        const LectureBornee::Lecture lecture = LectureBornee::Lire(chemin, 1 << 20);
        EXPECT_FALSE(lecture.Lu());
        EXPECT_EQ(lecture.erreur, QFileDevice::OpenError);
        EXPECT_EQ(lecture.raison,
                  QStringLiteral("it is not a regular file (a pipe, a device or a link to one)"));
    }
}

TEST(LectureBornee, UneTailleMaxReduiteVautLeTempsDeSaVie) {
    QTemporaryDir dossier;
    const QString chemin = ecrire(dossier, "f.xml", QByteArray(32, 'x'));
    {
        // The object needs a name: a temporary would die at the end of its own statement. While it
        // lives, the smaller cap holds: 1024 becomes 16, and the 32 bytes are too many.
        const LectureBornee::TailleMaxReduite reduite(16);
        EXPECT_TRUE(LectureBornee::Lire(chemin, 1024).tropGrand);
        // Never raised above a cap.
        EXPECT_TRUE(LectureBornee::Lire(chemin, 8).tropGrand);
    }
    EXPECT_TRUE(LectureBornee::Lire(chemin, 1024).Lu());
}

TEST(LectureBornee, OpenXMLRefuseUnDocumentBienFormeAuDelaDeSaTailleMax) {
    QTemporaryDir dossier;
    const QByteArray document = "<marovinta><version>3.11</version></marovinta>";
    const QString chemin = ecrire(dossier, "grand.xml", document);
    mrtXML xml;
    ASSERT_TRUE(xml.OpenXML(chemin, document.size()));
    EXPECT_EQ(xml.GetNodeStringValue(QStringLiteral("version"), QString()), QStringLiteral("3.11"));

    // Started after the successful opening, so the refusal is what it captures.
    testsupport::LogCapture log;
    // The document has 46 bytes, so a cap of 45 refuses it. The same object is used again to show
    // that the version read before is gone, not left from the earlier document.
    EXPECT_FALSE(xml.OpenXML(chemin, document.size() - 1));
    EXPECT_EQ(xml.GetNodeStringValue(QStringLiteral("version"), QString()), QString());
    EXPECT_EQ(log.lines(),
              QStringList(QStringLiteral("Erreur à l'ouverture de grand.xml(0): more than %1 bytes")
                              .arg(document.size() - 1)));
}
