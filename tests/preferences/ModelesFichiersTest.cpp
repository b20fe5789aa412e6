#include "preferences/ModelesFichiers.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using ModelesFichiers::Renommage;

const QStringList kReserves = {QStringLiteral("Default"), QStringLiteral("Save this template"),
                               QStringLiteral("Manage templates"), QStringLiteral("-")};

void poser(const QString& chemin, const QByteArray& contenu = "x") {
    QDir().mkpath(QFileInfo(chemin).path());
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenu);
}

QStringList trie(QStringList l) {
    l.sort();
    return l;
}

} // namespace

TEST(ModelesFichiers, OnlyPlainUnreservedNamesAreAllowed) {
    struct Cas {
        const char* nom;
        bool autorise;
    };
    const Cas cas[] = {
        {"Omega", true},    {"", false},    {"default", false}, {"MANAGE TEMPLATES", false},
        {"-", false},       {"a/b", false}, {"a\\b", false},    {"a:b", false},
        {".", false},       {"..", false},  {"a\tb", false},    {"x?", false},
        {"Défaut 2", true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(ModelesFichiers::NomAutorise(QString::fromUtf8(c.nom), kReserves), c.autorise);
    }
}

TEST(ModelesFichiers, CoverTemplatesAreXmlFilesInAnyCase) {
    QTemporaryDir d;
    for (const char* nom :
         {"Gamma.Xml", "beth.xml", "Alpha.XML", "Beta.xml", ".XML", "notes.txt", ".cache.XML"})
        poser(d.filePath(QString::fromLatin1(nom)));
    QDir().mkpath(d.filePath(QStringLiteral("Dossier.XML")));
    // Listed by name, whatever the letter case and the order the disk keeps.
    EXPECT_EQ(ModelesFichiers::Jaquettes(d.path()),
              (QStringList{".cache", "Alpha", "Beta", "beth", "Gamma"}));
}

TEST(ModelesFichiers, RenamingACoverTemplateRenamesItsFile) {
    struct Cas {
        const char* ancien;
        const char* nouveau;
        Renommage resultat;
        QStringList fichiers; // the folder afterwards
    };
    const Cas cas[] = {
        {"Alpha", "Omega", Renommage::Fait, {"Beta.XML", "Omega.XML"}},
        {"Alpha", "Beta", Renommage::Existe, {"Alpha.XML", "Beta.XML"}},
        {"Alpha", "beta", Renommage::Existe, {"Alpha.XML", "Beta.XML"}},
        {"Alpha", "ALPHA", Renommage::Identique, {"Alpha.XML", "Beta.XML"}},
        {"Alpha", "Default", Renommage::Interdit, {"Alpha.XML", "Beta.XML"}},
        {"Alpha", "../Omega", Renommage::Interdit, {"Alpha.XML", "Beta.XML"}},
        {"../Alpha", "Omega", Renommage::Interdit, {"Alpha.XML", "Beta.XML"}},
        // A name another system gave, which the program would not make, is renamed to a plain one.
        {"a\\b:\"c\"", "Omega", Renommage::Fait, {"Alpha.XML", "Beta.XML", "Omega.XML"}},
        {"Absent", "Omega", Renommage::Echec, {"Alpha.XML", "Beta.XML"}},
        // A file listed with a small extension is found all the same.
        {"Beta", "Zeta", Renommage::Fait, {"Alpha.XML", "Zeta.XML"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.ancien) + " -> " + c.nouveau);
        QTemporaryDir d;
        poser(d.filePath(QStringLiteral("Alpha.XML")));
        poser(d.filePath(QStringLiteral("Beta.XML")));
        poser(d.filePath(QStringLiteral("a\\b:\"c\".XML")));
        EXPECT_EQ(ModelesFichiers::RenommerJaquette(d.path(), QString::fromLatin1(c.ancien),
                                                    QString::fromLatin1(c.nouveau), kReserves),
                  c.resultat);
        QStringList fichiers = QDir(d.path()).entryList(QDir::Files);
        fichiers.removeAll(QStringLiteral("a\\b:\"c\".XML"));
        EXPECT_EQ(trie(fichiers), c.fichiers);
    }
}

TEST(ModelesFichiers, RenamingAThemeRenamesItsFolderAndFile) {
    QTemporaryDir d;
    poser(d.filePath(QStringLiteral("Blue/Blue.xml")), "<theme/>");
    poser(d.filePath(QStringLiteral("Blue/top.png")));
    poser(d.filePath(QStringLiteral("Red/Red.xml")));
    QDir().mkpath(d.filePath(QStringLiteral("Vide")));

    EXPECT_EQ(ModelesFichiers::RenommerTheme(d.path(), "Blue", "Green", kReserves), Renommage::Fait);
    EXPECT_EQ(trie(QDir(d.filePath("Green")).entryList(QDir::Files)), (QStringList{"Green.xml", "top.png"}));
    EXPECT_FALSE(QFileInfo::exists(d.filePath("Blue")));

    // A folder without a theme file is renamed alone.
    EXPECT_EQ(ModelesFichiers::RenommerTheme(d.path(), "Vide", "Plein", kReserves), Renommage::Fait);
    EXPECT_TRUE(QFileInfo(d.filePath("Plein")).isDir());

    EXPECT_EQ(ModelesFichiers::RenommerTheme(d.path(), "Green", "RED", kReserves), Renommage::Existe);
    EXPECT_EQ(ModelesFichiers::RenommerTheme(d.path(), "Green", "GREEN", kReserves), Renommage::Identique);
    EXPECT_EQ(ModelesFichiers::RenommerTheme(d.path(), "Green", "a/b", kReserves), Renommage::Interdit);
    QDir().mkpath(d.filePath("bleu"));
    EXPECT_EQ(ModelesFichiers::Themes(d.path()), (QStringList{"bleu", "Green", "Plein", "Red"}));
    EXPECT_TRUE(QFileInfo(d.filePath("Green/Green.xml")).isFile());

    // A name another system gave, which the program would not make, is renamed to a plain one.
    poser(d.filePath(QStringLiteral("Qu\"o:te/Qu\"o:te.xml")));
    EXPECT_EQ(ModelesFichiers::RenommerTheme(d.path(), "Qu\"o:te", "Quote", kReserves), Renommage::Fait);
    EXPECT_TRUE(QFileInfo(d.filePath("Quote/Quote.xml")).isFile());
}

// A template kept in two files whose names differ only by the case of ".XML" is one template: removing it
// sends every file of it to the Trash, and a rename, which could give the new name to one of them only, is
// refused and says why.
TEST(ModelesFichiers, ATemplateInTwoFilesIsRemovedWholeAndNotRenamedHalf) {
    QTemporaryDir d;
    const testsupport::Env donnees("XDG_DATA_HOME", QFile::encodeName(d.filePath(QStringLiteral("partage"))));
    const QString modeles = d.filePath(QStringLiteral("modeles"));
    const QString corbeille = d.filePath(QStringLiteral("partage/Trash/files"));
    for (const char* nom : {"Bleu.XML", "Bleu.xml", "Rouge.XML"})
        poser(QDir(modeles).filePath(QString::fromLatin1(nom)));
    ASSERT_EQ(ModelesFichiers::Jaquettes(modeles), (QStringList{"Bleu", "Rouge"}));

    QString pourquoi;
    EXPECT_EQ(ModelesFichiers::RenommerJaquette(modeles, "Bleu", "Omega", kReserves, &pourquoi),
              Renommage::Echec);
    EXPECT_EQ(pourquoi.toStdString(),
              QStringLiteral("the folder '%1' holds more than one file of it (Bleu.XML, "
                             "Bleu.xml): remove all but one first.")
                  .arg(QDir::toNativeSeparators(modeles))
                  .toStdString());
    EXPECT_EQ(trie(QDir(modeles).entryList(QDir::Files)), (QStringList{"Bleu.XML", "Bleu.xml", "Rouge.XML"}));

    EXPECT_TRUE(ModelesFichiers::JeterJaquette(modeles, "Bleu", &pourquoi)) << pourquoi.toStdString();
    EXPECT_EQ(ModelesFichiers::Jaquettes(modeles), QStringList{"Rouge"});
    EXPECT_EQ(trie(QDir(corbeille).entryList(QDir::Files)), (QStringList{"Bleu.XML", "Bleu.xml"}));
    // Once one file is left, it is renamed as any other.
    EXPECT_EQ(ModelesFichiers::RenommerJaquette(modeles, "Rouge", "Omega", kReserves), Renommage::Fait);
    EXPECT_EQ(ModelesFichiers::Jaquettes(modeles), QStringList{"Omega"});
    // A template already gone leaves nothing to remove.
    EXPECT_TRUE(ModelesFichiers::JeterJaquette(modeles, "Bleu", &pourquoi));
}
