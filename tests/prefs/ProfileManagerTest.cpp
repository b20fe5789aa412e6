/*
 * Checks how ProfileManager creates, duplicates and deletes profiles, and how it removes their
 * SQLite files. The manager writes its profiles into a PreferencesStore and has its databases made
 * by a fake, which can be told to fail; the tests then read the store, the files on disk and the
 * alerts collected. Profile and file have separate lives: deleting the profile leaves the file,
 * and removing the file is another call with conditions of its own. The clock is a fixed value, so
 * file names built from the time can be foretold.
 */
#include "prefs/ProfileManager.h"

#include "FakeProfileDatabases.h"
#include "PrefsTestSupport.h"
#include "prefs/PreferencesInit.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The order of declaration matters: tmp comes first because bases takes a path inside it, and
// profils comes last because it is built from store and bases. Destruction runs the other way, so
// the folder goes after the objects that use it. The two lambdas read alertes and maintenant
// through this at the time of each call.
class ProfileManagerTest : public ::testing::Test {
protected:
    // PreferencesInit returns an empty text on success, and the tests then rely on store.dossiers.
    // "profil_defaut" names Films before such a profile exists, so the tests pass the profile's
    // name to each read.
    void SetUp() override {
        ASSERT_EQ(PrefsInit::PreferencesInit(
                      store, {tmp.filePath("app"), tmp.filePath("data"), tmp.filePath("cfg")}),
                  QString());
        store.SetGlobalValue(QStringLiteral("profil_defaut"), QStringLiteral("Films"));
    }
    QVariant valeur(const char* cle, const QString& profil) const {
        return store.GetProfilValue(QLatin1String(cle), profil);
    }
    QString texte(const char* cle, const QString& profil) const { return valeur(cle, profil).toString(); }
    // Files in the databases folder; their number tells whether a call made a database there.
    QStringList fichiersInternes() const { return QDir(store.dossiers.database).entryList(QDir::Files); }

    QTemporaryDir tmp;
    PreferencesStore store;
    FakeProfileDatabases bases{tmp.filePath("data/Marovinta/Marovinta_databases")};
    QStringList alertes;
    // 14:05:09 on 31 January 2024, which appears in file names as 20240131140509.
    QDateTime maintenant = QDateTime(QDate(2024, 1, 31), QTime(14, 5, 9));
    ProfileManager profils{store, bases, [this](const QString& m) { alertes << m; },
                           [this] { return maintenant; }};
};

} // namespace

TEST_F(ProfileManagerTest, InternalProfileGetsEveryDefaultAndItsOwnFile) {
    ASSERT_EQ(profils.PreferencesCreateProfil(QStringLiteral("Default"), QStringLiteral("LocalSQL")),
              ProfileManager::Creation::Created);
    const QString p = QStringLiteral("Default");
    // Counts the whole set of defaults, so a default added or dropped shows up here even if no
    // line below reads it.
    EXPECT_EQ(store.Profil(p)->size(), 50);
    EXPECT_EQ(texte("database/emplacement", p), QStringLiteral("Interne"));
    const QFileInfo fichier(texte("database/filename", p));
    EXPECT_EQ(fichier.path(), store.dossiers.database);
    // Sixteen digits, two more than the first file made in a chosen folder, whose name has just
    // the fourteen of the date and time.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^marovinta_db_\\d{14}\\d{2}\\.data$"))
                    .match(fichier.fileName())
                    .hasMatch())
        << fichier.fileName().toStdString();
    EXPECT_TRUE(fichier.exists());
    EXPECT_EQ(texte("database/type", p), QStringLiteral("LocalSQL"));
    EXPECT_EQ(texte("database/lastbackup", p), QStringLiteral("0000-00-00 00:00:00"));
    EXPECT_EQ(valeur("preferences_generales/note", p), QVariant(qint64(10)));
    EXPECT_EQ(valeur("preferences_generales/confirmer_suppression", p), QVariant(true));
    EXPECT_EQ(texte("preferences_generales/monnaie", p), QStringLiteral("€"));
    // This default depends on the language: #TMDB_EN here, #DVDFR once French is forced.
    EXPECT_EQ(texte("preferences_generales/site_recherche_v2", p), QStringLiteral("#TMDB_EN"));
    EXPECT_EQ(texte("publication/modele_site", p), QStringLiteral("Default"));
    EXPECT_EQ(texte("publication/liste_defaut", p), QStringLiteral("All my movies"));
    EXPECT_EQ(texte("publication/db_type", p), QStringLiteral("mysql"));
    EXPECT_EQ(valeur("publication/force_chmod", p), QVariant(false));
    // 32 hexadecimal digits and 4 hyphens; with braces the text would be 38 characters long.
    EXPECT_EQ(texte("preferences_generales/uuid", p).size(), 36);
    // The active profile and the files on disk are the callers' business.
    EXPECT_EQ(store.GetGlobalValue(QStringLiteral("profil_defaut")).toString(), QStringLiteral("Films"));
    EXPECT_FALSE(QFileInfo::exists(store.dossiers.preference + QStringLiteral("/Marovinta_Preferences.xml")));
}

