/*
 * Runs PrefsInit::PreferencesInit on throwaway folder trees and checks three results together: the
 * folders and files on disk, the paths and flags put in the PreferencesStore, and the returned
 * QString, which is empty on success and holds the stop message on failure. A test first lays out
 * a starting state (an empty home, a marker file, an older folder, an obstacle), then makes the
 * call, in some cases twice to stand for two starts. The fixture supplies a temporary root and a
 * fresh store; tests that loop over cases build their own pair when one round would spoil the
 * next. The copying tests put the data folder on a second file system, and the last test goes on
 * to read a preferences file with the store that the start filled.
 */
#include "prefs/PreferencesInit.h"

#include "core/EcritureAtomique.h"
#include "prefs/CredentialStore.h"
#include "prefs/MPref2Textes.h"
#include "prefs/PreferencesFile.h"
#include "support/DisquePlein.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The companion's start page, 29 lines separated by CR, no line end after the last.
const QByteArray kPage =
    "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
    "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\r"
    "<html xmlns=\"http://www.w3.org/1999/xhtml\">\r<head>\r"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\" />\r"
    "<title>MAROVINTA Server</title>\r<style type=\"text/css\">\r<!--\r.centrer {\r\ttext-align: center;\r}\r"
    "body,td,th {\r\tfont-family: Verdana, Geneva, sans-serif;\r\tfont-size: 36px;\r}\r.centrer p {\r"
    "\tcolor: #363;\r}\r-->\r</style>\r</head>\r\r<body class=\"centrer\">\r<p>&nbsp;</p>\r"
    "<p><img src=\"logo.png\" alt=\"LOGO\" width=\"470\" height=\"150\" class=\"centrer\" />\r</p>\r"
    "<p>&nbsp;</p>\r<p>MAROVINTA Server</p>\r</body>\r</html>";

// Paths relative to the preferences root, whichever mode chose that root. They describe a tree
// built from nothing: a scripts folder taken over under its new name does not get its Actifs
// subfolder.
const char* const kSousDossiers[] = {"temp",
                                     "cache",
                                     "cache/mobile",
                                     "Marovinta_scripts",
                                     "Marovinta_scripts/Actifs",
                                     "Marovinta_scripts/Inactifs",
                                     "Marovinta_jaquettes",
                                     "Marovinta_themes",
                                     "Marovinta_recherches",
                                     "Marovinta_databases"};

// A file that cannot be opened gives "<missing>" and not an empty array, so a missing file never
// compares equal to an empty one and the failure output tells them apart.
QByteArray lire(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Makes the parent folders first, since QFile creates only the file itself, and replaces what an
// existing file held. The ASSERT needs a void function and returns from this helper only: the
// calling test is marked as failed but runs on. The default content serves where only the file's
// presence matters.
void ecrire(const QString& chemin, const QByteArray& contenu = "x") {
    QDir().mkpath(QFileInfo(chemin).path());
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenu);
}

// Google Test builds a new fixture object for each test, so no folder or store setting passes from
// one test to another.
class PreferencesInitTest : public ::testing::Test {
protected:
    // The order is program folder, data folder, system preferences folder. None of them exists
    // yet, so the call under test has to make the missing parents too. The last two are the XDG
    // defaults for a HOME of tmp/home, which lets pref() serve both these locations and those from
    // Platform().
    PrefsLocations emplacements() const {
        return {tmp.filePath("app"), tmp.filePath("home/.local/share"), tmp.filePath("home/.config")};
    }
    // Root of the tree in per-user mode. The portable test uses it the other way round, to check
    // that nothing was made there.
    QString pref() const { return tmp.filePath("home/.local/share/Marovinta"); }

    QTemporaryDir tmp;
    PreferencesStore store;
};

} // namespace

