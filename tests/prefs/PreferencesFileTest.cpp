/*
 * Checks how PreferencesFile carries a PreferencesStore to Marovinta_Preferences.xml and back,
 * while the secrets go to a credential store instead. The fixture first runs PreferencesInit,
 * which gives the store its folders; a test then fills the store or writes raw XML, calls
 * PreferencesWrite or PreferencesRead, and compares the store, the file, the credential entries,
 * the log or the reports. Credential entries are keyed by profile name, so a rename, deletion or
 * copy concerns both places. A write needs profil_defaut to be set, if only to an empty string.
 * Later tests interrupt a save or run two instances on one folder.
 */
#include "prefs/PreferencesFile.h"

#include "FakeProfileDatabases.h"
#include "PrefsTestSupport.h"
#include "prefs/MPref2Textes.h"
#include "prefs/PreferencesInit.h"
#include "prefs/ProfileManager.h"
#include "support/FichierLimite.h"
#include "support/TestSupport.h"

#include <QDomDocument>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace prefstest;

namespace {

// The entries of a credential store, "key=value" a line.
std::string texte(const QMap<QString, QString>& entrees) {
    // QMap iterates in key order, so the text is the same whatever order the secrets were stored
    // in, and one comparison checks the whole content. An entry reads like
    // Default/database/password=pw: profile name, then preference key, then value.
    QStringList lignes;
    for (auto it = entrees.cbegin(); it != entrees.cend(); ++it)
        lignes << it.key() + u'=' + it.value();
    return lignes.join(u'\n').toStdString();
}

// GoogleTest builds a new fixture for each test, so the folder, store, credential entries and
// reports start empty each time. Tests that loop over several cases share them between rounds and
// have to clear them or make objects of their own.
class PreferencesFileTest : public ::testing::Test {
protected:
    // PreferencesInit fills store.dossiers, from which chemin() builds its path, and answers with
    // an empty string on success. A failed assertion in SetUp makes GoogleTest skip the test body,
    // so no test goes on without folders.
    void SetUp() override { ASSERT_EQ(PrefsInit::PreferencesInit(store, emplacements()), QString()); }
    PrefsLocations emplacements() const {
        return {tmp.filePath("app"), tmp.filePath("data"), tmp.filePath("cfg")};
    }
    // Valid once SetUp has run, because the preference folder comes from the store and not from
    // tmp directly.
    QString chemin() const {
        return store.dossiers.preference + QStringLiteral("/Marovinta_Preferences.xml");
    }
    // Writes a preferences file with `globales` under the root and one profile element.
    void fichier(const QByteArray& globales, const QByteArray& profil = QByteArray()) {
        QByteArray xml =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<marovinta><version>3.0</version>" + globales;
        // Null and empty differ here. The default argument is null and leaves the profile out,
        // while an empty but non-null array still writes a profile P that holds nothing but its
        // name. The tests of default values depend on that second form.
        if (!profil.isNull())
            xml += "<profil><nom>P</nom>" + profil + "</profil>";
        // An ASSERT in a helper returns from the helper alone: the failure is recorded, but the
        // calling test carries on with whatever file is there.
        ASSERT_TRUE(ecrire(chemin(), xml + "</marovinta>"));
    }
    // The default profile name is the one fichier() writes, so a test that uses both needs no
    // name.
    QVariant valeur(const QString& cle, const QString& profil = QStringLiteral("P")) const {
        return store.GetProfilValue(cle, profil);
    }

    // The declaration order matters: members are initialised from top to bottom, and fichierPrefs,
    // bases and profils take store, secrets, rapports or tmp in their initialisers. Moving one of
    // those four below its users would hand out an object that is not built yet.
    QTemporaryDir tmp;
    PreferencesStore store;
    MemoryCredentialStore secrets;
    Rapports rapports;
    PreferencesFile fichierPrefs{store, secrets, rapports.fonction(), QStringLiteral("3.11.1")};
    FakeProfileDatabases bases{tmp.filePath("data/Marovinta/Marovinta_databases")};
    ProfileManager profils{store, bases, [](const QString&) {}};
};

} // namespace

TEST_F(PreferencesFileTest, TwoProfilesWithEveryValueTypeSurviveWriteAndRead) {
    ASSERT_EQ(profils.PreferencesCreateProfil(QStringLiteral("Films & <Séries>"), QStringLiteral("LocalSQL")),
              ProfileManager::Creation::Created);
    ASSERT_EQ(profils.PreferencesCreateProfil(QStringLiteral("Serveur"), QStringLiteral("MySQL")),
              ProfileManager::Creation::Created);
    // The ampersand and angle brackets must be escaped in the XML and come back unchanged, and the
    // accented letters test the encoding. The same name also serves, unescaped, as the key of the
    // profile's secrets.
    const QString a = QStringLiteral("Films & <Séries>");
    const QString b = QStringLiteral("Serveur");
    store.SetGlobalValue(QStringLiteral("profil_defaut"), a);
    store.SetGlobalValue(QStringLiteral("verifier_version"), false);
    // A negative number checks that the sign survives the trip through text.
    store.SetGlobalValue(QStringLiteral("sauvegarde_frequence"), qint64(-3));
    store.SetGlobalValue(QStringLiteral("repertoire_sauvegarde"), QStringLiteral("/home/moi/Sauvegardes"));
    store.SetGlobalValue(QStringLiteral("scripts_internet/TMDB_RU"), false);
    store.SetProfilValue(QStringLiteral("preferences_generales/note"), qint64(7), a);
    store.SetProfilValue(QStringLiteral("preferences_generales/support"),
                         QStringLiteral("Blu-ray \"4K\" & co"), a);
    store.SetProfilValue(QStringLiteral("preferences_generales/afficher_audio"), false, a);
    // Set as a bool, this value is written as True and comes back as the string True, unlike
    // afficher_audio, which comes back as a bool. Code that reads force_chmod after a load must
    // therefore expect text.
    store.SetProfilValue(QStringLiteral("publication/force_chmod"), true, a);
    store.SetProfilValue(QStringLiteral("database/host"), QStringLiteral("db.local"), b);
    // A double goes in, the file holds 3306 without a decimal part, and the reader gives back a
    // qint64. The type in the store can thus change across a save even though the number does not.
    store.SetProfilValue(QStringLiteral("database/port"), 3306.0, b);
    store.SetProfilValue(QStringLiteral("database/user"), QStringLiteral("moi"), b);
    store.SetProfilValue(QStringLiteral("database/password"), QStringLiteral("mot de passe"), b);
    store.SetProfilValue(QStringLiteral("publication/code_acces"), QStringLiteral("c0de"), a);

    ASSERT_TRUE(fichierPrefs.PreferencesWrite());
    EXPECT_TRUE(xmllintAccepte(chemin()));
    const QByteArray ecrit = lire(chemin());
    // The secrets are in the credential store, not in the file.
    EXPECT_FALSE(ecrit.contains("mot de passe"));
    EXPECT_FALSE(ecrit.contains("c0de"));
    // The password element is still written, but empty; both XML spellings of an empty element are
    // accepted.
    EXPECT_TRUE(ecrit.contains("<password/>") || ecrit.contains("<password></password>"));
    EXPECT_EQ(secrets.ReadSecret(b, QStringLiteral("database/password")), QStringLiteral("mot de passe"));
    EXPECT_EQ(secrets.ReadSecret(a, QStringLiteral("publication/code_acces")), QStringLiteral("c0de"));
    EXPECT_TRUE(ecrit.contains("<port>3306</port>"));
    EXPECT_TRUE(ecrit.contains("<force_chmod>True</force_chmod>"));
    EXPECT_TRUE(rapports.appels.isEmpty());

    // Read into a fresh store: the same values, typed.
    PreferencesStore relu;
    ASSERT_EQ(PrefsInit::PreferencesInit(relu, emplacements()), QString());
    // The second file object must share the credential store of the first: the passwords are not
    // in the XML, so with another store the two secret checks below would find nothing.
    PreferencesFile fichierRelu(relu, secrets, rapports.fonction(), QStringLiteral("3.11.1"));
    ASSERT_TRUE(fichierRelu.PreferencesRead());
    EXPECT_EQ(relu.GetProfilList(), (QStringList{a, b}));
    EXPECT_EQ(relu.GetGlobalValue(QStringLiteral("profil_defaut")), QVariant(a));
    EXPECT_EQ(relu.GetGlobalValue(QStringLiteral("version")), QVariant(QStringLiteral("3.11.1")));
    EXPECT_EQ(relu.GetGlobalValue(QStringLiteral("verifier_version")), QVariant(false));
    EXPECT_EQ(relu.GetGlobalValue(QStringLiteral("sauvegarde_frequence")), QVariant(qint64(-3)));
    EXPECT_EQ(relu.GetGlobalValue(QStringLiteral("repertoire_sauvegarde")),
              QVariant(QStringLiteral("/home/moi/Sauvegardes")));
    EXPECT_EQ(relu.GetGlobalValue(QStringLiteral("scripts_internet/TMDB_RU")), QVariant(false));
    // TMDB_FR was not touched above, so this shows that switching off TMDB_RU leaves its neighbour
    // on.
    EXPECT_EQ(relu.GetGlobalValue(QStringLiteral("scripts_internet/TMDB_FR")), QVariant(true));
    EXPECT_EQ(relu.GetProfilValue(QStringLiteral("preferences_generales/note"), a), QVariant(qint64(7)));
    EXPECT_EQ(relu.GetProfilValue(QStringLiteral("preferences_generales/support"), a),
              QVariant(QStringLiteral("Blu-ray \"4K\" & co")));
    EXPECT_EQ(relu.GetProfilValue(QStringLiteral("preferences_generales/afficher_audio"), a),
              QVariant(false));
    EXPECT_EQ(relu.GetProfilValue(QStringLiteral("preferences_generales/confirmer_suppression"), a),
              QVariant(true));
    EXPECT_EQ(relu.GetProfilValue(QStringLiteral("publication/force_chmod"), a),
              QVariant(QStringLiteral("True")));
    // Nothing in the test set this key for the second profile, yet it reads False: a created
    // profile already has a value for it. A file without the element gives an empty string
    // instead, as a row of ReaderDefaultsAndConversions shows.
    EXPECT_EQ(relu.GetProfilValue(QStringLiteral("publication/force_chmod"), b),
              QVariant(QStringLiteral("False")));
    EXPECT_EQ(relu.GetProfilValue(QStringLiteral("database/port"), b), QVariant(qint64(3306)));
    EXPECT_EQ(relu.GetProfilValue(QStringLiteral("database/password"), b),
              QVariant(QStringLiteral("mot de passe")));
    EXPECT_EQ(relu.GetProfilValue(QStringLiteral("publication/code_acces"), a),
              QVariant(QStringLiteral("c0de")));
    // These values come from the creation of the profile or are generated, so they are compared
    // with the first store and not with literals. For the uuid, equality proves that it was saved,
    // since the reader makes up a new one when it is missing.
    for (const char* cle : {"preferences_generales/uuid", "database/filename", "database/emplacement",
                            "publication/modele_site", "preferences_generales/monnaie"})
        EXPECT_EQ(relu.GetProfilValue(QLatin1String(cle), a), store.GetProfilValue(QLatin1String(cle), a))
            << cle;

    // Written again, the file is the same.
    ASSERT_TRUE(fichierRelu.PreferencesWrite());
    // Byte equality shows that a read followed by a write settles at once. The values whose type
    // changed, such as the port and force_chmod, must produce the same text from their new type.
    EXPECT_EQ(lire(chemin()), ecrit);
}

