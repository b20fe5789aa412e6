#include "preferences/ScriptsInstalles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using ScriptsInstalles::Deplacement;

void poser(const QString& chemin) {
    QDir().mkpath(QFileInfo(chemin).path());
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<script><informations_script><nom_site>Site</nom_site></informations_script></script>");
}

QStringList noms(const QList<ScriptsInstalles::Script>& scripts) {
    QStringList l;
    for (const auto& s : scripts)
        l << QFileInfo(s.chemin).fileName() + (s.actif ? "+" : "-");
    return l;
}

} // namespace

TEST(ScriptsInstalles, ScriptsAreXmlFilesOfEitherFolderInAnyCase) {
    QTemporaryDir d;
    for (const char* nom : {"Actifs/A.xml", "Actifs/B.XML", "Actifs/.XML", "Actifs/c.txt", "Inactifs/D.Xml"})
        poser(d.filePath(QString::fromLatin1(nom)));
    QDir().mkpath(d.filePath("Inactifs/E.XML"));
    QList<ScriptsInstalles::Script> scripts;
    ASSERT_TRUE(ScriptsInstalles::Lister(d.path(), scripts));
    EXPECT_EQ(noms(scripts), (QStringList{"A.xml+", "B.XML+", "D.Xml-"}));

    EXPECT_FALSE(ScriptsInstalles::Lister(d.filePath("absent"), scripts));
    EXPECT_TRUE(scripts.isEmpty());
}

TEST(ScriptsInstalles, TickingMovesTheFileAndFollowsIt) {
    QTemporaryDir d;
    poser(d.filePath("Actifs/A.xml"));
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
    EXPECT_EQ(b, d.filePath("Inactifs/B.xml"));
    EXPECT_TRUE(QFileInfo::exists(b));

    QString disparu = d.filePath("Actifs/Z.xml");
    EXPECT_EQ(ScriptsInstalles::Deplacer(d.path(), disparu, false), Deplacement::Disparu);
}