TEST_F(PreferencesInitTest, FirstStartWithEmptyHomeBuildsTheTree) {
    // An empty XDG variable counts as unset, so Platform() has to fall back on .local/share and
    // .config under this HOME. Without the redirection the test would work in the real home
    // folder.
    const testsupport::Env home("HOME", tmp.filePath("home").toLocal8Bit());
    const testsupport::Env data("XDG_DATA_HOME", QByteArray());
    const testsupport::Env config("XDG_CONFIG_HOME", QByteArray());
    // Starts as true so that the false expected below can only come from the call and not from the
    // store's initial value.
    store.preferencesIncorrectes = true;

    EXPECT_EQ(PrefsInit::PreferencesInit(store, PrefsLocations::Platform()), QString());

    for (const char* sous : kSousDossiers)
        EXPECT_TRUE(QFileInfo(pref() + u'/' + QLatin1String(sous)).isDir()) << sous;
    EXPECT_EQ(lire(pref() + QStringLiteral("/cache/mobile/index.html")), kPage);
    // Checks the constant itself: the comparison above would still pass if the same slip were made
    // in the program's page and in this copy.
    EXPECT_EQ(kPage.size(), 638);
    // The image is null when the file is absent and also when it cannot be decoded, so this covers
    // more than the file's presence.
    const QImage logo(pref() + QStringLiteral("/cache/mobile/logo.png"), "PNG");
    EXPECT_FALSE(logo.isNull());

    EXPECT_EQ(store.dossiers.preference, pref());
    EXPECT_EQ(store.dossiers.database, pref() + QStringLiteral("/Marovinta_databases"));
    EXPECT_EQ(store.dossiers.mobile, pref() + QStringLiteral("/cache/mobile"));
    EXPECT_FALSE(store.modeLocal);
    EXPECT_FALSE(store.preferencesIncorrectes);
    EXPECT_TRUE(store.GetProfilList().isEmpty());

    // The 26 global defaults and the seven web settings (empty: the built-in behaviour), and no
    // "profil_defaut".
    EXPECT_EQ(store.Globals().size(), 26 + 7);
    // A key that is not stored reads back as an invalid QVariant, as the next check expects for
    // "profil_defaut". An empty string therefore shows that the setting is present but blank.
    EXPECT_EQ(store.GetGlobalValue(QStringLiteral("internet/adresse_tmdb_api")), QVariant(QString()));
    EXPECT_FALSE(store.GetGlobalValue(QStringLiteral("profil_defaut")).isValid());
    EXPECT_EQ(store.GetGlobalValue(QStringLiteral("temporisation_traitement")), QVariant(qint64(30)));
    EXPECT_EQ(store.GetGlobalValue(QStringLiteral("sauvegarde_frequence")), QVariant(qint64(7)));
    EXPECT_EQ(store.GetGlobalValue(QStringLiteral("mode_lancement")), QVariant(QStringLiteral("Liste")));
    EXPECT_EQ(store.GetGlobalValue(QStringLiteral("langue_app")), QVariant(QStringLiteral("fr")));
    // This value works only as text: month 0 and day 0 do not exist, so a date parser would reject
    // it.
    EXPECT_EQ(store.GetGlobalValue(QStringLiteral("derniere_sauvegarde")),
              QVariant(QStringLiteral("0000-00-00 00:00:00")));
    EXPECT_EQ(store.GetGlobalValue(QStringLiteral("licence_dvdfr_ok")), QVariant(false));
    EXPECT_EQ(store.GetGlobalValue(QStringLiteral("scripts_internet/TMDB_ZH")), QVariant(true));
}

// XDG variables that give relative paths are ignored, as the XDG rules ask: started from any folder, the
// program keeps its preferences in the home folder, and makes nothing in the folder it was started from.
TEST_F(PreferencesInitTest, RelativeXdgFoldersAreIgnoredForTheHomeOnes) {
    const testsupport::Env home("HOME", tmp.filePath("home").toLocal8Bit());
    const testsupport::Env data("XDG_DATA_HOME", "donnees");
    const testsupport::Env config("XDG_CONFIG_HOME", "reglages");
    // An empty folder to start from: a tree built on the relative "donnees" or "reglages" would
    // land here and show up in the listing at the end.
    ASSERT_TRUE(QDir().mkpath(tmp.filePath("ailleurs")));
    // The current folder belongs to the whole process. It is put back before the checks, with no
    // ASSERT in between, because an early return would leave later tests in a folder that is
    // deleted with tmp.
    const QString avant = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(tmp.filePath("ailleurs")));
    const PrefsLocations e = PrefsLocations::Platform();
    store.preferencesIncorrectes = true;
    const QString erreur = PrefsInit::PreferencesInit(store, e);
    QDir::setCurrent(avant);

    EXPECT_EQ(e.dataFolder, tmp.filePath("home/.local/share"));
    EXPECT_EQ(e.systemPrefsFolder, tmp.filePath("home/.config"));
    EXPECT_EQ(erreur, QString());
    EXPECT_EQ(store.dossiers.preference, pref());
    EXPECT_EQ(QDir(tmp.filePath("ailleurs")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList());
}

