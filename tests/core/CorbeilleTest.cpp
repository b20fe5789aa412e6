/*
 * Runs Commun::MoveToTrash and Commun::DossierCorbeille against real files, folders and links in a
 * temporary directory. The fixture supplies paths, creates sources and reads results back, so a
 * test typically creates an item, moves it, then checks the return code, the source path and the
 * Trash content. A trashed item is expected under files/ with a matching .trashinfo under info/,
 * and the two must agree on the name. Most tests pass a Trash folder explicitly; the last one
 * relies on the default and redirects it through the environment.
 */
#include "core/Corbeille.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class CorbeilleTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test works on paths built
    // from an invalid root.
    void SetUp() override { ASSERT_TRUE(racine.isValid()); }

    QString chemin(const QString& relatif) const { return racine.filePath(relatif); }
    // Gives the path without creating the folder: the first successful move has to make it, which
    // the permission check relies on.
    QString corbeille() const { return chemin(QStringLiteral("Trash")); }

    // Creates missing parent folders first, since QFile::open does not. A failed open is recorded
    // but does not stop the test, and the path is returned anyway. The content reaches the disk
    // when f is destroyed on return, before the caller uses the file.
    QString creerFichier(const QString& relatif, const QByteArray& contenu = "x") const {
        const QString p = chemin(relatif);
        QDir().mkpath(QFileInfo(p).absolutePath());
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenu);
        return p;
    }

    // A file that cannot be opened reads as empty, so compare the result with non-empty content if
    // the check must also prove that the file exists.
    QByteArray lire(const QString& p) const {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Removed with its content when the fixture is destroyed. GoogleTest builds a new fixture for
    // each test, so no Trash carries over to the next one.
    QTemporaryDir racine;
};

} // namespace

// Having nothing to move counts as success, both for a default QFileInfo and for a path that does
// not exist.
TEST_F(CorbeilleTest, NoItemOrMissingItemMovesNothing) {
    EXPECT_EQ(Commun::MoveToTrash(QFileInfo(), corbeille()), Commun::kCorbeilleOK);
    EXPECT_EQ(Commun::MoveToTrash(QFileInfo(chemin(QStringLiteral("absent.avi"))), corbeille()),
              Commun::kCorbeilleOK);
    EXPECT_FALSE(QFileInfo::exists(corbeille() + QStringLiteral("/files/absent.avi")));
}

TEST_F(CorbeilleTest, MovesFileWithInfoRecordingItsOrigin) {
    const QString source = creerFichier(QStringLiteral("Mes films/film 100%.avi"), "contenu");
    EXPECT_EQ(Commun::MoveToTrash(QFileInfo(source), corbeille()), Commun::kCorbeilleOK);
    EXPECT_FALSE(QFileInfo::exists(source));
    EXPECT_EQ(lire(corbeille() + QStringLiteral("/files/film 100%.avi")), QByteArray("contenu"));

    const QByteArray info = lire(corbeille() + QStringLiteral("/info/film 100%.avi.trashinfo"));
    EXPECT_TRUE(info.startsWith("[Trash Info]\nPath="));
    // Path is percent-encoded with its slashes kept: "film 100%.avi" becomes "film%20100%25.avi",
    // while the .trashinfo file name stays unencoded. Only the end of the path is matched because
    // the temporary root varies.
    EXPECT_TRUE(info.contains("/Mes%20films/film%20100%25.avi\n")) << info.constData();
    EXPECT_TRUE(info.contains("\nDeletionDate=")) << info.constData();
    // The Trash folders it made are private.
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(corbeille()).constData(), &st), 0);
    // The mask drops the file type bits, leaving owner-only access to compare.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// The number goes before the last suffix, so archive.tar.gz gives "archive.tar - 1.gz". A name
