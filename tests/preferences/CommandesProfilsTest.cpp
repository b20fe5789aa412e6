/*
 * Runs the profile commands on a real preference store that the fixture has filled with the
 * profiles Maison and Bureau. The tests prepare and inspect profiles through the MPref2 functions,
 * while the commands receive MagasinProgramme(), so both sides have to see the same state.
 * Deletion is followed as two separate steps: Supprimer drops the profile and answers with the
 * path of a file that may go, or with an empty string, and EffacerFichier removes that file later.
 */
#include "FixturePreferences.h"

#include "preferences/CommandesProfils.h"
#include "prefs/MagasinPreferences.h"

#include <QDir>
#include <QFileInfo>

namespace {

using CommandesProfilsTest = FixturePreferences;

// Reads the path the profile holds in the store, so that the tests compare stored values and not a
// path they worked out themselves.
QString fichierDe(const QString& profil) {
    return MPref2::PreferencesGetProfilValue(QStringLiteral("database/filename"), profil).toString();
}

} // namespace

TEST_F(CommandesProfilsTest, NomProposeSauteLesNomsPris) {
    // Neither profile of the fixture is named "Default (n)", so number 1 is free.
    EXPECT_EQ(CommandesProfils::NomPropose(MagasinProgramme()), QStringLiteral("Default (1)"));
    for (const char* nom : {"Default (1)", "default (2)"})
        ASSERT_EQ(MPref2::PreferencesCreateProfil(QString::fromLatin1(nom), QStringLiteral("MySQL")),
                  ProfileManager::Creation::Created);
    // Numbers 1 and 2 are now taken, the second by a name in small letters: the search ignores
    // case, or it would offer "Default (2)" here.
    EXPECT_EQ(CommandesProfils::NomPropose(MagasinProgramme()), QStringLiteral("Default (3)"));
}

TEST_F(CommandesProfilsTest, NomsRefuses) {
    struct Cas {
        QString nom;
        bool refuse;
        // The exact message, where the test fixes it; null leaves only the looser check that the
        // refusal quotes the name.
        const char* pourquoi = nullptr;
    };
    // Maison exists already, so "maison" and " Maison " are refused as duplicates once case and
    // outer blanks are set aside. A dash is refused as the whole name only: "-Films" and "Films -
    // 2" pass.
    const Cas cas[] = {
        {QString(), true},
        {QStringLiteral("-"), true, "'-' cannot be the name of a profile."},
        {QStringLiteral("a/b"), true,
         "The profile name 'a/b' holds the character '/', which a profile name cannot hold."},
        {QStringLiteral("a:b"), true},
        {QStringLiteral("a\\b"), true},
        {QStringLiteral("a\nb"), true},
        {QStringLiteral("Maison"), true},
        {QStringLiteral("maison"), true,
         "The profile name 'maison' is already used.\nPlease choose another name."},
        {QStringLiteral("   "), true}, // names are trimmed before the checks
        {QStringLiteral(" Maison "), true},
        {QStringLiteral("\tMaison"), true},
        {QStringLiteral("-Films"), false},
        {QStringLiteral("Films - 2"), false},
    };
    for (const Cas& c : cas) {
        const QString refus = CommandesProfils::RefusNom(MagasinProgramme(), c.nom);
        EXPECT_EQ(!refus.isEmpty(), c.refuse) << c.nom.toStdString();
        // A name that is blank once trimmed has nothing to quote, and contains() is true of an
        // empty string whatever the text, so such rows are left out.
        if (c.refuse && !c.nom.trimmed().isEmpty()) {
            EXPECT_TRUE(refus.contains(c.nom.trimmed())) << refus.toStdString();
        }
        if (c.pourquoi)
            EXPECT_EQ(refus.toStdString(), c.pourquoi);
    }
    EXPECT_EQ(CommandesProfils::RefusNom(MagasinProgramme(), QString()),
              QStringLiteral("Profile name cannot be empty"));
}