// The companion's page as a named pipe (read, it would hold the start for ever) or as a link to a file
// elsewhere: the start puts the page in their place and leaves what the link pointed to as it was.
TEST_F(PreferencesInitTest, APipeOrALinkInPlaceOfTheCompanionsPageIsReplaced) {
    // The first start puts a regular page in place, so the removal at the top of the loop has
    // something to remove. In the second round it removes the page that replaced the pipe.
    ASSERT_EQ(PrefsInit::PreferencesInit(store, emplacements()), QString());
    const QString page = pref() + QStringLiteral("/cache/mobile/index.html");
    const QString ailleurs = tmp.filePath(QStringLiteral("notes.txt"));
    ecrire(ailleurs, "mes notes");
    for (const bool tube : {true, false}) {
        SCOPED_TRACE(tube ? "pipe" : "link");
        ASSERT_TRUE(QFile::remove(page));
        if (tube)
            ASSERT_EQ(::mkfifo(QFile::encodeName(page).constData(), 0600), 0);
        else
            ASSERT_TRUE(QFile::link(ailleurs, page));
        ASSERT_EQ(PrefsInit::PreferencesInit(store, emplacements()), QString());
        // isFile() follows links, so a link to notes.txt would pass it alone; the isSymLink() test
        // is what proves the link was replaced.
        EXPECT_TRUE(QFileInfo(page).isFile() && !QFileInfo(page).isSymLink());
        EXPECT_EQ(lire(page), kPage);
        // Writing through the link would have put the page's text into this file.
        EXPECT_EQ(lire(ailleurs), "mes notes");
    }
}

TEST_F(PreferencesInitTest, NextStartEmptiesTempAndRewritesTheCompanionFiles) {
    ASSERT_EQ(PrefsInit::PreferencesInit(store, emplacements()), QString());
    ecrire(pref() + QStringLiteral("/temp/a.html"));
    // A dot file, which is why the listing below asks for QDir::Hidden: without that flag it could
    // survive unnoticed.
    ecrire(pref() + QStringLiteral("/temp/.cache"));
    ecrire(pref() + QStringLiteral("/temp/sous/garde.txt"));
    // The files in cache/mobile belong to the program: an edited page is overwritten and a deleted
    // logo comes back. The database file written below stands for user data, which must outlive
    // the same start.
    ecrire(pref() + QStringLiteral("/cache/mobile/index.html"), "edited");
    QFile::remove(pref() + QStringLiteral("/cache/mobile/logo.png"));
    ecrire(pref() + QStringLiteral("/Marovinta_databases/base.data"));

    ASSERT_EQ(PrefsInit::PreferencesInit(store, emplacements()), QString());
    // Counts files directly in temp. The subfolder "sous" is not a file, so the count is 0
    // although the folder and its content remain.
    EXPECT_EQ(QDir(pref() + QStringLiteral("/temp")).entryList(QDir::Files | QDir::Hidden).size(), 0);
    EXPECT_TRUE(QFileInfo::exists(pref() + QStringLiteral("/temp/sous/garde.txt")));
    EXPECT_EQ(lire(pref() + QStringLiteral("/cache/mobile/index.html")), kPage);
    EXPECT_TRUE(QFileInfo::exists(pref() + QStringLiteral("/cache/mobile/logo.png")));
    EXPECT_TRUE(QFileInfo::exists(pref() + QStringLiteral("/Marovinta_databases/base.data")));
}