TEST_F(ProfileManagerTest, MySqlProfileStillGetsAnInternalFileAndNoConnectionValues) {
    // French stays in force while this object lives, hence for the creation and for the search
    // site read at the end.
    testsupport::ForcedLanguage fr(QStringLiteral("fr"));
    ASSERT_EQ(profils.PreferencesCreateProfil(QStringLiteral("Serveur"), QStringLiteral("MySQL")),
              ProfileManager::Creation::Created);
    const QString p = QStringLiteral("Serveur");
    EXPECT_EQ(texte("database/emplacement", p), QStringLiteral("Interne"));
    EXPECT_TRUE(QFileInfo::exists(texte("database/filename", p)));
    // isValid() tells a value never set from an empty text: creation leaves the connection keys
    // out of the profile.
    for (const char* cle : {"database/host", "database/port", "database/base", "database/user",
                            "database/password", "database/prefix"})
        EXPECT_FALSE(valeur(cle, p).isValid()) << cle;
    EXPECT_EQ(texte("preferences_generales/site_recherche_v2", p), QStringLiteral("#DVDFR"));
}

TEST_F(ProfileManagerTest, ProfileInAChosenFolderAndTwoInTheSameSecond) {
    const QString dossier = tmp.filePath("mes_bases");
    QDir().mkpath(dossier);
    // A folder passed as third argument makes the profile "Externe" and puts the file directly in
    // it, where the profile above without one was "Interne".
    ASSERT_EQ(profils.PreferencesCreateProfil(QStringLiteral("A"), QStringLiteral("LocalSQL"), dossier),
              ProfileManager::Creation::Created);
    EXPECT_EQ(texte("database/emplacement", QStringLiteral("A")), QStringLiteral("Externe"));
    EXPECT_EQ(texte("database/filename", QStringLiteral("A")),
              dossier + QStringLiteral("/marovinta_db_20240131140509.data"));
    // Adds a mark after what the fake wrote. If a later creation took the same path, the mark
    // would be lost and the comparison of contents below would fail.
    QFile f(dossier + QStringLiteral("/marovinta_db_20240131140509.data"));
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write(" with films");
    f.close();

    // Same second: a name of its own, the first file untouched.
    ASSERT_EQ(profils.PreferencesCreateProfil(QStringLiteral("B"), QStringLiteral("LocalSQL"), dossier),
              ProfileManager::Creation::Created);
    // The clock has not moved, so marovinta_db_20240131140509 is taken and two digits are added:
    // 20240131140509 followed by 01.
    EXPECT_EQ(texte("database/filename", QStringLiteral("B")),
              dossier + QStringLiteral("/marovinta_db_2024013114050901.data"));
    EXPECT_EQ(prefstest::lire(dossier + QStringLiteral("/marovinta_db_20240131140509.data")),
              QByteArray("SQLite format 3 with films"));
    // A link to nowhere at the next name is a name taken: the database is not made where it points.
    const QString dehors = tmp.filePath("dehors.data");
    // The target does not exist, and QFileInfo::exists() answers false for such a link, so that
    // test alone would find 02 free. SQLite or a plain open would then follow the link and create
    // dehors.data. The name expected below is therefore 03.
    ASSERT_TRUE(QFile::link(dehors, dossier + QStringLiteral("/marovinta_db_2024013114050902.data")));
    ASSERT_EQ(profils.PreferencesCreateProfil(QStringLiteral("E"), QStringLiteral("LocalSQL"), dossier),
              ProfileManager::Creation::Created);
    EXPECT_EQ(texte("database/filename", QStringLiteral("E")),
              dossier + QStringLiteral("/marovinta_db_2024013114050903.data"));
    EXPECT_FALSE(QFileInfo::exists(dehors));

    // Two internal profiles made one after the other never share a file, nor an identifier.
    ASSERT_EQ(profils.PreferencesCreateProfil(QStringLiteral("C"), QStringLiteral("LocalSQL")),
              ProfileManager::Creation::Created);
    ASSERT_EQ(profils.PreferencesCreateProfil(QStringLiteral("D"), QStringLiteral("LocalSQL")),
              ProfileManager::Creation::Created);
    EXPECT_NE(texte("database/filename", QStringLiteral("C")),
              texte("database/filename", QStringLiteral("D")));
    EXPECT_NE(texte("preferences_generales/uuid", QStringLiteral("C")),
              texte("preferences_generales/uuid", QStringLiteral("D")));
    // C and D alone: the files of A, B and E went to the chosen folder.
    EXPECT_EQ(fichiersInternes().size(), 2);
}

