/*
 * Checks that a save which cannot reach the disk leaves the earlier files as they were, and that
 * an empty preferences file never becomes a backup. The first test saves both settings files while
 * there is room, notes their bytes and the folder listing, then fills the disk, changes a value in
 * each store and saves again. The snapshot has to come before the filling, as it is what the
 * second pair of saves is compared with. The second test needs only an ordinary temporary folder.
 */
#include "support/DisquePlein.h"
#include "FakeProfileDatabases.h"
#include "PrefsTestSupport.h"
#include "prefs/ListSettingsFile.h"
#include "prefs/PreferencesFile.h"
#include "prefs/PreferencesInit.h"
#include "prefs/ProfileManager.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace prefstest;

namespace {

// The entry "remplissage" is dropped so that its presence cannot make two listings differ. QDir
// sorts by name by default, so listings of the same files compare equal as lists.
QStringList fichiers(const QString& dossier) {
    QStringList noms = QDir(dossier).entryList(QDir::Files);
    noms.removeAll(QStringLiteral("remplissage"));
    return noms;
}

} // namespace

// A full disk: the preferences and the list settings keep their old bytes, no copy is made, and
// the user is told which file could not be written and why.
TEST(DisquePlein, PreferencesAndListSettingsKeepTheirOldBytes) {
    MRT_REQUIRE_DISQUE_PLEIN(disque);
    QTemporaryDir tmp;
    PreferencesStore store;
    ASSERT_EQ(
        PrefsInit::PreferencesInit(store, {tmp.filePath("app"), tmp.filePath("data"), tmp.filePath("cfg")}),
        QString());
    // Only the preference folder moves to the limited disk; the database folder stays under tmp.
    store.dossiers.preference = disque.Dossier();
    MemoryCredentialStore secrets;
    Rapports rapports;
    PreferencesFile prefs{store, secrets, rapports.fonction(), QStringLiteral("3.11.1")};
    FakeProfileDatabases bases{tmp.filePath("data/Marovinta/Marovinta_databases")};
    ProfileManager profils{store, bases, [](const QString&) {}};
    ASSERT_EQ(profils.PreferencesCreateProfil(QStringLiteral("Films"), QStringLiteral("LocalSQL")),
              ProfileManager::Creation::Created);
    store.SetGlobalValue(QStringLiteral("profil_defaut"), QStringLiteral("Films"));
    ASSERT_TRUE(prefs.PreferencesWrite());

    ListSettingsStore reglages;
    reglages.PrefsListeInit();
    ListSettingsFile liste{reglages, disque.Dossier(), rapports.fonction(), QStringLiteral("3.11.1")};
    ASSERT_TRUE(liste.PrefsListeWrite());

    const QString cheminPrefs = prefs.Chemin();
    const QString cheminListe = disque.Dossier() + QStringLiteral("/Marovinta_ModeListe.xml");
    const QByteArray prefsAvant = lire(cheminPrefs);
    const QByteArray listeAvant = lire(cheminListe);
    // Two empty contents would also compare equal, so the byte comparison further down proves
    // something only if both files start with content.
    ASSERT_FALSE(prefsAvant.isEmpty());
    ASSERT_FALSE(listeAvant.isEmpty());
    const QStringList avant = fichiers(disque.Dossier());
    ASSERT_TRUE(rapports.appels.isEmpty());

    disque.Remplir();
    // Each store gets a new value before its second save, so a write that did get through would
    // show as changed bytes.
    store.SetProfilValue(QStringLiteral("preferences_generales/support"), QStringLiteral("Blu-ray"),
                         QStringLiteral("Films"));
    EXPECT_FALSE(prefs.PreferencesWrite());
    reglages.prefsDefaultSetting = QStringLiteral("Autre");
    EXPECT_FALSE(liste.PrefsListeWrite());

    EXPECT_EQ(lire(cheminPrefs), prefsAvant);
    EXPECT_EQ(lire(cheminListe), listeAvant);
    EXPECT_EQ(fichiers(disque.Dossier()), avant); // no ".bak", no temporary file left
    // A fatal check, because the next lines index entries 0 and 1. Their order follows the two
    // failed saves: preferences first, then the list.
    ASSERT_EQ(rapports.appels.size(), 2);
    const QString prefsNatif = QDir::toNativeSeparators(cheminPrefs);
    // The match stops after the path and ": ", so the wording of the reason that follows is left
    // open.
    EXPECT_TRUE(
        rapports.appels[0].contains(QStringLiteral("|Error writing file|Unable to save preferences.\n") +
                                    prefsNatif + QStringLiteral(": ")))
        << rapports.appels[0].toStdString();
    EXPECT_TRUE(rapports.appels[1].contains(
        QStringLiteral("|Error writing file|Unable to save preferences of the list.\n") +
        QDir::toNativeSeparators(cheminListe) + QStringLiteral(": ")))
        << rapports.appels[1].toStdString();

    // The next start reads the profile the failed write did not lose.
    EXPECT_TRUE(prefs.PreferencesRead());
    EXPECT_TRUE(store.ProfilExists(QStringLiteral("Films")));
}

// A preferences file that an earlier fault left empty is not copied beside the good copies.
TEST(DisquePlein, AnEmptyFileIsNotKeptAsACopy) {
    QTemporaryDir tmp;
    PreferencesStore store;
    ASSERT_EQ(
        PrefsInit::PreferencesInit(store, {tmp.filePath("app"), tmp.filePath("data"), tmp.filePath("cfg")}),
        QString());
    MemoryCredentialStore secrets;
    Rapports rapports;
    PreferencesFile prefs{store, secrets, rapports.fonction(), QStringLiteral("3.11.1")};
    // The main file exists with zero bytes beside a ".bak" that has content. A save that copied it
    // blindly would either replace that content or add a ".1.bak"; the checks at the end cover
    // both.
    ASSERT_TRUE(ecrire(prefs.Chemin(), QByteArray()));
    ASSERT_TRUE(ecrire(prefs.Chemin() + QStringLiteral(".bak"), "<marovinta>ancien</marovinta>"));
    EXPECT_FALSE(prefs.PreferencesRead());
    store.SetGlobalValue(QStringLiteral("profil_defaut"), QString());
    ASSERT_TRUE(prefs.PreferencesWrite());
    EXPECT_EQ(lire(prefs.Chemin() + QStringLiteral(".bak")), "<marovinta>ancien</marovinta>");
    EXPECT_FALSE(QFileInfo::exists(prefs.Chemin() + QStringLiteral(".1.bak")));
    EXPECT_TRUE(rapports.appels.isEmpty());
}