TEST_F(CommandesProfilsTest, DupliquerDonneUnNouveauFichier) {
    // The copy takes the old name with a number added, and a database file of its own that already
    // exists on disk. With a shared file, work done in one profile would change the other.
    const QString copie = MPref2::PreferencesDuplicateProfil(QStringLiteral("Maison"));
    EXPECT_EQ(copie, QStringLiteral("Maison.1"));
    EXPECT_FALSE(fichierDe(copie).isEmpty());
    EXPECT_NE(fichierDe(copie), fichierDe(QStringLiteral("Maison")));
    EXPECT_TRUE(QFileInfo::exists(fichierDe(copie)));
}

// Only a file of the databases folder belonging to an internal profile is ever given to remove.
TEST_F(CommandesProfilsTest, SuppressionNeVisantQueLesFichiersInternes) {
    // Lies directly in the temporary folder, outside the databases folder, and so stands for a
    // file the user chose.
    const QString externe = dossier_.filePath(QStringLiteral("mien.data"));
    {
        // The inner block closes the file, so its content is written out before any path is
        // examined.
        QFile f(externe);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    // A file of the databases folder that no other profile names.
    const QString interne =
        QDir(MPref2::PreferencesGetDatabaseFolder()).filePath(QStringLiteral("seul.data"));
    {
        QFile f(interne);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    // The fixture created Maison as LocalSQL, which gave it a file of its own; the "Partage" row
    // points a second profile at it.
    const QString deMaison = fichierDe(QStringLiteral("Maison"));
    ASSERT_TRUE(QFileInfo(deMaison).isFile());
    struct Cas {
        const char* nom;
        const char* type;
        const char* emplacement;
        QString fichier;
        bool interne;
    };
    // A path comes back only when all conditions hold together: an SQLite type, an internal
    // location, a file that exists in the databases folder, and no other profile naming it. Each
    // row after the first breaks one of them.
    const Cas cas[] = {
        {"Interne", "LocalSQL", "Interne", interne, true},
        {"Externe", "LocalSQL", "Externe", externe, false},
        {"Deguise", "LocalSQL", "Interne", externe, false}, // says internal, lies elsewhere
        {"Serveur", "MySQL", "Interne", interne, false},
        {"Partage", "LocalSQL", "Interne", deMaison, false}, // Maison's base too
        {"Disparu", "LocalSQL", "Interne",
         QDir(MPref2::PreferencesGetDatabaseFolder()).filePath("parti.data"), false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString nom = QString::fromLatin1(c.nom);
        // The type given at creation is replaced just below, together with the location and the
        // file, so each row decides all three.
        ASSERT_EQ(MPref2::PreferencesCreateProfil(nom, QStringLiteral("MySQL")),
                  ProfileManager::Creation::Created);
        MPref2::PreferencesSetProfilValue(QStringLiteral("database/type"), QString::fromLatin1(c.type), nom);
        MPref2::PreferencesSetProfilValue(QStringLiteral("database/emplacement"),
                                          QString::fromLatin1(c.emplacement), nom);
        MPref2::PreferencesSetProfilValue(QStringLiteral("database/filename"), c.fichier, nom);
        // The profile goes in every row, even when no file is offered for removal. This also lets
        // a later row name the same file again without an earlier profile still claiming it.
        const QString aEffacer = CommandesProfils::Supprimer(MagasinProgramme(), nom);
        EXPECT_FALSE(MPref2::PreferencesProfilExists(nom));
        // The answer is a canonical path, so the expected one is resolved too: a temporary folder
        // reached through a symbolic link would otherwise compare as different.
        EXPECT_EQ(aEffacer, c.interne ? QFileInfo(interne).canonicalFilePath() : QString());
        // Nothing is touched before the removal is confirmed.
        EXPECT_TRUE(QFileInfo::exists(interne));
        EXPECT_TRUE(QFileInfo::exists(externe));
        EXPECT_TRUE(QFileInfo::exists(deMaison));
    }
    // Confirmed: the Trash takes it; when the Trash refuses, the file is deleted all the same.
    QStringList corbeille;
    EXPECT_TRUE(CommandesProfils::EffacerFichier(interne, [&](const QString& c) {
        corbeille << c;
        return false;
    }));
    EXPECT_EQ(corbeille, QStringList{interne});
    EXPECT_FALSE(QFileInfo::exists(interne));
    // The file is already gone and no Trash function is given: having nothing left to remove
    // counts as success.
    EXPECT_TRUE(CommandesProfils::EffacerFichier(interne, {}));
}