TEST_F(ProfileManagerTest, ExistingNameChangesNothing) {
    ASSERT_EQ(profils.PreferencesCreateProfil(QStringLiteral("Films"), QStringLiteral("LocalSQL")),
              ProfileManager::Creation::Created);
    // Changes a value from its default so that a creation that wrote over the profile would show.
    store.SetProfilValue(QStringLiteral("preferences_generales/zone"), QStringLiteral("2"),
                         QStringLiteral("Films"));
    // The fake counts its calls. The same count afterwards shows that the name is checked,
    // whatever its letter case, before a database is asked for.
    const int appels = bases.appels;
    EXPECT_EQ(profils.PreferencesCreateProfil(QStringLiteral("FILMS"), QStringLiteral("MySQL")),
              ProfileManager::Creation::NameTaken);
    EXPECT_EQ(bases.appels, appels);
    EXPECT_EQ(fichiersInternes().size(), 1);
    EXPECT_EQ(texte("preferences_generales/zone", QStringLiteral("Films")), QStringLiteral("2"));
    EXPECT_EQ(texte("database/type", QStringLiteral("Films")), QStringLiteral("LocalSQL"));
}

TEST_F(ProfileManagerTest, ProfileWhoseDatabaseFailsIsNotAdded) {
    // Makes the fake fail, so that the database step is the one that stops the creation.
    bases.echec = true;
    QString erreur;
    EXPECT_EQ(
        profils.PreferencesCreateProfil(QStringLiteral("A"), QStringLiteral("LocalSQL"), QString(), &erreur),
        ProfileManager::Creation::DatabaseFailed);
    // The fake's own error text reaches the caller through the optional last argument; the second
    // creation below does without it.
    EXPECT_EQ(erreur, QStringLiteral("unable to open database file"));
    EXPECT_FALSE(store.ProfilExists(QStringLiteral("A")));
    const QString dossier = tmp.filePath("ext");
    QDir().mkpath(dossier);
    EXPECT_EQ(profils.PreferencesCreateProfil(QStringLiteral("B"), QStringLiteral("LocalSQL"), dossier),
              ProfileManager::Creation::DatabaseFailed);
    EXPECT_FALSE(store.ProfilExists(QStringLiteral("B")));
    // A failed creation leaves no file behind in the user's folder.
    EXPECT_TRUE(QDir(dossier).entryList(QDir::Files).isEmpty());
    // PreferencesCreateProfil reports failure by its result and erreur, and leaves it to the
    // caller to tell the user. PreferencesDuplicateProfil, by contrast, raises the alert itself.
    EXPECT_TRUE(alertes.isEmpty());
}