TEST_F(PreferencesInitTest, PortableMarkerPutsTheTreeBesideTheProgram) {
    // The marker is empty: its presence beside the program is enough to select portable mode.
    ecrire(tmp.filePath("app/MAROVINTA_LOCAL.TXT"), "");
    ASSERT_EQ(PrefsInit::PreferencesInit(store, emplacements()), QString());
    EXPECT_TRUE(store.modeLocal);
    EXPECT_EQ(store.dossiers.preference, tmp.filePath("app/Marovinta_prefs"));
    for (const char* sous : kSousDossiers)
        EXPECT_TRUE(QFileInfo(tmp.filePath("app/Marovinta_prefs/") + QLatin1String(sous)).isDir()) << sous;
    EXPECT_FALSE(QFileInfo::exists(pref()));
}

TEST_F(PreferencesInitTest, OlderFolderIsTakenOverInBothModes) {
    for (const bool portable : {false, true}) {
        SCOPED_TRACE(portable ? "portable" : "per user");
        // A new root and a new store per round, because the takeover removes the older folder and
        // the second round needs one again.
        QTemporaryDir t;
        const PrefsLocations e{t.filePath("app"), t.filePath("data"), t.filePath("config")};
        ecrire(t.filePath("config/Marovinta_prefs/Marovinta_Preferences.xml"), "<marovinta/>");
        if (portable)
            ecrire(t.filePath("app/MAROVINTA_LOCAL.TXT"), "");
        PreferencesStore s;
        ASSERT_EQ(PrefsInit::PreferencesInit(s, e), QString());
        const QString attendu = portable ? t.filePath("app/Marovinta_prefs") : t.filePath("data/Marovinta");
        EXPECT_EQ(s.dossiers.preference, attendu);
        EXPECT_EQ(lire(attendu + QStringLiteral("/Marovinta_Preferences.xml")), QByteArray("<marovinta/>"));
        // The older folder is moved, not duplicated, so a later start finds a single set of
        // preferences.
        EXPECT_FALSE(QFileInfo::exists(t.filePath("config/Marovinta_prefs")));
    }
}

