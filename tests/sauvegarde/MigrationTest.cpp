/*
 * Checks the move of external SQLite databases into the application's own folder, on real files in
 * a temporary directory and on settings held in a test double. The fixture builds five profiles,
 * one for each kind of row, and the callbacks the migration uses to copy and delete files. A test
 * first gets its rows from LignesMigration, may untick some or replace a callback, then passes the
 * same list to MigrerBases, which rewrites the rows and the profiles. Results are therefore read
 * in three places: the rows, the settings and the folder of internal databases.
 */
#include "support/ReglagesEssai.h"
#include "support/TestSupport.h"

#include "db/DbTestUtil.h"
#include "db/mrtDatabase.h"
#include "sauvegarde/Migration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// gtest builds a new fixture for each test, so a profile, callback or file changed by one test
// does not reach the next.
class Migration : public ::testing::Test {
protected:
    // The tests pick rows by position, and rows follow the profile names: the leading letter puts
    // A at row 0 and E at row 4. A profile added here must sort after E, or the indexes below
    // point at other rows.
    void SetUp() override {
        ASSERT_TRUE(dossier_.isValid());
        ASSERT_TRUE(QDir(dossier_.path()).mkpath(QStringLiteral("bases")));
        // The source files lie one level above this folder, so whatever a test finds in it was put
        // there by the migration.
        services_.dossierBases = dossier_.filePath(QStringLiteral("bases"));
        services_.restaurer = [](const QString& source, const QString& cible, qint64& code,
                                 QString& message) {
            // The last argument deletes a file and answers 0 on success, non-zero otherwise.
            return mrtDatabase::RestoreSQLiteDatabase(
                source, cible, code, message, [](const QString& p) { return QFile::remove(p) ? 0 : 1001; });
        };
        services_.jeter = [](const QString& p) { QFile::remove(p); };
        profil(QStringLiteral("A MySQL"), QStringLiteral("MySQL"), QString(), QString());
        // The file of this profile does exist, so its row is refused for its location and not for
        // a missing source.
        profil(QStringLiteral("B interne"), QStringLiteral("LocalSQL"), QStringLiteral("Interne"),
               base(QStringLiteral("b")));
        // No file of this name is created, which makes this the row whose source is not found.
        profil(QStringLiteral("C absent"), QStringLiteral("LocalSQL"), QStringLiteral("externe"),
               dossier_.filePath(QStringLiteral("parti.data")));
        profil(QStringLiteral("D externe"), QStringLiteral("LocalSQL"), QStringLiteral("Externe"),
               base(QStringLiteral("d")));
        profil(QStringLiteral("E garde"), QStringLiteral("LocalSQL"), QStringLiteral("Externe"),
               base(QStringLiteral("e")));
    }
    // The check on the code is an EXPECT because gtest's ASSERT macros cannot be used in a
    // function that returns a value; the path is returned even if the creation failed.
    QString base(const QString& nom) {
        const QString chemin = dossier_.filePath(nom + QStringLiteral(".data"));
        qint64 code = 0;
        QString message;
        mrtDatabase::CreateSQLiteDatabase(chemin, code, message);
        EXPECT_EQ(code, 0);
        return chemin;
    }
    void profil(const QString& nom, const QString& type, const QString& emplacement, const QString& fichier) {
        // Assigning the whole map replaces a profile of the same name instead of merging keys into
        // it.
        reglages_.profils[nom] = {{QStringLiteral("database/type"), type},
                                  {QStringLiteral("database/emplacement"), emplacement},
                                  {QStringLiteral("database/filename"), fichier}};
    }
    QString valeur(const QString& profil, const char* cle) const {
        return reglages_.ValeurProfil(QString::fromLatin1(cle), profil).toString();
    }

    QTemporaryDir dossier_;
    ReglagesEssai reglages_;
    ServicesMigration services_;
};

} // namespace

TEST_F(Migration, RowsTellEachProfilesKindAndOnlyExistingExternalFilesAreTicked) {
    const QList<LigneMigration> l = LignesMigration(reglages_);
    ASSERT_EQ(l.size(), 5);
    EXPECT_EQ(l[0].type, QStringLiteral("MySQL"));
    EXPECT_EQ(l[0].commentaire, QStringLiteral("MySQL database. No migration."));
    EXPECT_EQ(l[1].emplacement, QStringLiteral("Internal"));
    EXPECT_EQ(l[1].commentaire, QStringLiteral("Internal database. No migration."));
    EXPECT_TRUE(l[2].introuvable);
    EXPECT_FALSE(l[2].migrable);
    EXPECT_EQ(l[2].commentaire, QStringLiteral("Error: The source database was not found"));
    // Only these external rows with a file present start ticked, so a test that wants a single
    // copy has to untick row 4.
    EXPECT_TRUE(l[3].migrable && l[3].cochee);
    EXPECT_EQ(l[3].emplacement, QStringLiteral("External"));
    EXPECT_EQ(l[3].commentaire, QString());
}