// without a dot is repeated as its own suffix: README gives "README - 1.README". Folders follow
// the same numbering.
TEST_F(CorbeilleTest, TakenNamesGetNumberedCandidates) {
    struct Cas {
        const char* nom;
        bool dossier;
        QStringList attendus; // names in the Trash after each of three moves
    };
    const Cas cas[] = {
        {"film.avi", false, {"film.avi", "film - 1.avi", "film - 2.avi"}},
        {"Films", true, {"Films", "Films - 1", "Films - 2"}},
        {"archive.tar.gz", false, {"archive.tar.gz", "archive.tar - 1.gz", "archive.tar - 2.gz"}},
        {"README", false, {"README", "README - 1.README", "README - 2.README"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString nom = QString::fromUtf8(c.nom);
        for (int i = 0; i < 3; ++i) {
            const QString source = chemin(QStringLiteral("src%1/").arg(i) + nom);
            if (c.dossier) {
                ASSERT_TRUE(QDir().mkpath(source));
                // The loop index is the content, so reading "1" from the second expected name
                // proves that this move landed there and not an earlier one.
                creerFichier(QStringLiteral("src%1/%2/dedans.txt").arg(i).arg(nom), QByteArray::number(i));
            } else {
                creerFichier(QStringLiteral("src%1/").arg(i) + nom, QByteArray::number(i));
            }
            EXPECT_EQ(Commun::MoveToTrash(QFileInfo(source), corbeille()), Commun::kCorbeilleOK);
            EXPECT_FALSE(QFileInfo::exists(source));
            const QString dansCorbeille = corbeille() + QStringLiteral("/files/") + c.attendus[i];
            EXPECT_EQ(lire(c.dossier ? dansCorbeille + QStringLiteral("/dedans.txt") : dansCorbeille),
                      QByteArray::number(i));
            EXPECT_TRUE(QFileInfo::exists(corbeille() + QStringLiteral("/info/") + c.attendus[i] +
                                          QStringLiteral(".trashinfo")));
        }
    }
}

// Either half of an entry reserves its name. Here film.avi is taken by an info file alone and
// "film - 1.avi" by a trashed file alone, so the first free candidate is "film - 2.avi".
TEST_F(CorbeilleTest, NameReservedByAnInfoFileIsPassedOver) {
    ASSERT_TRUE(QDir().mkpath(corbeille() + QStringLiteral("/files")));
    creerFichier(QStringLiteral("Trash/info/film.avi.trashinfo"), "[Trash Info]\n");
    creerFichier(QStringLiteral("Trash/files/film - 1.avi"));
    const QString source = creerFichier(QStringLiteral("film.avi"), "nouveau");
    EXPECT_EQ(Commun::MoveToTrash(QFileInfo(source), corbeille()), Commun::kCorbeilleOK);
    EXPECT_EQ(lire(corbeille() + QStringLiteral("/files/film - 2.avi")), QByteArray("nouveau"));
    EXPECT_FALSE(QFileInfo::exists(corbeille() + QStringLiteral("/files/film.avi")));
}

// QFileInfo::exists follows links and is false for this one, yet the link must be moved and not
// treated as a missing item.
TEST_F(CorbeilleTest, MovesDanglingLinkItself) {
    const QString lien = chemin(QStringLiteral("lien"));
    ASSERT_EQ(::symlink("/nulle/part", QFile::encodeName(lien).constData()), 0);
    EXPECT_EQ(Commun::MoveToTrash(QFileInfo(lien), corbeille()), Commun::kCorbeilleOK);
    EXPECT_TRUE(QFileInfo(corbeille() + QStringLiteral("/files/lien")).isSymLink());
}

TEST_F(CorbeilleTest, UnusableTrashGives1000AndLeavesItem) {
    const QString source = creerFichier(QStringLiteral("film.avi"));
    // A file where the Trash folder should be.
    const QString pasUnDossier = creerFichier(QStringLiteral("Trash"));
    EXPECT_EQ(Commun::MoveToTrash(QFileInfo(source), pasUnDossier), Commun::kCorbeilleIndisponible);
    // An empty Trash path gives the same code as an unusable one.
    EXPECT_EQ(Commun::MoveToTrash(QFileInfo(source), QString()), Commun::kCorbeilleIndisponible);
    EXPECT_TRUE(QFileInfo::exists(source));
}

TEST_F(CorbeilleTest, RefusedMoveGives1001) {
    // The system refuses to move a folder into its own Trash inside it.
    const QString dossier = chemin(QStringLiteral("Films"));
    creerFichier(QStringLiteral("Films/film.avi"));
    const QString interieure = dossier + QStringLiteral("/Trash");
    EXPECT_EQ(Commun::MoveToTrash(QFileInfo(dossier), interieure), Commun::kCorbeilleEchec);
    EXPECT_TRUE(QFileInfo::exists(dossier + QStringLiteral("/film.avi")));
    // The failed move must not leave a .trashinfo behind, as that would describe an item that
    // never reached the Trash and keep its name reserved.
    EXPECT_TRUE(QDir(interieure + QStringLiteral("/info")).isEmpty());
}

// The temporary directory may or may not share a file system with the user's data folder, so the
// expected result is chosen at run time by comparing device numbers.
TEST_F(CorbeilleTest, HomeTrashServesItemsOfTheHomeFileSystem) {
    const QString maison =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash");
    const QString fichier = creerFichier(QStringLiteral("a.txt"));
    struct stat a {
    }, b{};
    ASSERT_EQ(::stat(QFile::encodeName(fichier).constData(), &a), 0);
    QString repere = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // The data folder may not exist yet and stat needs an existing path, so climb to the nearest
    // existing ancestor, at the latest the root.
    while (!QFileInfo::exists(repere))
        repere = QFileInfo(repere).absolutePath();
    ASSERT_EQ(::stat(QFile::encodeName(repere).constData(), &b), 0);
    const QString dossier = Commun::DossierCorbeille(fichier);
    if (a.st_dev == b.st_dev)
        EXPECT_EQ(dossier, maison);
    else
        EXPECT_TRUE(dossier.endsWith(QStringLiteral("/.Trash-") + QString::number(::getuid())))
            << dossier.toStdString();
}

TEST_F(CorbeilleTest, DefaultTrashIsTheUsersDataTrash) {
    const QByteArray ancien = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(chemin(QStringLiteral("share"))));
    const QString source = creerFichier(QStringLiteral("Recherches/Westerns.xml"), "<r/>");
    // The result is kept and checked later so that the environment is restored first. The variable
    // has to be set before this call, because the default Trash is derived from it.
    const int resultat = Commun::MoveToTrash(QFileInfo(source));
    // A null array means the variable was unset, which differs from set but empty, so it is
    // removed again instead of being set to an empty value.
    if (ancien.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", ancien);
    EXPECT_EQ(resultat, Commun::kCorbeilleOK);
    EXPECT_FALSE(QFileInfo::exists(source));
    EXPECT_EQ(lire(chemin(QStringLiteral("share/Trash/files/Westerns.xml"))), QByteArray("<r/>"));
    EXPECT_EQ(Commun::MoveToTrash(QFileInfo()), Commun::kCorbeilleOK);
}