TEST_F(ProfileManagerTest, DuplicateTakesTheFirstFreeNumber) {
    // Films.2 exists beforehand, which leaves a gap at 1.
    for (const char* nom : {"Films", "Films.2"})
        ASSERT_EQ(profils.PreferencesCreateProfil(QString::fromUtf8(nom), QStringLiteral("MySQL")),
                  ProfileManager::Creation::Created);
    // The first copy fills the gap with Films.1. The second finds 1 and 2 taken and gets Films.3.
    // The number is added to the whole source name, so a copy of Films.1 is Films.1.1, not the
    // next number after Films.
    EXPECT_EQ(profils.PreferencesDuplicateProfil(QStringLiteral("Films")), QStringLiteral("Films.1"));
    EXPECT_EQ(profils.PreferencesDuplicateProfil(QStringLiteral("Films")), QStringLiteral("Films.3"));
    EXPECT_EQ(profils.PreferencesDuplicateProfil(QStringLiteral("Films.1")), QStringLiteral("Films.1.1"));

    // A missing source gives an empty name and one alert, and no profile is added.
    EXPECT_EQ(profils.PreferencesDuplicateProfil(QStringLiteral("Absent")), QString());
    EXPECT_EQ(alertes, QStringList{QStringLiteral("The source profile does not exist.")});
    EXPECT_FALSE(store.ProfilExists(QStringLiteral("Absent.1")));
}

TEST_F(ProfileManagerTest, DuplicateOfAnSqliteProfileGetsAnEmptyInternalFileAndTheSecrets) {
    const QString dossier = tmp.filePath("ext");
    QDir().mkpath(dossier);
    // The source's file is in the databases folder on the first turn and in a chosen folder on the
    // second; the copy's goes to the databases folder both times.
    for (const QString& dans : {QString(), dossier}) {
        SCOPED_TRACE(dans.isEmpty() ? "internal" : "external");
        // Frees the name Films for the second turn, where creation would otherwise answer
        // NameTaken. The files of the first turn stay on disk.
        store.ClearProfils();
        ASSERT_EQ(profils.PreferencesCreateProfil(QStringLiteral("Films"), QStringLiteral("LocalSQL"), dans),
                  ProfileManager::Creation::Created);
        const QString source = texte("database/filename", QStringLiteral("Films"));
        for (const char* secret : {"database/password", "publication/db_password",
                                   "publication/ht_motdepasse", "publication/code_acces"})
            store.SetProfilValue(QLatin1String(secret), QStringLiteral("s3cret"), QStringLiteral("Films"));
        // A real date, so that the reset in the copy can be seen: the new file has not been backed
        // up, whatever the source's date.
        store.SetProfilValue(QStringLiteral("database/lastbackup"), QStringLiteral("2024-01-01 10:00:00"),
                             QStringLiteral("Films"));
        store.SetProfilValue(QStringLiteral("preferences_generales/zone"), QStringLiteral("2"),
                             QStringLiteral("Films"));

        const QString copie = profils.PreferencesDuplicateProfil(QStringLiteral("Films"));
        ASSERT_EQ(copie, QStringLiteral("Films.1"));
        const QString fichier = texte("database/filename", copie);
        EXPECT_NE(fichier, source);
        // Holds for the external source too, and "database/emplacement" has to follow, from
        // "Externe" to "Interne".
        EXPECT_EQ(QFileInfo(fichier).path(), store.dossiers.database);
        EXPECT_TRUE(QFileInfo::exists(fichier));
        EXPECT_TRUE(QFileInfo::exists(source));
        EXPECT_EQ(texte("database/emplacement", copie), QStringLiteral("Interne"));
        EXPECT_EQ(texte("database/lastbackup", copie), QStringLiteral("0000-00-00 00:00:00"));
        EXPECT_EQ(texte("preferences_generales/zone", copie), QStringLiteral("2"));
        // Every other value as the source has it, its identifier included.
        EXPECT_EQ(texte("preferences_generales/uuid", copie),
                  texte("preferences_generales/uuid", QStringLiteral("Films")));
        for (const char* secret : {"database/password", "publication/db_password",
                                   "publication/ht_motdepasse", "publication/code_acces"})
            EXPECT_EQ(texte(secret, copie), QStringLiteral("s3cret")) << secret;
        // Two files, so two databases, although the other settings are the same.
        EXPECT_FALSE(store.CompareDBProfil(QStringLiteral("Films"), copie));
        // The copy shares nothing with its source.
        store.SetProfilValue(QStringLiteral("preferences_generales/zone"), QStringLiteral("5"), copie);
        // The copy now has 5 while the source keeps 2: the values were copied, not shared.
        EXPECT_EQ(texte("preferences_generales/zone", QStringLiteral("Films")), QStringLiteral("2"));
    }
}