TEST_F(Migration, ATickedProfilePointsAtANewInternalCopy) {
    testsupport::LogCapture journal;
    QList<LigneMigration> l = LignesMigration(reglages_);
    l[4].cochee = false;
    // Read before the run, since the migration overwrites this setting and the old path is needed
    // below.
    const QString ancien = valeur(QStringLiteral("D externe"), "database/filename");
    EXPECT_TRUE(MigrerBases(l, reglages_, services_));

    const QString nouveau = valeur(QStringLiteral("D externe"), "database/filename");
    EXPECT_EQ(QFileInfo(nouveau).absolutePath(), QDir(services_.dossierBases).absolutePath());
    // The digits vary from run to run, so only the shape is checked: sixteen digits, the last two
    // being 01.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^marovinta_db_\\d{14}01\\.data$"))
                    .match(QFileInfo(nouveau).fileName())
                    .hasMatch())
        << nouveau.toStdString();
    // The setting stores the French word, while the row shows the translated label, Internal.
    EXPECT_EQ(valeur(QStringLiteral("D externe"), "database/emplacement"), QStringLiteral("Interne"));
    EXPECT_TRUE(QFileInfo(ancien).isFile()); // copied, never moved
    mrtDatabase copie;
    // Opening the copy shows that it is a usable database and not just a file with the right name.
    EXPECT_EQ(copie.ConnectDatabase(QStringLiteral("LocalSQL"), nouveau, {}, 0, {}, {}, {}, {}),
              mrtDatabase::NoError);
    EXPECT_EQ(l[3].commentaire, QStringLiteral("Migration -> ") + QFileInfo(nouveau).fileName());
    EXPECT_EQ(l[3].emplacement, QStringLiteral("Internal"));
    // The unticked row keeps its file and says so; no row keeps a box.
    EXPECT_EQ(l[4].commentaire, QStringLiteral("No action"));
    EXPECT_EQ(valeur(QStringLiteral("E garde"), "database/emplacement"), QStringLiteral("Externe"));
    for (const LigneMigration& ligne : l)
        EXPECT_FALSE(ligne.migrable);
    EXPECT_TRUE(reglages_.ValeurGlobale(QStringLiteral("migration_interne_ok")).toBool());
    // The new profile values and the flag go out in one write, not one for each change.
    EXPECT_EQ(reglages_.ecritures, 1);
    EXPECT_TRUE(
        journal.lines().contains(QStringLiteral("Migration ") + ancien + QStringLiteral(" -> ") + nouveau));
}

// Two profiles that name one file (spelt two ways) keep sharing it: both take one internal copy, which holds
// the films once.
TEST_F(Migration, ProfilesOnOneFileTakeOneCopy) {
    const QString fichier = valeur(QStringLiteral("D externe"), "database/filename");
    {
        // The inner block closes this connection before the migration copies the file.
        dbtest::SideConnection c(fichier);
        dbtest::insertFilm(c, QStringLiteral("films"), QStringLiteral("Alien"));
    }
    // The added "/./" makes the two paths differ as text while they name the same file, so
    // comparing the strings alone would give two copies.
    profil(QStringLiteral("F meme"), QStringLiteral("LocalSQL"), QStringLiteral("Externe"),
           dossier_.path() + QStringLiteral("/./d.data"));
    QList<LigneMigration> l = LignesMigration(reglages_);
    ASSERT_EQ(l.size(), 6);
    ASSERT_TRUE(l[5].migrable);
    l[4].cochee = false;
    EXPECT_TRUE(MigrerBases(l, reglages_, services_));

    const QString copie = valeur(QStringLiteral("D externe"), "database/filename");
    EXPECT_NE(copie, fichier);
    EXPECT_EQ(valeur(QStringLiteral("F meme"), "database/filename"), copie);
    EXPECT_EQ(valeur(QStringLiteral("F meme"), "database/emplacement"), QStringLiteral("Interne"));
    for (const int i : {3, 5}) {
        EXPECT_FALSE(l[i].echec);
        EXPECT_EQ(l[i].commentaire, QStringLiteral("Migration -> ") + QFileInfo(copie).fileName());
        EXPECT_EQ(l[i].emplacement, QStringLiteral("Internal"));
    }
    // The list must hold exactly one name: a second copy left behind would fail here even if both
    // profiles pointed at the first.
    EXPECT_EQ(QDir(services_.dossierBases).entryList(QDir::Files), QStringList{QFileInfo(copie).fileName()});
    dbtest::SideConnection c(copie);
    EXPECT_EQ(c.rows(QStringLiteral("SELECT TitreVF FROM films")), QStringList{QStringLiteral("Alien")});
}