TEST_F(PreferencesFileTest, StoreWithoutProfileWritesGlobalsOnly) {
    // An empty default name is enough for the write to succeed; leaving the key unset makes it
    // fail, as FailedWriteKeepsThePreviousFileAndSaysSo shows.
    store.SetGlobalValue(QStringLiteral("profil_defaut"), QString());
    ASSERT_TRUE(fichierPrefs.PreferencesWrite());
    EXPECT_TRUE(xmllintAccepte(chemin()));
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(lire(chemin())));
    QStringList enfants;
    // Walks the root's direct children and skips text nodes, so the list gives the elements in
    // file order.
    for (QDomElement e = doc.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        enfants << e.tagName();
    EXPECT_EQ(doc.documentElement().tagName(), QStringLiteral("marovinta"));
    // The order is checked along with the names. There is no profil element, as no profile exists,
    // and no internet element, as that group is written when it holds a value of its own.
    EXPECT_EQ(enfants, (QStringList{"version", "profil_defaut", "verifier_version",
                                    "verifier_version_scripts", "licence_dvdfr_ok", "migration_interne_ok",
                                    "temporisation_traitement", "mode_lancement", "ouvrir_maximize",
                                    "langue_app", "sauvegarde_auto", "sauvegarde_frequence",
                                    "derniere_sauvegarde", "repertoire_sauvegarde", "scripts_internet"}));
    // QDomDocument drops text nodes made of white space when it parses, so the indentation is not
    // counted and the number is that of the script entries.
    EXPECT_EQ(doc.documentElement().firstChildElement(QStringLiteral("scripts_internet")).childNodes().size(),
              14);
    EXPECT_EQ(SupportFile::VersionText(QStringLiteral("3.11.1"), 2, 4), QStringLiteral("3.11.1.4"));
    EXPECT_EQ(SupportFile::VersionText(QStringLiteral("3.11.1"), 3, 4), QStringLiteral("3.11.1"));
}

TEST_F(PreferencesFileTest, ReaderDefaultsAndConversions) {
    // One row is one file and one key to look up in it. A null profil writes no profile at all,
    // and an empty string writes profile P with its name alone, which is how the rows ask for a
    // profile's default values.
    struct Cas {
        const char* globales;
        const char* profil;
        const char* cle; // a global when it has no "/" and is not read from the profile
        // This flag alone picks the lookup. The slash in the key does not decide it:
        // scripts_internet/DVDfr is a global and preferences_generales/note belongs to the
        // profile.
        bool global;
        // Typed on purpose: qint64(30) or false states the type the reader must produce as well as
        // the value. Several rows show that an empty element counts as a missing one: an empty
        // langue_app gives fr, and an empty monnaie gives the euro sign.
        QVariant attendu;
    };
    // For a LocalSQL profile marked Interne, in either letter case, the stored folder is ignored:
    // the last part of the path is put under the current database folder. So /Users/a/Old
    // place/collection.data becomes this path, and so does the colon form. A path ending in .. has
    // no usable file name and gives an empty string. With Externe, no location or MySQL, the
    // folder is kept.
    const QString interne = store.dossiers.database + QStringLiteral("/collection.data");
    // Flags are true for oui, while NON and 1 both give false. Numbers keep their leading digits:
    // 12abc gives 12. Colon paths become slash paths: Disk:Users:a:Backups: gives
    // /Users/a/Backups, the volume dropped before Users, while Data:Sauvegardes: gives
    // /Volumes/Data/Sauvegardes. A mode_lancement of Edition falls back to Liste. Search sites
    // written without the hash are mapped to one with it: MovieCovers gives #MOVIECOVERS and tmdb
    // gives #TMDB_EN, while #TMDB_FR is kept as it is.
    const Cas cas[] = {
        {"", nullptr, "mode_lancement", true, QStringLiteral("Liste")},
        {"<mode_lancement>Edition</mode_lancement>", nullptr, "mode_lancement", true,
         QStringLiteral("Liste")},
        {"", nullptr, "temporisation_traitement", true, qint64(30)},
        {"<langue_app/>", nullptr, "langue_app", true, QStringLiteral("fr")},
        {"<derniere_sauvegarde></derniere_sauvegarde>", nullptr, "derniere_sauvegarde", true,
         QStringLiteral("0000-00-00 00:00:00")},
        {"<verifier_version>NON</verifier_version>", nullptr, "verifier_version", true, false},
        {"<verifier_version>1</verifier_version>", nullptr, "verifier_version", true, false},
        {"<licence_dvdfr_ok>oui</licence_dvdfr_ok>", nullptr, "licence_dvdfr_ok", true, true},
        {"<scripts_internet><DVDfr>NON</DVDfr></scripts_internet>", nullptr, "scripts_internet/DVDfr", true,
         false},
        {"", nullptr, "scripts_internet/MovieCovers", true, true},
        {"<repertoire_sauvegarde>Disk:Users:a:Backups:</repertoire_sauvegarde>", nullptr,
         "repertoire_sauvegarde", true, QStringLiteral("/Users/a/Backups")},
        {"<repertoire_sauvegarde>Data:Sauvegardes:</repertoire_sauvegarde>", nullptr, "repertoire_sauvegarde",
         true, QStringLiteral("/Volumes/Data/Sauvegardes")},
        {"<repertoire_sauvegarde>/home/a/Backups</repertoire_sauvegarde>", nullptr, "repertoire_sauvegarde",
         true, QStringLiteral("/home/a/Backups")},
        {"", "<preferences_generales><monnaie/></preferences_generales>", "preferences_generales/monnaie",
         false, QStringLiteral("€")},
        {"", "", "preferences_generales/zone", false, QStringLiteral("All")},
        {"", "", "preferences_generales/note", false, qint64(10)},
        {"", "<preferences_generales><note>12abc</note></preferences_generales>",
         "preferences_generales/note", false, qint64(12)},
        {"", "<database><emplacement></emplacement></database>", "database/emplacement", false,
         QStringLiteral("Externe")},
        {"", "", "database/lastbackup", false, QStringLiteral("0000-00-00 00:00:00")},
        {"", "", "publication/db_type", false, QStringLiteral("mysql")},
        {"", "", "publication/modele_site", false, QStringLiteral("Default")},
        {"", "", "publication/liste_defaut", false, QStringLiteral("All my movies")},
        {"", "", "publication/force_chmod", false, QString()},
        {"", "<publication><force_chmod>True</force_chmod></publication>", "publication/force_chmod", false,
         QStringLiteral("True")},
        {"", "", "preferences_generales/site_recherche_v2", false, QStringLiteral("#TMDB_EN")},
        {"",
         "<preferences_generales><site_recherche_v2>MovieCovers</site_recherche_v2></preferences_generales>",
         "preferences_generales/site_recherche_v2", false, QStringLiteral("#MOVIECOVERS")},
        {"", "<preferences_generales><site_recherche_v2>tmdb</site_recherche_v2></preferences_generales>",
         "preferences_generales/site_recherche_v2", false, QStringLiteral("#TMDB_EN")},
        {"", "<preferences_generales><site_recherche_v2>DVDFR</site_recherche_v2></preferences_generales>",
         "preferences_generales/site_recherche_v2", false, QStringLiteral("#DVDFR")},
        {"", "<preferences_generales><site_recherche_v2>#TMDB_FR</site_recherche_v2></preferences_generales>",
         "preferences_generales/site_recherche_v2", false, QStringLiteral("#TMDB_FR")},
        {"",
         "<database><type>LocalSQL</type><emplacement>interne</emplacement>"
         "<filename>/Users/a/Old place/collection.data</filename></database>",
         "database/filename", false, interne},
        {"",
         "<database><type>LocalSQL</type><emplacement>Interne</emplacement>"
         "<filename>Disk:Users:a:collection.data</filename></database>",
         "database/filename", false, interne},
        {"",
         "<database><type>LocalSQL</type><emplacement>Interne</emplacement>"
         "<filename>/Users/a/..</filename></database>",
         "database/filename", false, QString()},
        {"", "<database><type>LocalSQL</type><filename>Disk:Users:a:collection.data</filename></database>",
         "database/filename", false, QStringLiteral("/Users/a/collection.data")},
        {"",
         "<database><type>LocalSQL</type><emplacement>Externe</emplacement>"
         "<filename>Data:Films:collection.data</filename></database>",
         "database/filename", false, QStringLiteral("/Volumes/Data/Films/collection.data")},
        {"",
         "<database><type>MySQL</type><emplacement>Interne</emplacement><filename>/a/b.data</filename></"
         "database>",
         "database/filename", false, QStringLiteral("/a/b.data")},
        {"", "<database><password>ancien</password></database>", "database/password", false,
         QStringLiteral("ancien")},
    };
    // The rows share one store, which is not reset between them. Each read must therefore give the
    // key the value that follows from its own file, whatever the row before left behind.
    for (const Cas& c : cas) {
        // A failure is reported with the row's XML and key; without this, dozens of rows would
        // fail under the same line number. The null check is needed because a null pointer cannot
        // be added to a std::string.
        SCOPED_TRACE(std::string(c.globales) + (c.profil ? c.profil : "") + " -> " + c.cle);
        // The null pointer is turned into a null QByteArray, which fichier() tells apart from an
        // empty one.
        fichier(QByteArray(c.globales), c.profil ? QByteArray(c.profil) : QByteArray());
        ASSERT_TRUE(fichierPrefs.PreferencesRead());
        const QVariant lu =
            c.global ? store.GetGlobalValue(QLatin1String(c.cle)) : valeur(QLatin1String(c.cle));
        EXPECT_EQ(lu, c.attendu);
    }
    // Odd or unusable values are replaced one by one; they do not make the file count as
    // incorrect, nor is the user told of them.
    EXPECT_FALSE(store.preferencesIncorrectes);
    EXPECT_TRUE(rapports.appels.isEmpty());
}