TEST_F(ProfileManagerTest, DuplicateOfAMySqlProfileDesignatesTheSameDatabase) {
    ASSERT_EQ(profils.PreferencesCreateProfil(QStringLiteral("Serveur"), QStringLiteral("MySQL")),
              ProfileManager::Creation::Created);
    // Creation left these keys without values, so they are filled in to give the copy a server
    // database to point to.
    for (const auto& [cle, v] : {std::pair{"database/host", "srv"}, std::pair{"database/base", "films"},
                                 std::pair{"database/prefix", "mv_"}, std::pair{"database/user", "moi"},
                                 std::pair{"database/password", "pw"}})
        store.SetProfilValue(QLatin1String(cle), QString::fromUtf8(v), QStringLiteral("Serveur"));
    // Already counts the internal file that creation gives even a MySQL profile. The same number
    // after the copy shows that no SQLite file was made for it.
    const int avant = fichiersInternes().size();
    const QString copie = profils.PreferencesDuplicateProfil(QStringLiteral("Serveur"));
    EXPECT_EQ(fichiersInternes().size(), avant);
    EXPECT_EQ(texte("database/user", copie), QStringLiteral("moi"));
    EXPECT_EQ(texte("database/password", copie), QStringLiteral("pw"));
    // Same type, host, base and prefix, hence one database under two profile names.
    EXPECT_TRUE(store.CompareDBProfil(QStringLiteral("Serveur"), copie));
}

TEST_F(ProfileManagerTest, DuplicateWhoseDatabaseFailsIsNotAdded) {
    ASSERT_EQ(profils.PreferencesCreateProfil(QStringLiteral("Films"), QStringLiteral("LocalSQL")),
              ProfileManager::Creation::Created);
    // Set after Films is created, so that only the copy's database fails.
    bases.echec = true;
    EXPECT_EQ(profils.PreferencesDuplicateProfil(QStringLiteral("Films")), QString());
    // The alert joins the error code and the database's text, while the caller just gets an empty
    // name.
    EXPECT_EQ(alertes, QStringList{QStringLiteral("ERREUR 14 unable to open database file")});
    EXPECT_EQ(store.GetProfilList(), QStringList{QStringLiteral("Films")});
}

TEST_F(ProfileManagerTest, DeleteRemovesTheEntryOnly) {
    ASSERT_EQ(profils.PreferencesCreateProfil(QStringLiteral("Films"), QStringLiteral("LocalSQL")),
              ProfileManager::Creation::Created);
    const QString fichier = texte("database/filename", QStringLiteral("Films"));
    profils.PreferencesDeleteProfil(QStringLiteral("films"));
    // Deleting a profile that is already gone does nothing, so the call can be repeated.
    profils.PreferencesDeleteProfil(QStringLiteral("films"));
    EXPECT_FALSE(store.ProfilExists(QStringLiteral("Films")));
    // "profil_defaut" is left naming the deleted profile; choosing another is up to the caller.
    EXPECT_EQ(store.GetGlobalValue(QStringLiteral("profil_defaut")).toString(), QStringLiteral("Films"));
    EXPECT_TRUE(QFileInfo::exists(fichier));
}