TEST_F(Migration, AFailedCopyIsToldInAnAlertAndInItsRowAndTheRunStillSetsTheFlag) {
    QList<LigneMigration> l = LignesMigration(reglages_);
    // This replacement creates no file and fails for each row, so D and E, both still ticked, give
    // two alerts.
    services_.restaurer = [](const QString&, const QString&, qint64& code, QString& message) {
        code = -1;
        message = QStringLiteral("File not found");
        return false;
    };
    QStringList alertes;
    services_.alerte = [&alertes](const QString& m) { alertes << m; };
    EXPECT_FALSE(MigrerBases(l, reglages_, services_));
    EXPECT_EQ(alertes, (QStringList{"File not found", "File not found"})); // one a copy tried
    EXPECT_TRUE(l[3].echec);
    EXPECT_EQ(l[3].commentaire, QStringLiteral("File not found"));
    EXPECT_EQ(l[3].emplacement, QStringLiteral("External"));
    EXPECT_EQ(valeur(QStringLiteral("D externe"), "database/emplacement"), QStringLiteral("Externe"));
    EXPECT_TRUE(l[4].echec); // the next row was still tried
    // The File menu offers the migration again; the start does not.
    EXPECT_TRUE(reglages_.ValeurGlobale(QStringLiteral("migration_interne_ok")).toBool());
    EXPECT_TRUE(QDir(services_.dossierBases).entryList(QDir::Files).isEmpty()); // no empty database left
    EXPECT_EQ(reglages_.ecritures, 1);
}

// Preferences that cannot be written would leave the next start on the old files while this session
// writes to the copies: the profiles are put back, with the flag, and the copies go.
TEST_F(Migration, PreferencesThatCannotBeWrittenUndoTheMigration) {
    // The copy callback still works here, so there is a real file in the internal folder for the
    // migration to take away again.
    reglages_.ecritureRefusee = true;
    const QString d = valeur(QStringLiteral("D externe"), "database/filename");
    QList<LigneMigration> l = LignesMigration(reglages_);
    l[4].cochee = false;
    EXPECT_FALSE(MigrerBases(l, reglages_, services_));
    EXPECT_EQ(valeur(QStringLiteral("D externe"), "database/filename"), d);
    EXPECT_EQ(valeur(QStringLiteral("D externe"), "database/emplacement"), QStringLiteral("Externe"));
    EXPECT_FALSE(reglages_.ValeurGlobale(QStringLiteral("migration_interne_ok")).toBool());
    EXPECT_TRUE(l[3].echec);
    EXPECT_EQ(l[3].commentaire, QStringLiteral("Not migrated: the preferences could not be written."));
    EXPECT_EQ(l[3].emplacement, QStringLiteral("External"));
    // The row that was never ticked keeps its own message; the failure is told only where a copy
    // was undone.
    EXPECT_EQ(l[4].commentaire, QStringLiteral("No action"));
    EXPECT_TRUE(QDir(services_.dossierBases).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(QFileInfo(d).isFile());
}

// Without D and E, rows 0 to 2 remain and none can be migrated. That counts as success, and the
// missing source keeps its error text instead of becoming "No action".
TEST_F(Migration, NothingToMigrateStillSetsTheFlag) {
    reglages_.profils.remove(QStringLiteral("D externe"));
    reglages_.profils.remove(QStringLiteral("E garde"));
    QList<LigneMigration> l = LignesMigration(reglages_);
    EXPECT_TRUE(MigrerBases(l, reglages_, services_));
    EXPECT_TRUE(reglages_.ValeurGlobale(QStringLiteral("migration_interne_ok")).toBool());
    EXPECT_EQ(l[2].commentaire, QStringLiteral("Error: The source database was not found"));
}
