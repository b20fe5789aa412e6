/*
 * Checks how script files are listed from the Actifs and Inactifs folders and moved between them,
 * on real files in a temporary directory. Each case writes its files first, then calls Lister or
 * Deplacer and compares the result with what is on disk. Deplacer receives the path as a variable
 * and updates it when the move succeeds, so one variable can be followed through several moves.
 */
#include "preferences/ScriptsInstalles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using ScriptsInstalles::Deplacement;

// Opening a file for writing does not create its folder, so the folder is made first. The file
// closes on return, which puts its content on disk before a listing reads it.
void poser(const QString& chemin) {
    QDir().mkpath(QFileInfo(chemin).path());
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<script><informations_script><nom_site>Site</nom_site></informations_script></script>");
}

// Reduces each script to its file name and a + or - for active or not, in the order listed, so
// comparisons also check that order.
QStringList noms(const QList<ScriptsInstalles::Script>& scripts) {
    QStringList l;
    for (const auto& s : scripts)
        l << QFileInfo(s.chemin).fileName() + (s.actif ? "+" : "-");
    return l;
}

} // namespace

TEST(ScriptsInstalles, ScriptsAreXmlFilesOfEitherFolderInAnyCase) {
    QTemporaryDir d;
    // Two of these must be left out: .XML has nothing before its suffix, and c.txt has another
    // suffix.
    for (const char* nom : {"Actifs/A.xml", "Actifs/B.XML", "Actifs/.XML", "Actifs/c.txt", "Inactifs/D.Xml"})
        poser(d.filePath(QString::fromLatin1(nom)));
    // A folder whose name ends in .XML is not a script either.
    QDir().mkpath(d.filePath("Inactifs/E.XML"));
    QList<ScriptsInstalles::Script> scripts;
    ASSERT_TRUE(ScriptsInstalles::Lister(d.path(), scripts));
    EXPECT_EQ(noms(scripts), (QStringList{"A.xml+", "B.XML+", "D.Xml-"}));

    // The list still holds the three rows of the call before, so this also shows that a failed
    // listing empties it.
    EXPECT_FALSE(ScriptsInstalles::Lister(d.filePath("absent"), scripts));
    EXPECT_TRUE(scripts.isEmpty());
}

TEST(ScriptsInstalles, TickingMovesTheFileAndFollowsIt) {
    QTemporaryDir d;
    poser(d.filePath("Actifs/A.xml"));
    // B.xml is put in both folders to set up the refused move further down.
    poser(d.filePath("Inactifs/B.xml"));
    poser(d.filePath("Actifs/B.xml"));
    QString a = d.filePath("Actifs/A.xml");

    EXPECT_EQ(ScriptsInstalles::Deplacer(d.path(), a, false), Deplacement::Fait);
    EXPECT_EQ(a, d.filePath("Inactifs/A.xml"));
    EXPECT_TRUE(QFileInfo::exists(a));
    EXPECT_EQ(ScriptsInstalles::Deplacer(d.path(), a, false), Deplacement::Fait); // already there
    EXPECT_EQ(ScriptsInstalles::Deplacer(d.path(), a, true), Deplacement::Fait);
    EXPECT_EQ(a, d.filePath("Actifs/A.xml"));

    // A script of the same name in the target folder is never overwritten.
    QString b = d.filePath("Inactifs/B.xml");
    EXPECT_EQ(ScriptsInstalles::Deplacer(d.path(), b, true), Deplacement::Echec);
    // A refused move leaves the path variable as it was and the file in its old folder.
    EXPECT_EQ(b, d.filePath("Inactifs/B.xml"));
    EXPECT_TRUE(QFileInfo::exists(b));

    // This file was never created: a missing source has its own result, distinct from a move that
    // fails.
    QString disparu = d.filePath("Actifs/Z.xml");
    EXPECT_EQ(ScriptsInstalles::Deplacer(d.path(), disparu, false), Deplacement::Disparu);
}

// A file that is not a script keeps its row, named by its file and saying why, with nothing of the script
// read before it.
TEST(ScriptsInstalles, AFileThatCannotBeReadGivesARowNamedByItsFileThatSaysWhy) {
    QTemporaryDir d;
    const auto ecrire = [&d](const char* nom, const QByteArray& contenu) {
        QDir().mkpath(QFileInfo(d.filePath(QString::fromLatin1(nom))).path());
        QFile f(d.filePath(QString::fromLatin1(nom)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenu);
    };
    ecrire("Actifs/A.xml", "<script_recherche><informations_script><date>01/02/2023</date>"
                           "<version_script>2.1.0</version_script><code_langue>en</code_langue>"
                           "</informations_script><informations_site><url>https://a.example</url>"
                           "<nom>Site</nom></informations_site></script_recherche>");
    ecrire("Actifs/B.xml", "not a script");
    // This one is cut off after the 3 of its version, so a value has begun to be read when the
    // error comes. The row must not keep it.
    ecrire("Inactifs/C.xml", "<script_recherche><informations_script><version_script>3");
    QList<ScriptsInstalles::Script> scripts;
    // Unreadable files do not make the listing fail; the fault is told in their own rows.
    ASSERT_TRUE(ScriptsInstalles::Lister(d.path(), scripts));
    ASSERT_EQ(noms(scripts), (QStringList{"A.xml+", "B.xml+", "C.xml-"}));
    EXPECT_EQ(scripts[0].nomSite, QStringLiteral("Site"));
    EXPECT_EQ(scripts[0].version, QStringLiteral("2.1.0"));
    // The date is read day first, so 01/02/2023 becomes 2023-02-01. Only the first ten characters,
    // the date part, are compared.
    EXPECT_EQ(scripts[0].dateSQL.left(10), QStringLiteral("2023-02-01"));
    for (int i : {1, 2}) {
        SCOPED_TRACE(i);
        const ScriptsInstalles::Script& s = scripts[i];
        // Named by its file, and why it was not read: the reader's fault and its line.
        EXPECT_EQ(s.nomSite, QFileInfo(s.chemin).fileName());
        EXPECT_TRUE(s.erreur.startsWith("The file '" + QFileInfo(s.chemin).fileName() +
                                        "' does not seem to be a Marovinta file (line 1: "))
            << s.erreur.toStdString();
        EXPECT_GT(s.erreur.size(), s.erreur.indexOf("line 1: ") + 8) << s.erreur.toStdString();
        EXPECT_TRUE(s.version.isEmpty());
        EXPECT_TRUE(s.dateSQL.isEmpty());
        EXPECT_TRUE(s.codeLangue.isEmpty());
        EXPECT_TRUE(s.url.isEmpty());
        EXPECT_TRUE(QFileInfo(s.chemin).isFile());
    }
}