TEST_F(PreferencesFileTest, EveryKeyGetsAValueAndAMissingIdentifierANewOne) {
    fichier("", "");
    ASSERT_TRUE(fichierPrefs.PreferencesRead());
    // The element holds a name and nothing else, so the entries counted here come from the
    // reader's defaults. Adding or removing a profile key changes this number.
    EXPECT_EQ(store.Profil(QStringLiteral("P"))->size(), 50);
    // With the seven web settings.
    EXPECT_EQ(store.Globals().size(), 26 + 7 + 2);
    const QString uuid = valeur(QStringLiteral("preferences_generales/uuid")).toString();
    // The usual text form of a UUID without braces: 32 hexadecimal digits and 4 hyphens.
    EXPECT_EQ(uuid.size(), 36);
    ASSERT_TRUE(fichierPrefs.PreferencesRead());
    // A made-up identifier exists in memory alone until the next write. Reading the same file
    // again therefore gives another one, and code that needs a stable identifier has to save
    // first.
    EXPECT_NE(valeur(QStringLiteral("preferences_generales/uuid")).toString(), uuid);

    // Some defaults depend on the language at the time of the read: the same file gave #TMDB_EN
    // and Default in the rows above, and gives #DVDFR and Défaut in French.
    testsupport::ForcedLanguage fr(QStringLiteral("fr"));
    ASSERT_TRUE(fichierPrefs.PreferencesRead());
    EXPECT_EQ(valeur(QStringLiteral("preferences_generales/site_recherche_v2")),
              QVariant(QStringLiteral("#DVDFR")));
    EXPECT_EQ(valeur(QStringLiteral("publication/modele_site")), QVariant(QStringLiteral("Défaut")));
}

TEST_F(PreferencesFileTest, ProfileElementsAreFiledByName) {
    // The root is not named marovinta and one profile sits inside a groupe element, yet both named
    // profiles are found. Films and FILMS are one name to the store, so the later element replaces
    // the earlier one, and a profile without a nom is filed under the empty name.
    ASSERT_TRUE(ecrire(
        chemin(), "<autre><profil_defaut>Absent</profil_defaut>"
                  "<profil><nom>Films</nom><database><base>un</base></database></profil>"
                  "<groupe><profil><nom>FILMS</nom><database><base>deux</base></database></profil></groupe>"
                  "<profil><database><base>sans nom</base></database></profil></autre>"));
    ASSERT_TRUE(fichierPrefs.PreferencesRead());
    EXPECT_EQ(store.GetProfilList(), (QStringList{"", "FILMS"}));
    // The lookup ignores case too: films finds the profile listed as FILMS, and deux shows that
    // the second element's values won.
    EXPECT_EQ(valeur(QStringLiteral("database/base"), QStringLiteral("films")),
              QVariant(QStringLiteral("deux")));
    // The reader keeps the default name as written even though no such profile is in the file.
    EXPECT_EQ(store.GetGlobalValue(QStringLiteral("profil_defaut")), QVariant(QStringLiteral("Absent")));
    EXPECT_TRUE(store.Profil(QString()));
}

TEST_F(PreferencesFileTest, MissingFileGivesFalseQuietly) {
    // A profile already in memory shows that the failed read still empties the store and does not
    // leave old profiles looking as if they had been loaded.
    store.PutProfil(QStringLiteral("Ancien"), PrefValues());
    testsupport::LogCapture log;
    EXPECT_FALSE(fichierPrefs.PreferencesRead());
    EXPECT_TRUE(store.GetProfilList().isEmpty());
    // The flag goes up even without a log line or a report, so a caller can tell that nothing was
    // loaded while the user sees no error on a first start.
    EXPECT_TRUE(store.preferencesIncorrectes);
    EXPECT_TRUE(log.lines().isEmpty());
    EXPECT_TRUE(rapports.appels.isEmpty());
}

// A damaged file: cut short, or nested far deeper than the program writes (refused at once, not read
// for minutes).
class PreferencesAbimees : public PreferencesFileTest, public ::testing::WithParamInterface<bool> {};

// Bool() runs the tests once with false and once with true; the lambda turns these into the
// suffixes Tronque and TropProfond, so a failure names the kind of damage.
INSTANTIATE_TEST_SUITE_P(Cas, PreferencesAbimees, ::testing::Bool(),
                         [](const auto& i) { return i.param ? "TropProfond" : "Tronque"; });