// Across file systems the older folder is copied. A copy that stops (the target's disk full) leaves no
// target and the older folder whole, and the start says why; once there is room, the next start takes
// the folder over.
TEST_F(PreferencesInitTest, OlderFolderWhoseCopyStopsIsTakenOverAtTheNextStart) {
    MRT_REQUIRE_DISQUE_PLEIN(disque);
    const QString ancien = tmp.filePath("home/.config/Marovinta_prefs");
    const QByteArray base(256 * 1024, 'b');
    ecrire(ancien + QStringLiteral("/Marovinta_Preferences.xml"), "<marovinta/>");
    ecrire(ancien + QStringLiteral("/Marovinta_databases/Films.data"), base);
    // A rename works only within one file system, so a data folder on this disk forces the copy
    // instead of a plain move.
    const QString donnees = disque.Dossier() + QStringLiteral("/data");
    const PrefsLocations e{tmp.filePath("app"), donnees, tmp.filePath("home/.config")};
    // Less room on the target's disk than the older folder takes.
    const QString remplissage = disque.Dossier() + QStringLiteral("/remplissage");
    // Filler and database together need 900 + 256 = 1156 KiB, so the copy stops only while the
    // disk offers less than that. A larger test disk would need a larger filler.
    ecrire(remplissage, QByteArray(900 * 1024, 'x'));

    const QString message = PrefsInit::PreferencesInit(store, e);
    EXPECT_TRUE(message.startsWith(MPref2::kPrefsPbCreationPreferences() + QStringLiteral("\n\n")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(ancien)) << message.toStdString();
    EXPECT_TRUE(message.contains(EcritureAtomique::CauseEcritureIncomplete())) << message.toStdString();
    EXPECT_TRUE(message.endsWith(QStringLiteral("\n\nMarovinta must shutdown."))) << message.toStdString();
    // The path stays empty after the failure, so the store does not point at a half-copied tree.
    EXPECT_TRUE(store.dossiers.preference.isEmpty());
    // Hidden entries count because an unfinished copy sits under a dot name, such as the
    // .Marovinta-AbC123 used further down. The list is also empty if the data folder itself does
    // not exist.
    EXPECT_EQ(QDir(donnees).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    EXPECT_EQ(lire(ancien + QStringLiteral("/Marovinta_Preferences.xml")), QByteArray("<marovinta/>"));
    EXPECT_EQ(lire(ancien + QStringLiteral("/Marovinta_databases/Films.data")), base);

    ASSERT_TRUE(QFile::remove(remplissage));
    // What a start killed during its copy leaves beside the target goes with the next.
    ecrire(donnees + QStringLiteral("/.Marovinta-AbC123/Marovinta_Preferences.xml"), "<marovinta/>");
    ASSERT_EQ(PrefsInit::PreferencesInit(store, e), QString());
    // Exactly one entry: the leftover dot folder is gone, and the new copy has left no working
    // folder of its own.
    EXPECT_EQ(QDir(donnees).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"Marovinta"});
    const QString cible = donnees + QStringLiteral("/Marovinta");
    EXPECT_EQ(store.dossiers.preference, cible);
    EXPECT_EQ(lire(cible + QStringLiteral("/Marovinta_Preferences.xml")), QByteArray("<marovinta/>"));
    EXPECT_EQ(lire(cible + QStringLiteral("/Marovinta_databases/Films.data")), base);
    EXPECT_FALSE(QFileInfo::exists(ancien));
}

// Across file systems the older folder's symbolic links are made again as links, their targets as they were.
TEST_F(PreferencesInitTest, OlderFolderOnAnotherDiskKeepsItsLinks) {
    MRT_REQUIRE_DISQUE_PLEIN(disque);
    const QString ancien = tmp.filePath("home/.config/Marovinta_prefs");
    // Outside both the older folder and the target disk, so its content must be reached through
    // the link and never moved with the tree.
    const QString ailleurs = tmp.filePath("grand_disque/bases");
    ecrire(ancien + QStringLiteral("/Marovinta_Preferences.xml"), "<marovinta/>");
    ecrire(ailleurs + QStringLiteral("/Films.data"), "base");
    ecrire(ancien + QStringLiteral("/sauvegardes/Films.xml"), "xml");
    // The link's name inside the older folder, and its target exactly as the link stores it. A
    // relative target is resolved from the folder that holds the link, not from the current
    // folder.
    struct Lien {
        const char* nom;
        QString cible;
    };
    const Lien liens[] = {
        {"Marovinta_databases", ailleurs},                      // a folder on another disk
        {"Marovinta_jaquettes", QStringLiteral("sauvegardes")}, // relative, into the tree
        {"ancien_lien", tmp.filePath("nulle_part")},            // dangling
        {"liste.xml", QStringLiteral("sauvegardes/Films.xml")}, // a file
    };
    for (const Lien& l : liens)
        ASSERT_TRUE(QFile::link(l.cible, ancien + u'/' + QLatin1String(l.nom))) << l.nom;
    const QString donnees = disque.Dossier() + QStringLiteral("/data");
    const PrefsLocations e{tmp.filePath("app"), donnees, tmp.filePath("home/.config")};

    const QString message = PrefsInit::PreferencesInit(store, e);
    ASSERT_TRUE(message.isEmpty()) << message.toStdString();
    const QString cible = donnees + QStringLiteral("/Marovinta");
    EXPECT_EQ(store.dossiers.preference, cible);
    for (const Lien& l : liens) {
        // isSymLink() looks at the link itself, so it also holds for the dangling entry, for which
        // an existence test would fail.
        const QFileInfo lien(cible + u'/' + QLatin1String(l.nom));
        EXPECT_TRUE(lien.isSymLink()) << l.nom;
    }
    EXPECT_EQ(lire(cible + QStringLiteral("/Marovinta_databases/Films.data")), QByteArray("base"));
    EXPECT_EQ(lire(cible + QStringLiteral("/liste.xml")), QByteArray("xml"));
    // Both paths are resolved to their real location. The relative link must lead into the new
    // tree; had it been made absolute towards the older folder, it would dangle once that folder
    // is removed.
    EXPECT_EQ(QFileInfo(cible + QStringLiteral("/Marovinta_jaquettes")).canonicalFilePath(),
              QFileInfo(cible + QStringLiteral("/sauvegardes")).canonicalFilePath());
    EXPECT_FALSE(QFileInfo::exists(ancien));
    // Removing the older folder must delete the link and not follow it into the folder it points
    // to.
    EXPECT_EQ(lire(ailleurs + QStringLiteral("/Films.data")), QByteArray("base"));
}

TEST_F(PreferencesInitTest, OldScriptsFolderTakesTheNewName) {
    ecrire(pref() + QStringLiteral("/Scripts/mon_script.lua"), "-- script");
    ASSERT_EQ(PrefsInit::PreferencesInit(store, emplacements()), QString());
    EXPECT_EQ(lire(pref() + QStringLiteral("/Marovinta_scripts/mon_script.lua")), QByteArray("-- script"));
    EXPECT_FALSE(QFileInfo::exists(pref() + QStringLiteral("/Scripts")));
    // A brand-new tree has this subfolder. Here Marovinta_scripts comes from the rename, and its
    // content is left as the user had it.
    EXPECT_FALSE(QFileInfo::exists(pref() + QStringLiteral("/Marovinta_scripts/Actifs")));
}

// The stop message names the folder that could not be made and the system's reason, between the line of
// the folder's kind and the closing line.
TEST_F(PreferencesInitTest, FolderThatCannotBeMadeGivesItsMessage) {
    struct Cas {
        const char* obstacle; // a plain file in the folder's place or in its parent's
        // The tests elsewhere call these functions without an argument, but a function pointer
        // carries no default arguments, so the call below passes an empty QString itself.
        QString (*message)(const QString&);
        const char* refuse; // the folder that the text names
    };
    // The folder named is the first one, from the top down, that cannot be made. With a file at
    // "home", creation already fails at home/.local, so that is the name given and not the full
    // preferences path. With a file at home/.local/share, the first folder to fail is Marovinta
    // inside it.
    const Cas cas[] = {
        {"home/.local/share", MPref2::kPrefsPbCreationPreferences, "home/.local/share/Marovinta"},
        {"home", MPref2::kPrefsPbCreationPreferences, "home/.local"},
        {"home/.local/share/Marovinta", MPref2::kPrefsPbCreationPreferences, "home/.local/share/Marovinta"},
        {"home/.local/share/Marovinta/temp", MPref2::kPrefsPbCreationTemp,
         "home/.local/share/Marovinta/temp"},
        {"home/.local/share/Marovinta/cache", MPref2::kPrefsPbCreationCache,
         "home/.local/share/Marovinta/cache"},
        {"home/.local/share/Marovinta/cache/mobile", MPref2::kPrefsPbCreationMobile,
         "home/.local/share/Marovinta/cache/mobile"},
        {"home/.local/share/Marovinta/Marovinta_scripts", MPref2::kPrefsPbCreationScripts,
         "home/.local/share/Marovinta/Marovinta_scripts"},
        {"home/.local/share/Marovinta/Marovinta_jaquettes", MPref2::kPrefsPbCreationJaquette,
         "home/.local/share/Marovinta/Marovinta_jaquettes"},
        {"home/.local/share/Marovinta/Marovinta_themes", MPref2::kPrefsPbCreationThemes,
         "home/.local/share/Marovinta/Marovinta_themes"},
        {"home/.local/share/Marovinta/Marovinta_recherches", MPref2::kPrefsPbCreationRecherches,
         "home/.local/share/Marovinta/Marovinta_recherches"},
        {"home/.local/share/Marovinta/Marovinta_databases", MPref2::kPrefsPbCreationDatabases,
         "home/.local/share/Marovinta/Marovinta_databases"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.obstacle);
        // The obstacle stays on disk, so a shared root would make later rows fail at an earlier
        // row's folder.
        QTemporaryDir t;
        // The obstacle's parents are made as real folders. For cache/mobile, cache is therefore
        // usable and the failure falls on mobile alone.
        ecrire(t.filePath(QString::fromUtf8(c.obstacle)));
        PreferencesStore s;
        s.preferencesIncorrectes = true;
        const QString message = PrefsInit::PreferencesInit(
            s, {t.filePath("app"), t.filePath("home/.local/share"), t.filePath("home/.config")});
        // For the temp row this gives "Problem creating temporary folder", a blank line, "The
        // folder '.../Marovinta/temp' could not be created: Not a directory", a blank line and the
        // closing line. The reason is the same whether the file stands in the folder's own place
        // or in its parent's.
        const QString attendu =
            c.message(QString()) + QStringLiteral("\n\nThe folder '") +
            QDir::toNativeSeparators(t.filePath(QString::fromUtf8(c.refuse))) +
            QStringLiteral("' could not be created: Not a directory\n\nMarovinta must shutdown.");
        EXPECT_EQ(message.toStdString(), attendu.toStdString());
        // A start that fails must leave the flag alone; the first-start test shows that a
        // successful one clears it.
        EXPECT_TRUE(s.preferencesIncorrectes);
    }
    // The rows above compare the message functions with themselves, so one text is spelled out
    // here to fix its wording.
    EXPECT_EQ(MPref2::kPrefsPbCreationTemp(), QStringLiteral("Problem creating temporary folder"));
}

// A data folder that does not let the program write: the system's reason is told.
TEST_F(PreferencesInitTest, ReadOnlyDataFolderGivesTheSystemsReason) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into a read-only folder";
    const QString donnees = tmp.filePath("home/.local/share");
    ASSERT_TRUE(QDir().mkpath(donnees));
    // The execute bit stays so that the folder can still be entered and looked up. Only creating
    // an entry is refused, which yields "Permission denied".
    ASSERT_TRUE(QFile::setPermissions(donnees, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const QString message = PrefsInit::PreferencesInit(store, emplacements());
    // Write access comes back before the checks, so that the temporary tree can be deleted
    // whatever the call left in it.
    QFile::setPermissions(donnees, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString attendu =
        MPref2::kPrefsPbCreationPreferences() + QStringLiteral("\n\nThe folder '") +
        QDir::toNativeSeparators(pref()) +
        QStringLiteral("' could not be created: Permission denied\n\nMarovinta must shutdown.");
    EXPECT_EQ(message.toStdString(), attendu.toStdString());
}

// The companion's page that cannot be written is one log line: every folder after it is still made, so that
// an internal database is looked for in this installation's folder, not at the path the file was stored with
// (a home copied or moved elsewhere).
TEST_F(PreferencesInitTest, PageThatCannotBeWrittenIsLoggedAndTheRestOfTheTreeMade) {
    // A folder cannot be opened for writing or replaced by a file, so the page fails even for
    // root. The call also makes cache/mobile and its parents; the other folders are still for the
    // start to create.
    QDir().mkpath(pref() + QStringLiteral("/cache/mobile/index.html")); // a folder in the page's place
    // Must exist before the call, since the log line is the only trace of the failed page: the
    // returned message is empty, as on a normal start.
    testsupport::LogCapture log;
    EXPECT_EQ(PrefsInit::PreferencesInit(store, emplacements()), QString());
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral("Erreur à l'initialisation des préférences")});
    for (const char* dossier : kSousDossiers)
        EXPECT_TRUE(QFileInfo(pref() + u'/' + QLatin1String(dossier)).isDir()) << dossier;
    EXPECT_EQ(store.dossiers.database, pref() + QStringLiteral("/Marovinta_databases"));

    const QString ailleurs = tmp.filePath("autre/.local/share/Marovinta/Marovinta_databases/"
                                          "marovinta_db_2024010112000001.data");
    // The file really exists at the stored path, so a reader that kept any path that opens would
    // pick it, and the final check would show it.
    ecrire(ailleurs, "not ours");
    MemoryCredentialStore secrets;
    PreferencesFile fichier(
        store, secrets, [](qint64, const QString&, const QString&) {}, QStringLiteral("3.11.1"));
    // The profile holds an absolute path under another home, together with the location "Interne".
    // For such a database just the file name counts, and the folder comes from this installation.
    ecrire(fichier.Chemin(), "<marovinta><profil_defaut>P</profil_defaut><profil><nom>P</nom><database>"
                             "<type>LocalSQL</type><filename>" +
                                 ailleurs.toUtf8() +
                                 "</filename><emplacement>Interne</emplacement></database></profil>"
                                 "</marovinta>");
    ASSERT_TRUE(fichier.PreferencesRead());
    // The stored
    // autre/.local/share/Marovinta/Marovinta_databases/marovinta_db_2024010112000001.data becomes
    // the same file name under pref(). No file of that name was created there, so the result does
    // not depend on the database being present.
    EXPECT_EQ(store.GetProfilValue(QStringLiteral("database/filename"), QStringLiteral("P")).toString(),
              pref() + QStringLiteral("/Marovinta_databases/marovinta_db_2024010112000001.data"));
}