// Two profiles on one internal file (a duplicate of a MySQL profile keeps the SQLite path it stored):
// deleting one leaves the file to the other, whatever the other's type.
TEST_F(ProfileManagerTest, AnInternalFileThatAnotherProfileNamesIsKept) {
    ASSERT_EQ(profils.PreferencesCreateProfil(QStringLiteral("Films"), QStringLiteral("LocalSQL")),
              ProfileManager::Creation::Created);
    const QString fichier = texte("database/filename", QStringLiteral("Films"));
    // Switching to MySQL before the copy is what makes the duplicate keep the stored path: an
    // SQLite profile would have been given a new file. The copy is then turned back to SQLite, so
    // that two profiles name one internal file.
    store.SetProfilValue(QStringLiteral("database/type"), QStringLiteral("MySQL"), QStringLiteral("Films"));
    const QString copie = profils.PreferencesDuplicateProfil(QStringLiteral("Films"));
    ASSERT_FALSE(copie.isEmpty());
    store.SetProfilValue(QStringLiteral("database/type"), QStringLiteral("LocalSQL"), copie);
    store.SetProfilValue(QStringLiteral("database/emplacement"), QStringLiteral("Interne"), copie);
    ASSERT_EQ(texte("database/filename", copie), fichier);
    QStringList corbeille;
    // Stands in for the move to the trash: it notes each path it is given, then removes the file
    // and returns whether that worked.
    const auto versCorbeille = [&corbeille](const QString& chemin) {
        corbeille << chemin;
        return QFile::remove(chemin);
    };
    // The other profile's claim on the file must count for both types: as MySQL it does not use
    // the file now, but it would again if switched back to SQLite.
    for (const QString& type : {QStringLiteral("MySQL"), QStringLiteral("LocalSQL")}) {
        store.SetProfilValue(QStringLiteral("database/type"), type, QStringLiteral("Films"));
        // An empty path means that there is no file this profile may remove, and
        // DeleteInternalDatabase refuses in the same case.
        EXPECT_EQ(profils.InternalDatabaseFile(copie), QString()) << type.toStdString();
        EXPECT_FALSE(profils.DeleteInternalDatabase(copie, versCorbeille));
        EXPECT_TRUE(QFileInfo::exists(fichier));
    }
    // The refusal comes before the trash function is called, not after a removal that failed.
    EXPECT_TRUE(corbeille.isEmpty());
    // Once the other profile is gone, the file is the last one's to remove.
    profils.PreferencesDeleteProfil(QStringLiteral("Films"));
    // The same call on the same profile now succeeds; the one thing that changed is that Films no
    // longer names the file.
    EXPECT_TRUE(profils.DeleteInternalDatabase(copie, versCorbeille));
    EXPECT_FALSE(QFileInfo::exists(fichier));
}

TEST_F(ProfileManagerTest, InternalDatabaseIsRemovedOnlyFromTheDatabasesFolder) {
    ASSERT_EQ(profils.PreferencesCreateProfil(QStringLiteral("Films"), QStringLiteral("LocalSQL")),
              ProfileManager::Creation::Created);
    QStringList corbeille;
    // Counts as well as removes: the list must still hold a single path at the end, which shows
    // that no refused case got as far as this function.
    const auto versCorbeille = [&corbeille](const QString& chemin) {
        corbeille << chemin;
        return QFile::remove(chemin);
    };
    const QString fichier = texte("database/filename", QStringLiteral("Films"));
    EXPECT_TRUE(profils.DeleteInternalDatabase(QStringLiteral("Films"), versCorbeille));
    // The trash function receives the path exactly as the profile stores it.
    EXPECT_EQ(corbeille, QStringList{fichier});
    EXPECT_FALSE(QFileInfo::exists(fichier));

    // A file outside the folder, named directly or through "..", or reached by a link: left alone.
    const QString dehors = tmp.filePath("dehors.data");
    // Opening for writing creates the empty file, and the temporary QFile closes it at the end of
    // the statement.
    QFile(dehors).open(QIODevice::WriteOnly);
    QFile::link(dehors, store.dossiers.database + QStringLiteral("/lien.data"));
    // The second path starts with the databases folder, but its three ".." climb from
    // data/Marovinta/Marovinta_databases to the temporary folder. The third is a name inside the
    // folder that links to a file outside. A comparison of the text of the path alone would accept
    // both.
    for (const QString& chemin :
         QStringList{dehors, store.dossiers.database + QStringLiteral("/../../../dehors.data"),
                     store.dossiers.database + QStringLiteral("/lien.data")}) {
        SCOPED_TRACE(chemin.toStdString());
        // Films is still an internal SQLite profile, so the place of the file is the only ground
        // for refusing.
        store.SetProfilValue(QStringLiteral("database/filename"), chemin, QStringLiteral("Films"));
        EXPECT_FALSE(profils.DeleteInternalDatabase(QStringLiteral("Films"), versCorbeille));
        EXPECT_TRUE(QFileInfo::exists(dehors));
    }
    // An external profile's file is never removed.
    const QString dossier = tmp.filePath("ext");
    QDir().mkpath(dossier);
    ASSERT_EQ(profils.PreferencesCreateProfil(QStringLiteral("Ext"), QStringLiteral("LocalSQL"), dossier),
              ProfileManager::Creation::Created);
    // Ext's file lies in the folder its user chose, and the profile is marked "Externe".
    EXPECT_FALSE(profils.DeleteInternalDatabase(QStringLiteral("Ext"), versCorbeille));
    EXPECT_EQ(QDir(dossier).entryList(QDir::Files).size(), 1);
    // Just the first removal, that of the file made for Films.
    EXPECT_EQ(corbeille.size(), 1);
}