// Follows one damaged file through a failed read, a write that cannot make the copy, a write that
// can, and a later ordinary write. The rule is that a file that did not read is not replaced
// before its bytes are kept in a .bak file.
TEST_P(PreferencesAbimees, MalformedFileIsKeptBeforeItIsReplaced) {
    // The short variant stops inside a closing tag; the other is well closed but nested too
    // deeply. Both must lead to the same result, including the same kind of log line and message.
    const QByteArray abime =
        GetParam() ? imbrique("<marovinta><profil><nom>Films</nom>", "</profil></marovinta>")
                   : QByteArray("<marovinta><profil><nom>Films</nom><database><type>LocalSQL</type></datab");
    ASSERT_TRUE(ecrire(chemin(), abime));
    {
        testsupport::LogCapture log;
        EXPECT_FALSE(fichierPrefs.PreferencesRead());
        ASSERT_EQ(log.lines().size(), 1);
        EXPECT_TRUE(log.lines().first().startsWith(
            QStringLiteral("Erreur à l'ouverture de Marovinta_Preferences.xml(")));
    }
    EXPECT_TRUE(store.preferencesIncorrectes);
    // The read logs the fault but tells the user nothing; the report is left to the write, which
    // is where the file would be replaced.
    EXPECT_TRUE(rapports.appels.isEmpty());

    // The first-run set-up then writes a fresh file. While no copy can be made (the file-size limit below
    // the damaged file's size), nothing is written and the user is told which file and why.
    store.SetGlobalValue(QStringLiteral("profil_defaut"), QString());
    {
        // Half the size of the damaged file guarantees that its copy cannot be completed. The
        // limit belongs to the enclosing block: it has to end before the files are examined and
        // before the next write, which must succeed.
        testsupport::LimiteTailleFichier limite(abime.size() / 2);
        ASSERT_TRUE(limite.Active());
        EXPECT_FALSE(fichierPrefs.PreferencesWrite());
    }
    // Neither file may change: the damaged one is still whole, and no partial .bak is left that
    // could pass for a full copy.
    EXPECT_EQ(lire(chemin()), abime);
    EXPECT_FALSE(QFileInfo::exists(chemin() + QStringLiteral(".bak")));
    ASSERT_EQ(rapports.appels.size(), 1);
    EXPECT_EQ(
        rapports.appels.first().toStdString(),
        QString(QStringLiteral("0|Error writing file|Unable to save preferences. The file "
                               "'Marovinta_Preferences.xml' could not be read: it was to be copied aside "
                               "before being replaced, and the copy failed.\n") +
                QDir::toNativeSeparators(chemin() + QStringLiteral(".bak")) +
                QStringLiteral(": the file could not be written whole (disk full or file too large)"))
            .toStdString());
    // Cleared so that the count below covers the successful write alone.
    rapports.appels.clear();

    // Once it can be, the damaged file is kept beside the fresh one, the user told.
    ASSERT_TRUE(fichierPrefs.PreferencesWrite());
    // The copy has to equal the damaged bytes exactly, since it is what remains of them once the
    // new file is in place.
    EXPECT_EQ(lire(chemin() + QStringLiteral(".bak")), abime);
    EXPECT_TRUE(xmllintAccepte(chemin()));
    ASSERT_EQ(rapports.appels.size(), 1);
    // The reader's fault named with its line.
    const QRegularExpression dit(QStringLiteral(
        "^0\\|Incorrect file\\|The file 'Marovinta_Preferences.xml' could not be read \\(line 1: [^)]+\\)\\. "
        "A copy was kept as 'Marovinta_Preferences.xml.bak'\\.$"));
    // The pattern leaves the reason inside the brackets open, because the two kinds of damage give
    // different ones, but it fixes the line number and the rest of the sentence.
    EXPECT_TRUE(dit.match(rapports.appels.first()).hasMatch()) << rapports.appels.first().toStdString();
    // Later writes replace the good file without further copies.
    ASSERT_TRUE(fichierPrefs.PreferencesWrite());
    // After the successful write the file in place is a good one, so the store's earlier failure
    // must be forgotten. Otherwise each save would leave another backup, the next being .1.bak,
    // and another message.
    EXPECT_FALSE(QFileInfo::exists(chemin() + QStringLiteral(".1.bak")));
    EXPECT_EQ(rapports.appels.size(), 1);
}

// A file that did not read and that another program put right since is read again at the next write: it
// is merged as a readable file is (the profile it holds is kept), not copied aside as unreadable.
TEST_F(PreferencesFileTest, AFilePutRightSinceItDidNotReadIsMergedNotKeptAside) {
    ASSERT_TRUE(
        ecrire(chemin(), "<marovinta><profil><nom>Films</nom><database><type>LocalSQL</type></datab"));
    {
        // Captures the log for the duration of the failing read; the line it writes is expected
        // and is checked in the test above.
        testsupport::LogCapture log;
        EXPECT_FALSE(fichierPrefs.PreferencesRead());
    }
    store.SetGlobalValue(QStringLiteral("profil_defaut"), QString());
    // Stands for the other program: the file changes on disk after the failed read and without a
    // new read, so the store knows nothing of Ailleurs.
    ASSERT_TRUE(ecrire(chemin(), "<marovinta><profil><nom>Ailleurs</nom></profil></marovinta>"));
    ASSERT_TRUE(fichierPrefs.PreferencesWrite());
    EXPECT_TRUE(rapports.appels.isEmpty()) << rapports.appels.join(u'\n').toStdString();
    EXPECT_FALSE(QFileInfo::exists(chemin() + QStringLiteral(".bak")));
    const QByteArray ecrit = lire(chemin());
    // Ailleurs was not in memory, so finding it in the result proves that the write itself read
    // the file again and took the profile over.
    EXPECT_TRUE(ecrit.contains("<nom>Ailleurs</nom>")) << ecrit.toStdString();
}

// The keyring is shared by every installation: a file that cannot be read, or that is not there yet
// (the first start of a portable copy), leaves the entries of a profile of the same name as the
// first-run set-up's. Its two writes keep them; the profile finds them as the next start would.
TEST_F(PreferencesFileTest, ANewProfileLeavesTheSecretsKeptUnderItsName) {
    // The damaged and absent files give a store that has never seen the profile. In the third case
    // the same file object first read it successfully and then failed, so what it remembers of the
    // first read must not be taken as proof that the profile's secrets are its own to clear.
    enum class Fichier { Abime, Absent, AbimeApresUneLecture };
    for (const Fichier cas : {Fichier::Abime, Fichier::Absent, Fichier::AbimeApresUneLecture}) {
        SCOPED_TRACE(int(cas));
        QTemporaryDir t;
        PreferencesStore s;
        ASSERT_EQ(PrefsInit::PreferencesInit(s, {t.filePath("app"), t.filePath("data"), t.filePath("cfg")}),
                  QString());
        // The entries are there before any profile is made, as if another installation had saved
        // them under the name Default.
        MemoryCredentialStore trousseau;
        trousseau.entrees = {{QStringLiteral("Default/database/password"), QStringLiteral("pw")},
                             {QStringLiteral("Default/publication/code_acces"), QStringLiteral("c0de")}};
        PreferencesFile f(s, trousseau, rapports.fonction());
        FakeProfileDatabases b{t.filePath("data/Marovinta/Marovinta_databases")};
        ProfileManager gestion{s, b, [](const QString&) {}};
        const QString fichierPrefs = f.Chemin();
        // The good version is written and read first, with the damaged one put over it below.
        // Swapping the two would turn this case into the plain damaged one.
        if (cas == Fichier::AbimeApresUneLecture) {
            ASSERT_TRUE(ecrire(fichierPrefs, "<marovinta><profil_defaut>Default</profil_defaut>"
                                             "<profil><nom>Default</nom></profil></marovinta>"));
            ASSERT_TRUE(f.PreferencesRead());
        }
        if (cas != Fichier::Absent) {
            ASSERT_TRUE(ecrire(fichierPrefs, "<marovinta><profil><nom>Default</nom><datab"));
        }
        ASSERT_FALSE(f.PreferencesRead());

        // What the first-run set-up does: the profile made and written, then its choices written.
        const QString defaut = QStringLiteral("Default");
        // The new profile has no password of its own. The danger is that the writes take this lack
        // for a cleared value and remove the entries found under the same name, which is why both
        // writes come before the check.
        ASSERT_EQ(gestion.PreferencesCreateProfil(defaut, QStringLiteral("LocalSQL")),
                  ProfileManager::Creation::Created);
        s.SetGlobalValue(QStringLiteral("profil_defaut"), defaut);
        ASSERT_TRUE(f.PreferencesWrite());
        s.SetProfilValue(QStringLiteral("preferences_generales/zone"), QStringLiteral("2"));
        ASSERT_TRUE(f.PreferencesWrite());
        EXPECT_EQ(texte(trousseau.entrees), "Default/database/password=pw\n"
                                            "Default/publication/code_acces=c0de");
        // The stored password shows through the new profile, which did not set one: the lookup
        // takes it from the credential store.
        EXPECT_EQ(s.GetProfilValue(QStringLiteral("database/password")), QVariant(QStringLiteral("pw")));

        // Once in the file, the profile's secrets are the user's to change and clear.
        s.SetProfilValue(QStringLiteral("publication/ht_motdepasse"), QStringLiteral("ht"));
        // Now an empty value means removal, because the profile is in the file. The database
        // password, not touched here, has to stay.
        s.SetProfilValue(QStringLiteral("publication/code_acces"), QString());
        ASSERT_TRUE(f.PreferencesWrite());
        EXPECT_EQ(texte(trousseau.entrees), "Default/database/password=pw\n"
                                            "Default/publication/ht_motdepasse=ht");
    }
}

TEST_F(PreferencesFileTest, FailedWriteKeepsThePreviousFileAndSaysSo) {
    fichier("<langue_app>en</langue_app>");
    const QByteArray avant = lire(chemin());
    // "profil_defaut" was never set: writing would lose it.
    testsupport::LogCapture log;
    // The save stops at the missing key before the file is touched: the bytes stay as they were,
    // and the log names the key instead of an error code.
    EXPECT_FALSE(fichierPrefs.PreferencesWrite());
    EXPECT_EQ(lire(chemin()), avant);
    EXPECT_EQ(log.lines(),
              QStringList{QStringLiteral("Erreur à l'écriture de Marovinta_Preferences.xml: profil_defaut")});

    // A file that cannot be replaced: false and the log line with the code.
    store.SetGlobalValue(QStringLiteral("profil_defaut"), QString());
    // A folder in the file's place makes the replacement fail whatever the rights of the account
    // running the tests, which removing write permission would not do for an administrator.
    QFile::remove(chemin());
    QDir().mkdir(chemin());
    EXPECT_FALSE(fichierPrefs.PreferencesWrite());
    // The capture has run since the first failure, so its line is still at index 0 and the new one
    // is at index 1.
    ASSERT_EQ(log.lines().size(), 2);
    EXPECT_TRUE(
        log.lines().at(1).startsWith(QStringLiteral("Erreur à l'écriture de Marovinta_Preferences.xml(")));

    // ...and the user is told which file and why.
    ASSERT_EQ(rapports.appels.size(), 1);
    EXPECT_TRUE(
        rapports.appels[0].contains(QStringLiteral("|Error writing file|Unable to save preferences.\n") +
                                    QDir::toNativeSeparators(chemin()) + QStringLiteral(": ")))
        << rapports.appels[0].toStdString();

    rapports.appels.clear();
    // PreferencesInit was not run on this store, so it has no preference folder. The message then
    // ends after its first sentence, with no path or reason to add.
    PreferencesStore sansDossier;
    PreferencesFile f(sansDossier, secrets, rapports.fonction());
    EXPECT_FALSE(f.PreferencesWrite());
    EXPECT_EQ(rapports.appels,
              QStringList{QStringLiteral("0|Error writing file|Unable to save preferences.")});
}

