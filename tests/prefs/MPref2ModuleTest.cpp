/*
 * Runs the MPref2 and MPrefsListe functions through a whole session on a temporary folder: install
 * the services, initialise, find no file, create a profile, write, duplicate, read again, then do
 * the same for the list settings. The functions work on state shared by the module, so the order
 * matters: InstallServices comes first, then PreferencesInit, and each step builds on what the
 * previous one left in memory or on disk. Reports and alerts are collected throughout and must
 * stay empty to the end.
 */
#include "prefs/MPref2.h"

#include "FakeProfileDatabases.h"
#include "PrefsTestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// The module as the windows use it: one store, its files in the installed folders.
TEST(MPref2ModuleTest, StartUpCreateWriteAndReadBack) {
    QTemporaryDir tmp;
    // InstallServices receives the addresses of secrets and bases and a lambda that refers to
    // alertes, so these locals must outlive the MPref2 calls below.
    MemoryCredentialStore secrets;
    FakeProfileDatabases bases(tmp.filePath("data/Marovinta/Marovinta_databases"));
    prefstest::Rapports rapports;
    QStringList alertes;
    MPref2::InstallServices({&secrets,
                             &bases,
                             rapports.fonction(),
                             [&](const QString& m) { alertes << m; },
                             {tmp.filePath("app"), tmp.filePath("data"), tmp.filePath("cfg")},
                             {}});

    ASSERT_EQ(MPref2::PreferencesInit(), QString());
    EXPECT_TRUE(MPref2::PreferencesIsPrefsFileOK());
    EXPECT_FALSE(MPref2::PreferencesIsLocalMode());
    EXPECT_EQ(MPref2::PreferencesGetDatabaseFolder(), tmp.filePath("data/Marovinta/Marovinta_databases"));
    EXPECT_EQ(MPref2::PreferencesGetTemporaryFolder(), tmp.filePath("data/Marovinta/temp"));
    // No file exists yet, so the read fails and PreferencesIsPrefsFileOK goes from true to false.
    // This is the normal first start, hence no report.
    EXPECT_FALSE(MPref2::PreferencesRead());
    EXPECT_FALSE(MPref2::PreferencesIsPrefsFileOK());

    // What the first-run set-up does.
    ASSERT_EQ(MPref2::PreferencesCreateProfil(QStringLiteral("Default"), QStringLiteral("LocalSQL")),
              ProfileManager::Creation::Created);
    MPref2::PreferencesSetGlobalValue(QStringLiteral("profil_defaut"), QStringLiteral("Default"));
    MPref2::PreferencesSetProfilValue(QStringLiteral("preferences_generales/zone"), QStringLiteral("2"));
    ASSERT_TRUE(MPref2::PreferencesWrite());
    EXPECT_EQ(MPref2::PreferencesDuplicateProfil(QStringLiteral("Default")), QStringLiteral("Default.1"));
    EXPECT_FALSE(MPref2::PreferencesCompareDBProfil(QStringLiteral("Default"), QStringLiteral("Default.1")));
    // Cancel: read again, the duplicate is gone.
    ASSERT_TRUE(MPref2::PreferencesRead());
    // The duplicate was made after the last write, so it lived in memory alone and the read drops
    // it; the zone value, written before, comes back.
    EXPECT_EQ(MPref2::PreferencesGetProfilList(), QStringList{QStringLiteral("Default")});
    EXPECT_EQ(MPref2::PreferencesGetProfilValue(QStringLiteral("preferences_generales/zone")).toString(),
              QStringLiteral("2"));
    EXPECT_EQ(MPref2::PreferencesGetDBEncoding(), QStringConverter::Utf8);
    EXPECT_EQ(MPref2::PreferencesGetTable(QStringLiteral("films")), QStringLiteral("films"));

    MPrefsListe::PrefsListeInit();
    EXPECT_FALSE(MPrefsListe::PrefsListeRead());
    MPrefsListe::PrefsListeCreateSetting(MPrefsListe::kNomDefaut());
    MPrefsListe::PrefsListeSetDefautSettingName(MPrefsListe::kNomDefaut());
    ASSERT_TRUE(MPrefsListe::PrefsListeWrite());
    EXPECT_TRUE(prefstest::xmllintAccepte(tmp.filePath("data/Marovinta/Marovinta_ModeListe.xml")));
    EXPECT_TRUE(prefstest::xmllintAccepte(tmp.filePath("data/Marovinta/Marovinta_Preferences.xml")));
    EXPECT_TRUE(MPrefsListe::PrefsListeRead());
    EXPECT_EQ(MPrefsListe::PrefsListeGetSettingValue(QStringLiteral("orientation")).toString(),
              QStringLiteral("Vertical"));
    EXPECT_TRUE(rapports.appels.isEmpty());
    EXPECT_TRUE(alertes.isEmpty());
}