// A file that takes only part of what it is given (its size limit reached), whether the cut comes while
// the writer's buffer is emptied at the end (a usual, small file) or during a write (a large one): the old
// file stays, and the user is told which file failed and why, in words of the interface.
TEST_F(PreferencesFileTest, AShortWriteSaysTheFileCouldNotBeWrittenWhole) {
    ASSERT_EQ(profils.PreferencesCreateProfil(QStringLiteral("Films"), QStringLiteral("LocalSQL")),
              ProfileManager::Creation::Created);
    store.SetGlobalValue(QStringLiteral("profil_defaut"), QStringLiteral("Films"));
    const QString attendu =
        QStringLiteral("2|Error writing file|Unable to save preferences.\n") +
        QDir::toNativeSeparators(chemin()) +
        QStringLiteral(": the file could not be written whole (disk full or file too large)");
    // The length sets where the cut falls. With 0 the whole text stays in the writer's buffer
    // until the end, and with 40000 characters it is too long for that. Both must give the same
    // message.
    for (const int longueur : {0, 40000}) {
        SCOPED_TRACE(longueur);
        store.SetGlobalValue(QStringLiteral("repertoire_sauvegarde"), QString(longueur, u'x'));
        // This write has no limit and must succeed: it measures the full size for this length, so
        // that half of it is certain to be too little for the next one.
        ASSERT_TRUE(fichierPrefs.PreferencesWrite());
        const qint64 taille = QFileInfo(chemin()).size();
        // Recognisable old content: after the failed write the file must still hold exactly this
        // word, neither a part of the new text nor nothing.
        ASSERT_TRUE(ecrire(chemin(), "ancien"));
        rapports.appels.clear();
        {
            // The limit is lifted at the end of the block, so it affects neither the reading of
            // the file below nor the next round's measuring write.
            testsupport::LimiteTailleFichier limite(taille / 2);
            ASSERT_TRUE(limite.Active());
            EXPECT_FALSE(fichierPrefs.PreferencesWrite());
        }
        EXPECT_EQ(lire(chemin()), "ancien");
        ASSERT_EQ(rapports.appels.size(), 1);
        EXPECT_EQ(rapports.appels[0].toStdString(), attendu.toStdString());
    }
}

TEST_F(PreferencesFileTest, SecretsFollowRenamedAndDeletedProfiles) {
    store.SetGlobalValue(QStringLiteral("profil_defaut"), QStringLiteral("A"));
    ASSERT_EQ(profils.PreferencesCreateProfil(QStringLiteral("A"), QStringLiteral("MySQL")),
              ProfileManager::Creation::Created);
    store.SetProfilValue(QStringLiteral("database/password"), QStringLiteral("pw"), QStringLiteral("A"));
    ASSERT_TRUE(fichierPrefs.PreferencesWrite());
    // The file does not hold the password, so finding it after this read shows that it came back
    // from the credential store.
    ASSERT_TRUE(fichierPrefs.PreferencesRead());
    EXPECT_EQ(valeur(QStringLiteral("database/password"), QStringLiteral("A")),
              QVariant(QStringLiteral("pw")));

    // Cancelled changes (read again without a write) keep the secret.
    profils.PreferencesDeleteProfil(QStringLiteral("A"));
    // Deleting a profile changes the store alone. The read brings A back from the file, and since
    // no write took place its entry must still be there.
    ASSERT_TRUE(fichierPrefs.PreferencesRead());
    EXPECT_EQ(secrets.entrees.keys(), QStringList{QStringLiteral("A/database/password")});

    ASSERT_TRUE(store.RenameProfil(QStringLiteral("A"), QStringLiteral("B")));
    ASSERT_TRUE(fichierPrefs.PreferencesWrite());
    // The list has a single key: the rename added the entry under B and also took away the one
    // under A.
    EXPECT_EQ(secrets.entrees.keys(), QStringList{QStringLiteral("B/database/password")});

    // The credential store keeps the exact name: a change of letter case alone moves the secrets too,
    // and a profile deleted and made again in other letters does not leave the old one's behind.
    ASSERT_TRUE(store.RenameProfil(QStringLiteral("B"), QStringLiteral("b")));
    ASSERT_TRUE(fichierPrefs.PreferencesWrite());
    EXPECT_EQ(texte(secrets.entrees), "b/database/password=pw");
    profils.PreferencesDeleteProfil(QStringLiteral("b"));
    // The deletion of b and the creation of B happen with no write between them. The store treats
    // the two names as one, but the credential keys differ, so the save must still remove the
    // entry under b while writing the one under B.
    ASSERT_EQ(profils.PreferencesCreateProfil(QStringLiteral("B"), QStringLiteral("MySQL")),
              ProfileManager::Creation::Created);
    store.SetProfilValue(QStringLiteral("database/password"), QStringLiteral("neuf"), QStringLiteral("B"));
    ASSERT_TRUE(fichierPrefs.PreferencesWrite());
    EXPECT_EQ(texte(secrets.entrees), "B/database/password=neuf");

    // A copy takes its source's secrets, kept under its own name and never in the file.
    ASSERT_EQ(profils.PreferencesDuplicateProfil(QStringLiteral("B")), QStringLiteral("B.1"));
    ASSERT_TRUE(fichierPrefs.PreferencesWrite());
    // B.1 comes first because the map compares whole keys: after the letter B, the full stop sorts
    // before the slash.
    EXPECT_EQ(texte(secrets.entrees), "B.1/database/password=neuf\nB/database/password=neuf");
    EXPECT_FALSE(lire(chemin()).contains("neuf"));
    // The copy and its source are deleted in turn and one write follows, which has to clear the
    // entries of both.
    profils.PreferencesDeleteProfil(QStringLiteral("B.1"));

    profils.PreferencesDeleteProfil(QStringLiteral("B"));
    ASSERT_TRUE(fichierPrefs.PreferencesWrite());
    EXPECT_TRUE(secrets.entrees.isEmpty());
}

// A credential store that looks, before each change, at the preferences file as it is on disk then.
class MagasinSurveille : public MemoryCredentialStore {
public:
    // The hook runs before the change is made, so it sees the file and the entries as they would
    // be left if the program ended at this call.
    Result WriteSecret(const QString& profil, const QString& cle, const QString& valeur) override {
        avant();
        return MemoryCredentialStore::WriteSecret(profil, cle, valeur);
    }
    void RemoveSecret(const QString& profil, const QString& cle) override {
        avant();
        MemoryCredentialStore::RemoveSecret(profil, cle);
    }
    // Empty by default so that calls need no test; the hook is installed once the starting state
    // has been saved, and the first write is not watched.
    std::function<void()> avant = [] {};
};

// The program may end during any keyring call of a save (a logout while the keyring asks to be unlocked):
// a renamed profile must find its secrets under the name the file holds at each of those moments.
TEST_F(PreferencesFileTest, ARenameCutOffDuringTheKeyringCallsKeepsTheSecretsOfTheNameInTheFile) {
    MagasinSurveille magasin;
    PreferencesFile prefs(store, magasin, rapports.fonction(), QStringLiteral("3.11.1"));
    store.SetGlobalValue(QStringLiteral("profil_defaut"), QStringLiteral("A"));
    ASSERT_EQ(profils.PreferencesCreateProfil(QStringLiteral("A"), QStringLiteral("MySQL")),
              ProfileManager::Creation::Created);
    store.SetProfilValue(QStringLiteral("database/password"), QStringLiteral("pw"), QStringLiteral("A"));
    ASSERT_TRUE(prefs.PreferencesWrite());
    ASSERT_TRUE(prefs.PreferencesRead());

    QStringList manques;
    int appels = 0;
    // At each call, a name present in the file must have its password in the store. The order that
    // satisfies this for A becoming B is: add B's entry while the file still says A, replace the
    // file, then remove A's entry. Removing first, or adding after the file is replaced, would put
    // a name in manques.
    magasin.avant = [&] {
        ++appels;
        const QByteArray fichier = lire(chemin());
        for (const QString& nom : {QStringLiteral("A"), QStringLiteral("B")}) {
            // Looks for the whole nom element, since a bare letter would match other text in the
            // file.
            if (fichier.contains(QByteArray("<nom>" + nom.toUtf8() + "</nom>")) &&
                !magasin.entrees.contains(nom + QStringLiteral("/database/password")))
                manques << nom;
        }
    };
    ASSERT_TRUE(store.RenameProfil(QStringLiteral("A"), QStringLiteral("B")));
    ASSERT_TRUE(prefs.PreferencesWrite());
    // Without this check the test would pass if the hook had not run at all, as manques would be
    // empty then too.
    EXPECT_GT(appels, 0);
    EXPECT_EQ(manques, QStringList());
    EXPECT_TRUE(lire(chemin()).contains("<nom>B</nom>"));
    EXPECT_EQ(texte(magasin.entrees), "B/database/password=pw");
}

// Renames whose file cannot be written leave the keyring as the file still has it: no secret under a new
// name, which a profile made later under that name would take, and none written over a name the file holds
// for another profile. Written at last, the renames keep their secrets.
TEST_F(PreferencesFileTest, ARenameThatCouldNotBeWrittenLeavesTheKeyringAsTheFileHasIt) {
    store.SetGlobalValue(QStringLiteral("profil_defaut"), QStringLiteral("A"));
    // Both passwords carry the name of their first owner, so the final comparison shows which
    // secret went where.
    for (const char* nom : {"A", "B"}) {
        const QString n = QString::fromLatin1(nom);
        ASSERT_EQ(profils.PreferencesCreateProfil(n, QStringLiteral("MySQL")),
                  ProfileManager::Creation::Created);
        store.SetProfilValue(QStringLiteral("database/password"), QString(QStringLiteral("pw ") + n), n);
    }
    ASSERT_TRUE(fichierPrefs.PreferencesWrite());
    ASSERT_TRUE(fichierPrefs.PreferencesRead());
    const std::string avant = "A/database/password=pw A\nB/database/password=pw B";
    ASSERT_EQ(texte(secrets.entrees), avant);
    // A becomes C, and B takes the name A.
    ASSERT_TRUE(store.RenameProfil(QStringLiteral("A"), QStringLiteral("C")));
    // Possible because A has just been freed. In the credential store the two moves overlap:
    // writing B's password under A before A's has been carried to C would lose the first one, so
    // the renames cannot be handled as independent moves.
    ASSERT_TRUE(store.RenameProfil(QStringLiteral("B"), QStringLiteral("A")));
    {
        // Ten bytes is less than the XML declaration alone, so the file cannot be written whole.
        testsupport::LimiteTailleFichier limite(10);
        ASSERT_TRUE(limite.Active());
        EXPECT_FALSE(fichierPrefs.PreferencesWrite());
    }
    // Nothing may remain of the attempt: no entry under C, and A still has its own password, as
    // the file on disk still lists A and B.
    EXPECT_EQ(texte(secrets.entrees), avant);
    ASSERT_TRUE(fichierPrefs.PreferencesWrite());
    // The second write still knows both renames although the first one failed. The password first
    // set for A is now under C, and B's is under A.
    EXPECT_EQ(texte(secrets.entrees), "A/database/password=pw B\nC/database/password=pw A");
}

TEST_F(PreferencesFileTest, PasswordOfAnOlderFileMovesToTheCredentialStore) {
    // Models a file that still carries its password as text; the credential store is empty at this
    // point.
    fichier("<profil_defaut>P</profil_defaut>",
            "<database><type>MySQL</type><password>en clair</password></database>");
    ASSERT_TRUE(fichierPrefs.PreferencesRead());
    // A password found in the file is used as the profile's value until a write moves it.
    EXPECT_EQ(valeur(QStringLiteral("database/password")), QVariant(QStringLiteral("en clair")));
    ASSERT_TRUE(fichierPrefs.PreferencesWrite());
    EXPECT_FALSE(lire(chemin()).contains("en clair"));
    EXPECT_EQ(secrets.ReadSecret(QStringLiteral("P"), QStringLiteral("database/password")),
              QStringLiteral("en clair"));

    // A store that cannot keep it: held for the session, the user told once.
    secrets.entrees.clear();
    // From here on the memory store refuses secrets. The entries are cleared first so that the one
    // saved above does not stand in for the new one.
    secrets.refuser = true;
    store.SetProfilValue(QStringLiteral("database/password"), QStringLiteral("nouveau"), QStringLiteral("P"));
    ASSERT_TRUE(fichierPrefs.PreferencesWrite());
    ASSERT_TRUE(fichierPrefs.PreferencesWrite());
    // Two writes fail to store the password but a single report appears, and both still succeed: a
    // refused secret does not make the save fail. Nor does the refusal make the password fall back
    // into the file.
    EXPECT_EQ(rapports.appels.size(), 1);
    EXPECT_FALSE(lire(chemin()).contains("nouveau"));
}

// The keyring's notice is information, not an error: it goes to the notices' reporter when there is one.
TEST_F(PreferencesFileTest, TheSessionOnlySecretNoticeGoesToTheNoticesReporter) {
    QStringList notices;
    // The fifth constructor argument receives notices as a title and a detail. In the test above
    // it is not given, and the same notice arrives through the error reporter.
    PreferencesFile avecNotices(
        store, secrets, rapports.fonction(), QStringLiteral("3.11.1"),
        [&notices](const QString& titre, const QString& detail) { notices << titre + u'|' + detail; });
    fichier("<profil_defaut>P</profil_defaut>", "<database><type>MySQL</type></database>");
    ASSERT_TRUE(avecNotices.PreferencesRead());
    secrets.refuser = true;
    // The store's own explanation is passed on: it must appear after the fixed sentence, separated
    // by a blank line.
    secrets.raison = QStringLiteral("The keyring answered: the collection is locked");
    store.SetProfilValue(QStringLiteral("database/password"), QStringLiteral("nouveau"), QStringLiteral("P"));
    ASSERT_TRUE(avecNotices.PreferencesWrite());
    // Repeated to show that the notice is given once; the list compared below has one item.
    ASSERT_TRUE(avecNotices.PreferencesWrite());
    // The keyring's reason follows the sentence.
    EXPECT_EQ(notices, QStringList{QStringLiteral("Information|") + MPref2::kPrefsSecretNonConserve() +
                                   QStringLiteral("\n\nThe keyring answered: the collection is locked")});
    // The ordinary reporter stays silent, so the user does not get the same information a second
    // time as an error.
    EXPECT_TRUE(rapports.appels.isEmpty()) << rapports.appels.join(u'\n').toStdString();
}

TEST_F(PreferencesFileTest, ManyProfilesAreEachReadFromTheirOwnElement) {
    // Every profile differs in each group, and keys of one profile never leak into the next one.
    QByteArray profils;
    const int n = 400;
    for (int i = 0; i < n; ++i) {
        const QByteArray k = QByteArray::number(i);
        // The values follow from the index. Profile 7 has note 7, port 7 because 7 is odd, and
        // htaccess OUI because 7 % 3 is 1. Profile 6 has no port element and htaccess NON. A value
        // carried over from the element before would show in the even profiles, whose neighbour
        // has a port.
        profils += "<profil><nom>P" + k + "</nom><preferences_generales><note>" + k +
                   "</note></preferences_generales><database><host>h" + k + "</host>" +
                   (i % 2 ? QByteArray("<port>" + k + "</port>") : QByteArray()) +
                   "</database><publication><htaccess>" + (i % 3 ? "OUI" : "NON") +
                   "</htaccess></publication></profil>";
    }
    // The profiles travel in the first argument and the second is left null, so fichier() adds no
    // profile P; with it, the count below would be 401.
    fichier("<profil_defaut>P7</profil_defaut>" + profils);
    ASSERT_TRUE(fichierPrefs.PreferencesRead());
    ASSERT_EQ(store.GetProfilList().size(), n);
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        const QString p = QStringLiteral("P%1").arg(i);
        EXPECT_EQ(valeur(QStringLiteral("preferences_generales/note"), p), QVariant(qint64(i)));
        EXPECT_EQ(valeur(QStringLiteral("database/host"), p), QVariant(QStringLiteral("h%1").arg(i)));
        // An even profile must read 0, the value for a missing port, and not the port of the
        // profile before it.
        EXPECT_EQ(valeur(QStringLiteral("database/port"), p), QVariant(qint64(i % 2 ? i : 0)));
        EXPECT_EQ(valeur(QStringLiteral("publication/htaccess"), p), QVariant(i % 3 != 0));
    }
    EXPECT_EQ(store.GetGlobalValue(QStringLiteral("profil_defaut")), QVariant(QStringLiteral("P7")));
}

// The web sources' addresses have no page: a file that points a source elsewhere keeps it at each save.
TEST_F(PreferencesFileTest, WebSourceAddressesSurviveReadAndWrite) {
    // Two addresses and the loopback flag are given and the other addresses are left out, so the
    // test covers both what must be kept and what must read as empty.
    fichier("<internet><adresse_tmdb_api>http://127.0.0.1:8123</adresse_tmdb_api>"
            "<adresse_dvdfr>http://127.0.0.1:8124/dvdfr</adresse_dvdfr>"
            "<boucle_locale_permise>true</boucle_locale_permise></internet>",
            "<preferences_generales><support>DVD</support></preferences_generales>");
    ASSERT_TRUE(fichierPrefs.PreferencesRead());
    EXPECT_EQ(store.GetGlobalValue(QStringLiteral("internet/adresse_tmdb_api")),
              QVariant(QStringLiteral("http://127.0.0.1:8123")));
    EXPECT_EQ(store.GetGlobalValue(QStringLiteral("internet/adresse_moviecovers")), QVariant(QString()));
    // Changes something unrelated before the save, as a user would: the group must survive a write
    // that was made for another reason.
    store.SetGlobalValue(QStringLiteral("verifier_version"), false);
    ASSERT_TRUE(fichierPrefs.PreferencesWrite());
    EXPECT_TRUE(xmllintAccepte(chemin()));

    PreferencesStore relu;
    ASSERT_EQ(PrefsInit::PreferencesInit(relu, emplacements()), QString());
    PreferencesFile fichierRelu(relu, secrets, rapports.fonction(), QStringLiteral("3.11.1"));
    ASSERT_TRUE(fichierRelu.PreferencesRead());
    EXPECT_EQ(relu.GetGlobalValue(QStringLiteral("internet/adresse_tmdb_api")),
              QVariant(QStringLiteral("http://127.0.0.1:8123")));
    EXPECT_EQ(relu.GetGlobalValue(QStringLiteral("internet/adresse_dvdfr")),
              QVariant(QStringLiteral("http://127.0.0.1:8124/dvdfr")));
    // An address missing from the file is still empty after a write and a second read; the save
    // did not fill it in.
    EXPECT_EQ(relu.GetGlobalValue(QStringLiteral("internet/adresse_tmdb_images")), QVariant(QString()));
    EXPECT_TRUE(relu.GetGlobalValue(QStringLiteral("internet/boucle_locale_permise")).toBool());

    // Set back to the services' own, the group goes.
    for (const char* cle :
         {"internet/adresse_tmdb_api", "internet/adresse_dvdfr", "internet/boucle_locale_permise"})
        relu.SetGlobalValue(QLatin1String(cle), QString());
    ASSERT_TRUE(fichierRelu.PreferencesWrite());
    // An empty value in each of the three keys, the flag included, counts as not set. With nothing
    // left to hold, the whole element is dropped, not written empty.
    EXPECT_FALSE(lire(chemin()).contains("<internet>"));
}

// The start reads no secret: a profile's secrets are read from the credential store when one of
// them (or the whole profile) is first asked for, and a write leaves the unread ones as they are.
TEST_F(PreferencesFileTest, SecretsAreReadWhenTheirProfileAsksForThem) {
    // Counts the calls to ReadSecret, which is how the test sees when the secrets are loaded. The
    // result itself comes from the ordinary memory store.
    struct Comptage : MemoryCredentialStore {
        int lectures = 0;
        QString ReadSecret(const QString& profil, const QString& cle) override {
            ++lectures;
            return MemoryCredentialStore::ReadSecret(profil, cle);
        }
    } trousseau;
    for (const char* nom : {"A", "B", "C"})
        ASSERT_EQ(profils.PreferencesCreateProfil(QString::fromLatin1(nom), QStringLiteral("MySQL")),
                  ProfileManager::Creation::Created);
    store.SetGlobalValue(QStringLiteral("profil_defaut"), QStringLiteral("A"));
    for (const char* nom : {"A", "B", "C"}) {
        store.SetProfilValue(QStringLiteral("database/password"),
                             QString(QStringLiteral("pw ") + QLatin1String(nom)), QString::fromLatin1(nom));
        store.SetProfilValue(QStringLiteral("publication/code_acces"),
                             QString(QStringLiteral("code ") + QLatin1String(nom)), QString::fromLatin1(nom));
    }
    {
        // Lives in its own block: it only prepares the file and the entries, and the object under
        // test is the one made below.
        PreferencesFile ecrivain(store, trousseau, rapports.fonction());
        ASSERT_TRUE(ecrivain.PreferencesWrite());
    }

    PreferencesStore relu;
    // The folders are copied instead of running PreferencesInit, so the store starts with nothing
    // but the place of the file.
    relu.dossiers = store.dossiers;
    PreferencesFile lecteur(relu, trousseau, rapports.fonction());
    // Reset so that reads made while the file was being prepared are not counted.
    trousseau.lectures = 0;
    ASSERT_TRUE(lecteur.PreferencesRead());
    EXPECT_EQ(trousseau.lectures, 0);
    EXPECT_EQ(relu.GetProfilValue(QStringLiteral("database/type"), QStringLiteral("B")),
              QVariant(QStringLiteral("MySQL")));
    // Asking for an ordinary key of a profile loads none of its secrets.
    EXPECT_EQ(trousseau.lectures, 0);
    // The active profile connects: its four secrets, and no other profile's.
    EXPECT_EQ(relu.GetProfilValue(QStringLiteral("database/password")), QVariant(QStringLiteral("pw A")));
    // The first secret asked for loads the profile's four together, which is why code_acces costs
    // no further read below.
    EXPECT_EQ(trousseau.lectures, 4);
    EXPECT_EQ(relu.GetProfilValue(QStringLiteral("publication/code_acces")),
              QVariant(QStringLiteral("code A")));
    EXPECT_EQ(trousseau.lectures, 4);
    // A profile's page shows the whole profile.
    EXPECT_EQ(relu.Profil(QStringLiteral("B"))->value(QStringLiteral("database/password")),
              QVariant(QStringLiteral("pw B")));
    // Profil() hands out all the values at once, so it has to load the secrets first: 4 for A and
    // 4 for B.
    EXPECT_EQ(trousseau.lectures, 8);

    // Renamed before its secrets were read: they follow it. The write reads no other secret and leaves
    // those of the profiles not read in the credential store.
    ASSERT_TRUE(relu.RenameProfil(QStringLiteral("C"), QStringLiteral("D")));
    // Taken after the rename, so any reads the rename makes for C are already in the count and the
    // check below concerns the write alone.
    const int avant = trousseau.lectures;
    ASSERT_TRUE(lecteur.PreferencesWrite());
    EXPECT_EQ(trousseau.lectures, avant);
    // Calls the base class by name to look at the entry without raising the count.
    EXPECT_EQ(
        trousseau.MemoryCredentialStore::ReadSecret(QStringLiteral("D"), QStringLiteral("database/password")),
        QStringLiteral("pw C"));
    // The old name must be empty, which shows a move and not a copy.
    EXPECT_EQ(
        trousseau.MemoryCredentialStore::ReadSecret(QStringLiteral("C"), QStringLiteral("database/password")),
        QString());
    EXPECT_EQ(
        trousseau.MemoryCredentialStore::ReadSecret(QStringLiteral("A"), QStringLiteral("database/password")),
        QStringLiteral("pw A"));
    EXPECT_EQ(relu.GetProfilValue(QStringLiteral("database/password"), QStringLiteral("D")),
              QVariant(QStringLiteral("pw C")));
}

// The keyring's wait lets other work run: the preferences read again (the window's Cancel) during a
// secret's write, or written again (a second OK) during a removal, leave each profile's secrets as
// the file has them.
TEST_F(PreferencesFileTest, SecretsOfAWriteSurviveAReadOrWriteDuringTheKeyringWait) {
    struct Trousseau : MemoryCredentialStore {
        std::function<void()> pendantEcriture;
        std::function<void()> pendantSuppression;
        Result WriteSecret(const QString& profil, const QString& cle, const QString& valeur) override {
            // The hook is emptied before it runs. It starts another read or write that may come
            // back into this same method, and a hook still in place would then call itself without
            // end. It also makes the interruption happen once per round.
            if (const auto f = std::exchange(pendantEcriture, {}))
                f();
            return MemoryCredentialStore::WriteSecret(profil, cle, valeur);
        }
        void RemoveSecret(const QString& profil, const QString& cle) override {
            if (const auto f = std::exchange(pendantSuppression, {}))
                f();
            MemoryCredentialStore::RemoveSecret(profil, cle);
        }
    };
    // Lecture interrupts the storing of a secret with a read, Ecriture interrupts a removal with a
    // second write; each round has its own folder, store and credential entries.
    enum class Pendant { Lecture, Ecriture };
    for (const Pendant pendant : {Pendant::Lecture, Pendant::Ecriture}) {
        SCOPED_TRACE(pendant == Pendant::Lecture ? "read during a write" : "write during a removal");
        QTemporaryDir t;
        PreferencesStore s;
        ASSERT_EQ(PrefsInit::PreferencesInit(s, {t.filePath("app"), t.filePath("data"), t.filePath("cfg")}),
                  QString());
        Trousseau trousseau;
        PreferencesFile ecrivain(s, trousseau, rapports.fonction());
        FakeProfileDatabases b{t.filePath("data/Marovinta/Marovinta_databases")};
        ProfileManager gestion{s, b, [](const QString&) {}};
        // Three profiles of the file, their secrets set and written.
        for (const char* nom : {"A", "B", "C"})
            ASSERT_EQ(gestion.PreferencesCreateProfil(QString::fromLatin1(nom), QStringLiteral("MySQL")),
                      ProfileManager::Creation::Created);
        s.SetGlobalValue(QStringLiteral("profil_defaut"), QStringLiteral("A"));
        // This first write puts the profiles in the file before they have secrets. The passwords
        // set next then belong to profiles the file knows, as in ordinary use.
        ASSERT_TRUE(ecrivain.PreferencesWrite());
        for (const char* nom : {"A", "B", "C"}) {
            const QString n = QString::fromLatin1(nom);
            s.SetProfilValue(QStringLiteral("database/password"), QString(QStringLiteral("pw ") + n), n);
            s.SetProfilValue(QStringLiteral("publication/code_acces"), QString(QStringLiteral("code ") + n),
                             n);
        }
        ASSERT_TRUE(ecrivain.PreferencesWrite());

        // The deletion gives the next write something to remove, and the new password for A gives
        // it something to store, so either hook is sure to be reached.
        gestion.PreferencesDeleteProfil(QStringLiteral("C"));
        s.SetProfilValue(QStringLiteral("database/password"), QStringLiteral("new pw A"),
                         QStringLiteral("A"));
        // The hook is set after the preparing writes, so the interruption falls in the save below
        // and not in an earlier one.
        if (pendant == Pendant::Lecture)
            trousseau.pendantEcriture = [&] { ASSERT_TRUE(ecrivain.PreferencesRead()); };
        else
            trousseau.pendantSuppression = [&] { ASSERT_TRUE(ecrivain.PreferencesWrite()); };
        ASSERT_TRUE(ecrivain.PreferencesWrite());
        // An empty hook proves that it ran; otherwise the rest would describe an ordinary,
        // undisturbed save.
        EXPECT_FALSE(trousseau.pendantEcriture || trousseau.pendantSuppression);

        // The same result is expected in both rounds. A has its new password, although the read in
        // the middle reloaded the store while it was being saved, B is unchanged and both entries
        // of C are gone.
        EXPECT_EQ(texte(trousseau.entrees), "A/database/password=new pw A\n"
                                            "A/publication/code_acces=code A\n"
                                            "B/database/password=pw B\n"
                                            "B/publication/code_acces=code B");
        // A last read confirms that the file agrees with the entries: C is not listed, and B's
        // code is still found.
        ASSERT_TRUE(ecrivain.PreferencesRead());
        EXPECT_EQ(s.GetProfilList(), (QStringList{"A", "B"}));
        EXPECT_EQ(s.GetProfilValue(QStringLiteral("publication/code_acces"), QStringLiteral("B")),
                  QVariant(QStringLiteral("code B")));
    }
}

namespace {

// One running copy of the program over the test's home: its store, its file and its profile manager.
struct Instance {
    // The credential store comes in by reference and is shared between instances, as the keyring
    // is between copies of the program, while the preferences store is the instance's own. Reports
    // are dropped, since the test judges by the files and entries.
    Instance(const PrefsLocations& lieux, CredentialStore& secrets, const QString& dossierBases)
        : fichier(
              store, secrets, [](qint64, const QString&, const QString&) {}, QStringLiteral("3.11.1")),
          bases(dossierBases), gestion(store, bases, [](const QString&) {}) {
        // EXPECT is used because a fatal GoogleTest assertion contains a return and cannot be
        // placed in a constructor.
        EXPECT_EQ(PrefsInit::PreferencesInit(store, lieux), QString());
    }
    // Must stay the first member: fichier and gestion are built with a reference to it, and
    // gestion also needs bases.
    PreferencesStore store;
    PreferencesFile fichier;
    FakeProfileDatabases bases;
    ProfileManager gestion;
};

} // namespace

// Two copies on the same home, B started before A: B's writes keep the profiles A saved since B read
// the file, with all their values and secrets, and the secrets A changed; what B changed or deleted
// itself wins.
TEST_F(PreferencesFileTest, AWriteKeepsWhatAnotherCopySavedSinceTheRead) {
    // In the first case the other copy adds a profile, in the second it changes a password, and in
    // the third it adds a profile while B deletes one of its own.
    enum class Cas { ProfilAjoute, SecretChange, ProfilSupprime };
    for (const Cas cas : {Cas::ProfilAjoute, Cas::SecretChange, Cas::ProfilSupprime}) {
        SCOPED_TRACE(int(cas));
        // The file both copies start from: two MySQL profiles with their passwords.
        QFile::remove(chemin());
        // The fixture's store and entries outlive a round. Without the reset, the profiles could
        // not be created again and secrets of the round before would appear in the comparison.
        store.ClearProfils();
        secrets.entrees.clear();
        for (const char* nom : {"Default", "Old"}) {
            const QString n = QString::fromLatin1(nom);
            ASSERT_EQ(profils.PreferencesCreateProfil(n, QStringLiteral("MySQL")),
                      ProfileManager::Creation::Created);
            store.SetProfilValue(QStringLiteral("database/password"), QString(QStringLiteral("pw ") + n), n);
        }
        store.SetGlobalValue(QStringLiteral("profil_defaut"), QStringLiteral("Default"));
        ASSERT_TRUE(fichierPrefs.PreferencesWrite());
        ASSERT_TRUE(fichierPrefs.PreferencesRead());

        const QString bases = store.dossiers.database;
        // B and A have separate stores over the same folders and credential entries, so what one
        // saves reaches the other through the file and the credential store alone.
        Instance b(emplacements(), secrets, bases);
        Instance a(emplacements(), secrets, bases);
        ASSERT_TRUE(b.fichier.PreferencesRead());
        // B's connection reads its active profile's secrets.
        EXPECT_EQ(b.store.GetProfilValue(QStringLiteral("database/password")),
                  QVariant(QStringLiteral("pw Default")));
        ASSERT_TRUE(a.fichier.PreferencesRead());

        const QString kids = QStringLiteral("Kids");
        QString baseKids;
        // A changes the password that B has just loaded. B now holds the outdated pw Default in
        // memory, and its later write must not put it back.
        if (cas == Cas::SecretChange) {
            a.store.SetProfilValue(QStringLiteral("database/password"), QStringLiteral("pw A"),
                                   QStringLiteral("Default"));
        } else {
            ASSERT_EQ(a.gestion.PreferencesCreateProfil(kids, QStringLiteral("LocalSQL")),
                      ProfileManager::Creation::Created);
            a.store.SetProfilValue(QStringLiteral("publication/url_site_publication"),
                                   QStringLiteral("http://kids.example"), kids);
            a.store.SetProfilValue(QStringLiteral("publication/code_acces"), QStringLiteral("kc"), kids);
            // Kept so that the merged profile can be compared with the value A chose; the file
            // name is set at creation and is not known beforehand.
            baseKids = a.store.GetProfilValue(QStringLiteral("database/filename"), kids).toString();
            ASSERT_FALSE(baseKids.isEmpty());
        }
        // A saves after B's read, so from here B's picture of the file is out of date.
        ASSERT_TRUE(a.fichier.PreferencesWrite());

        // B picks a profile (or deletes one), and writes twice.
        b.store.SetGlobalValue(QStringLiteral("profil_defaut"), QStringLiteral("Old"));
        if (cas == Cas::ProfilSupprime)
            b.gestion.PreferencesDeleteProfil(QStringLiteral("Old"));
        // Kids is in the file but not in B's store. B must tell a profile it has not seen, which
        // it keeps, from one it deleted itself, which goes.
        ASSERT_TRUE(b.fichier.PreferencesWrite());
        // The second write starts from a file B has already merged. It must not take Kids, met
        // during the first write, for a profile that B has since removed.
        ASSERT_TRUE(b.fichier.PreferencesWrite());

        // A third instance reads the result, so the checks rest on what was saved and not on what
        // A or B still hold in memory.
        Instance relu(emplacements(), secrets, bases);
        ASSERT_TRUE(relu.fichier.PreferencesRead());
        // The default name is B's choice in all three cases, even in the last one, where B has
        // deleted the profile of that name.
        EXPECT_EQ(relu.store.GetGlobalValue(QStringLiteral("profil_defaut")),
                  QVariant(QStringLiteral("Old")));
        switch (cas) {
        case Cas::ProfilAjoute:
            EXPECT_EQ(relu.store.GetProfilList().join(u','), QStringLiteral("Default,Kids,Old"));
            EXPECT_EQ(relu.store.GetProfilValue(QStringLiteral("publication/url_site_publication"), kids),
                      QVariant(QStringLiteral("http://kids.example")));
            EXPECT_EQ(relu.store.GetProfilValue(QStringLiteral("database/filename"), kids),
                      QVariant(baseKids));
            // The entries are compared as a whole: Kids keeps its code and B's two writes changed
            // no other password.
            EXPECT_EQ(texte(secrets.entrees), "Default/database/password=pw Default\n"
                                              "Kids/publication/code_acces=kc\n"
                                              "Old/database/password=pw Old");
            break;
        case Cas::SecretChange:
            EXPECT_EQ(relu.store.GetProfilList().join(u','), QStringLiteral("Default,Old"));
            // B had loaded this secret but not changed it, so A's newer value stands. What counts
            // is whether B changed a value, not whether it differs from the stored one.
            EXPECT_EQ(texte(secrets.entrees), "Default/database/password=pw A\n"
                                              "Old/database/password=pw Old");
            // A secret B changes itself is written.
            b.store.SetProfilValue(QStringLiteral("publication/code_acces"), QStringLiteral("bc"),
                                   QStringLiteral("Default"));
            ASSERT_TRUE(b.fichier.PreferencesWrite());
            // B's new code is stored while the password keeps A's value: secrets are settled one
            // at a time, so changing one does not bring back B's old copy of another in the same
            // profile.
            EXPECT_EQ(texte(secrets.entrees), "Default/database/password=pw A\n"
                                              "Default/publication/code_acces=bc\n"
                                              "Old/database/password=pw Old");
            break;
        case Cas::ProfilSupprime:
            // B's deletion of Old and A's addition of Kids both hold, and the password of Old has
            // left the credential store with it.
            EXPECT_EQ(relu.store.GetProfilList().join(u','), QStringLiteral("Default,Kids"));
            EXPECT_EQ(texte(secrets.entrees), "Default/database/password=pw Default\n"
                                              "Kids/publication/code_acces=kc");
            break;
        }
    }
}
