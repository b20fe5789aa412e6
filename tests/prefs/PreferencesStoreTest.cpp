/*
 * Checks PreferencesStore, which holds named profiles of key/value pairs beside a set of global
 * values. Each test builds its own store, fills it through PutProfil and SetGlobalValue, then
 * reads it back. The global "profil_defaut" ties the two halves together: a getter or setter
 * called without a profile name works on the profile it names, and finds none if that profile is
 * missing. Names and keys are matched whatever their letter case. The later tests bring in the
 * outside world, with real files and links to compare databases, and a secrets reader that changes
 * the store while a call is still running.
 */
#include "prefs/PreferencesStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds a profile holding five database keys. An omitted argument is stored as an empty text, so
// its key still exists, unlike in a bare PrefValues(), which has no key at all; the tests on
// encoding and on comparison rely on that difference.
PrefValues profil(const char* type, const char* fichier = "", const char* host = "", const char* base = "",
                  const char* prefix = "") {
    PrefValues p;
    p.set(QStringLiteral("database/type"), QString::fromUtf8(type));
    p.set(QStringLiteral("database/filename"), QString::fromUtf8(fichier));
    p.set(QStringLiteral("database/host"), QString::fromUtf8(host));
    p.set(QStringLiteral("database/base"), QString::fromUtf8(base));
    p.set(QStringLiteral("database/prefix"), QString::fromUtf8(prefix));
    return p;
}

} // namespace

TEST(PreferencesStoreTest, EmptyProfileNameFollowsProfilDefaut) {
    PreferencesStore s;
    PrefValues films = profil("LocalSQL");
    films.set(QStringLiteral("database/prefix"), QStringLiteral("mv_"));
    s.PutProfil(QStringLiteral("Films"), films);

    // No "profil_defaut": no active profile.
    EXPECT_FALSE(s.GetProfilValue(QStringLiteral("database/type")).isValid());
    // Without an active profile there is no prefix to add, so the table name comes back as given.
    EXPECT_EQ(s.GetTable(QStringLiteral("films")), QStringLiteral("films"));
    // With no active profile to receive it, the write is dropped. Reading Films by name then still
    // gives the empty host that profil() stored, not "x".
    s.SetProfilValue(QStringLiteral("database/host"), QStringLiteral("x"));
    EXPECT_EQ(s.GetProfilValue(QStringLiteral("database/host"), QStringLiteral("Films")).toString(),
              QString());

    // FILMS finds the profile stored as Films, and its prefix "mv_" turns "films" into "mv_films".
    s.SetGlobalValue(QStringLiteral("profil_defaut"), QStringLiteral("FILMS"));
    EXPECT_EQ(s.GetTable(QStringLiteral("films")), QStringLiteral("mv_films"));
    EXPECT_EQ(s.GetProfilValue(QStringLiteral("DATABASE/Type")).toString(), QStringLiteral("LocalSQL"));
    // Written through the active profile and read back by name, which shows that both ways reach
    // the same profile.
    s.SetProfilValue(QStringLiteral("database/host"), QStringLiteral("serveur"));
    EXPECT_EQ(s.GetProfilValue(QStringLiteral("database/host"), QStringLiteral("films")).toString(),
              QStringLiteral("serveur"));

    // A missing key reads as no value and leaves the profile as it was.
    const qsizetype avant = s.Profil(QStringLiteral("Films"))->size();
    EXPECT_FALSE(s.GetProfilValue(QStringLiteral("preferences_generales/zone")).isValid());
    // An invalid QVariant converts to 0, so a caller that wants a number gets 0 for a missing key.
    EXPECT_EQ(s.GetProfilValue(QStringLiteral("preferences_generales/note")).toLongLong(), 0);
    // Guards against a lookup that inserts the key it fails to find, as operator[] does on a QMap:
    // the two reads above would then have made the profile larger.
    EXPECT_EQ(s.Profil(QStringLiteral("Films"))->size(), avant);

    // "profil_defaut" naming a deleted profile: no active profile; named ones still answer.
    s.PutProfil(QStringLiteral("Autre"), profil("MySQL"));
    s.RemoveProfil(QStringLiteral("Films"));
    // Autre is now the sole profile left, yet it does not stand in for the one that
    // "profil_defaut" names.
    EXPECT_FALSE(s.GetProfilValue(QStringLiteral("database/type")).isValid());
    EXPECT_EQ(s.GetProfilValue(QStringLiteral("database/type"), QStringLiteral("Autre")).toString(),
              QStringLiteral("MySQL"));
    // Setting a value for a missing profile creates nothing.
    s.SetProfilValue(QStringLiteral("database/type"), QStringLiteral("x"), QStringLiteral("Nouveau"));
    EXPECT_FALSE(s.ProfilExists(QStringLiteral("Nouveau")));
}

TEST(PreferencesStoreTest, ProfileListIsSortedAndNamesIgnoreCase) {
    PreferencesStore s;
    EXPECT_TRUE(s.GetProfilList().isEmpty());
    for (const char* nom : {"zeta", "Alpha", "beta"})
        s.PutProfil(QString::fromUtf8(nom), PrefValues());
    // Put in as zeta, Alpha, beta: the list is sorted by name, not by order of insertion, and
    // gives each name in the letter case it was stored with.
    EXPECT_EQ(s.GetProfilList(), (QStringList{"Alpha", "beta", "zeta"}));
    EXPECT_TRUE(s.ProfilExists(QStringLiteral("ALPHA")));
    // Nothing was stored under the empty name and no "profil_defaut" is set, so the empty name
    // matches no profile.
    EXPECT_FALSE(s.ProfilExists(QString()));
}

TEST(PreferencesStoreTest, EncodingFollowsDatabaseType) {
    PreferencesStore s;
    s.PutProfil(QStringLiteral("a"), profil("localsql"));
    s.PutProfil(QStringLiteral("b"), profil("MySQL"));
    s.PutProfil(QStringLiteral("c"), PrefValues());
    // Only the SQLite type, in any letter case, gives UTF-8. Latin-1 is the answer for MySQL, for
    // a profile without a type and for a profile that does not exist, so the call has a result in
    // each case.
    EXPECT_EQ(s.GetDBEncoding(QStringLiteral("a")), QStringConverter::Utf8);
    EXPECT_EQ(s.GetDBEncoding(QStringLiteral("b")), QStringConverter::Latin1);
    EXPECT_EQ(s.GetDBEncoding(QStringLiteral("c")), QStringConverter::Latin1);
    EXPECT_EQ(s.GetDBEncoding(QStringLiteral("absent")), QStringConverter::Latin1);
    s.SetGlobalValue(QStringLiteral("profil_defaut"), QStringLiteral("A"));
    // With no argument the active profile decides: "A" finds "a", whose type is localsql.
    EXPECT_EQ(s.GetDBEncoding(), QStringConverter::Utf8);
}

TEST(PreferencesStoreTest, RenameKeepsValuesAndRefusesTakenNames) {
    PreferencesStore s;
    s.PutProfil(QStringLiteral("Films"), profil("LocalSQL", "/x.data"));
    s.PutProfil(QStringLiteral("Series"), profil("MySQL"));
    s.SetGlobalValue(QStringLiteral("profil_defaut"), QStringLiteral("Films"));

    // Three refusals: the name the profile already has, a name taken by another profile in a
    // different letter case, and a source that does not exist. The list read afterwards shows that
    // none of them changed anything.
    EXPECT_FALSE(s.RenameProfil(QStringLiteral("Films"), QStringLiteral("Films")));
    EXPECT_FALSE(s.RenameProfil(QStringLiteral("Films"), QStringLiteral("SERIES")));
    EXPECT_FALSE(s.RenameProfil(QStringLiteral("Absent"), QStringLiteral("Autre")));
    EXPECT_EQ(s.GetProfilList(), (QStringList{"Films", "Series"}));

    // The source is looked up whatever its letter case, so "films" renames Films.
    EXPECT_TRUE(s.RenameProfil(QStringLiteral("films"), QStringLiteral("Cinema")));
    EXPECT_EQ(s.GetProfilList(), (QStringList{"Cinema", "Series"}));
    EXPECT_EQ(s.GetProfilValue(QStringLiteral("database/filename"), QStringLiteral("Cinema")).toString(),
              QStringLiteral("/x.data"));
    // "profil_defaut" still names the old name: no active profile until the caller sets it.
    EXPECT_EQ(s.GetGlobalValue(QStringLiteral("profil_defaut")).toString(), QStringLiteral("Films"));
    EXPECT_FALSE(s.GetProfilValue(QStringLiteral("database/type")).isValid());

    // A change of letter case alone renames the profile, its values kept.
    EXPECT_FALSE(s.RenameProfil(QStringLiteral("cinema"), QStringLiteral("Cinema")));
    // The call above is refused because the new name is exactly the stored one, Cinema, although
    // the argument "cinema" is spelled otherwise. Here the new spelling differs from the stored
    // one, and the name found as taken is the profile's own, so the rename goes through.
    EXPECT_TRUE(s.RenameProfil(QStringLiteral("Cinema"), QStringLiteral("cinema")));
    // The sort ignores letter case: by character code "S" (83) comes before "c" (99) and Series
    // would be listed first.
    EXPECT_EQ(s.GetProfilList(), (QStringList{"cinema", "Series"}));
    EXPECT_EQ(s.GetProfilValue(QStringLiteral("database/filename"), QStringLiteral("cinema")).toString(),
              QStringLiteral("/x.data"));

    // A profile named by the empty text can be renamed, not reached through the empty argument.
    s.PutProfil(QString(), profil("MySQL"));
    // RenameProfil takes the empty name literally. "profil_defaut" names Films, which is gone, so
    // reading the empty name as the active profile would have found nothing to rename.
    EXPECT_TRUE(s.RenameProfil(QString(), QStringLiteral("Vide")));
}

TEST(PreferencesStoreTest, CompareDatabases) {
    PreferencesStore s;
    s.PutProfil(QStringLiteral("sqlA"), profil("LocalSQL", "/a.data"));
    // Same SQLite database as sqlA: type and path differ by letter case alone.
    s.PutProfil(QStringLiteral("sqlA2"), profil("localsql", "/A.DATA"));
    s.PutProfil(QStringLiteral("sqlB"), profil("LocalSQL", "/b.data"));
    s.PutProfil(QStringLiteral("my1"), profil("MySQL", "/a.data", "srv", "base", "p_"));
    // Same MySQL database as my1. The host differs by letter case alone, and the file path, which
    // does differ, plays no part for this type.
    s.PutProfil(QStringLiteral("my2"), profil("MySQL", "/other.data", "SRV", "base", "p_"));
    s.PutProfil(QStringLiteral("my3"), profil("MySQL", "", "srv", "base", "q_"));
    // A key with an invalid value (host) and keys left out altogether (base, prefix) must compare
    // equal to the empty texts that profil("MySQL") stores in myVide2.
    PrefValues sansValeurs;
    sansValeurs.set(QStringLiteral("database/type"), QStringLiteral("MySQL"));
    sansValeurs.set(QStringLiteral("database/host"), QVariant());
    s.PutProfil(QStringLiteral("myVide"), sansValeurs);
    s.PutProfil(QStringLiteral("myVide2"), profil("MySQL"));

    struct Cas {
        const char* a;
        const char* b;
        bool meme;
    };
    // sqlA and my1 share the path /a.data, but their types differ, so they are two databases. my1
    // and my3 share host and base, and the prefix alone, "p_" against "q_", sets them apart.
    for (const Cas& c : {Cas{"sqlA", "sqlA2", true}, Cas{"sqlA", "sqlB", false}, Cas{"sqlA", "my1", false},
                         Cas{"my1", "my2", true}, Cas{"my1", "my3", false}, Cas{"myVide", "myVide2", true}}) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(s.CompareDBProfil(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.meme);
        // The answer must not depend on which profile comes first.
        EXPECT_EQ(s.CompareDBProfil(QString::fromUtf8(c.b), QString::fromUtf8(c.a)), c.meme);
    }
}

// A profile whose file is a link to another profile's, or its path written otherwise, designates the same
// database: it is no target to move films to.
TEST(PreferencesStoreTest, OneFileByTwoPathsIsOneDatabase) {
    QTemporaryDir dir;
    const QString fichier = dir.filePath(QStringLiteral("films.data"));
    // An empty file is enough, but it has to exist: a link or a path through ".." can be traced to
    // the same file only if there is one on disk.
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    ASSERT_TRUE(QFile::link(fichier, dir.filePath(QStringLiteral("lien.data"))));
    // The folder must exist for "sous/../films.data" to lead anywhere on disk.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sous")));
    PreferencesStore s;
    // Stores an SQLite profile whose path is joined to the temporary folder as written, with ".."
    // left in. The UTF-8 bytes behind constData() last until the end of the full expression, hence
    // long enough for profil() to copy them.
    const auto sur = [&](const char* nom, const char* chemin) {
        s.PutProfil(QString::fromLatin1(nom),
                    profil("LocalSQL", dir.filePath(QString::fromLatin1(chemin)).toUtf8().constData()));
    };
    sur("a", "films.data");
    sur("lien", "lien.data");
    sur("detour", "sous/../films.data");
    sur("absent", "absent.data");
    sur("absent2", "sous/../absent.data");
    EXPECT_TRUE(s.CompareDBProfil(QStringLiteral("a"), QStringLiteral("lien")));
    EXPECT_TRUE(s.CompareDBProfil(QStringLiteral("detour"), QStringLiteral("a")));
    EXPECT_FALSE(s.CompareDBProfil(QStringLiteral("a"), QStringLiteral("absent")));
    // Two paths of no file are compared as written.
    EXPECT_FALSE(s.CompareDBProfil(QStringLiteral("absent"), QStringLiteral("absent2")));
}

// The keyring's wait lets other work run: a profile read again (the preferences window's Cancel) or
// deleted while its secrets are being read leaves a store that each call still reads safely.
TEST(PreferencesStoreTest, ProfileReadAgainOrGoneDuringItsSecretsRead) {
    // One call made on the store, what happens to Films while that call reads its secrets, then
    // the result expected from the call and the access code left in the store.
    struct Cas {
        const char* nom;
        bool relu; // read again from the file, else deleted
        std::function<QVariant(PreferencesStore&)> appel;
        QVariant attendu;
        QVariant codeAttendu; // the profile's access code afterwards
    };
    const QString films = QStringLiteral("Films");
    const QString code = QStringLiteral("publication/code_acces");
    const auto lire = [films](PreferencesStore& s) {
        return s.GetProfilValue(QStringLiteral("database/password"), films);
    };
    const auto profilEntier = [films](PreferencesStore& s) {
        const PrefValues* p = s.Profil(films);
        return p ? p->value(QStringLiteral("database/password")) : QVariant(QStringLiteral("<none>"));
    };
    // The write must land in the profile as it stands after the secrets are read: "neuf" is then
    // found in the profile put back, and a deleted profile is not created anew.
    const auto changer = [films, code](PreferencesStore& s) {
        s.SetProfilValue(code, QStringLiteral("neuf"), films);
        return QVariant(s.ProfilExists(films));
    };
    // The && stops at a refused rename, so a deleted profile gives false without looking for
    // Cinema.
    const auto renommer = [films](PreferencesStore& s) {
        return QVariant(s.RenameProfil(films, QStringLiteral("Cinema")) &&
                        s.GetProfilValue(QStringLiteral("database/type"), QStringLiteral("Cinema")) ==
                            QVariant(QStringLiteral("MySQL")));
    };
    const Cas cas[] = {
        {"read, read again", true, lire, QStringLiteral("secret"), QStringLiteral("secret")},
        {"read, deleted", false, lire, QVariant(), QVariant()},
        {"whole profile, read again", true, profilEntier, QStringLiteral("secret"), QStringLiteral("secret")},
        {"whole profile, deleted", false, profilEntier, QStringLiteral("<none>"), QVariant()},
        {"set, read again", true, changer, true, QStringLiteral("neuf")},
        {"set, deleted", false, changer, false, QVariant()},
        {"rename, deleted", false, renommer, false, QVariant()},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        PreferencesStore s;
        // This profile holds no password and no access code, so "secret" in a result can come only
        // from the reader set below.
        const auto remettre = [&s, films] { s.PutProfil(films, profil("MySQL"), true); };
        remettre();
        bool premiere = true;
        s.SetLecteurSecrets([&](const QString&, const QString&) {
            // std::exchange yields true on the first call alone, so the store is upset once, in
            // the middle of the first read. Later reads just return the secret.
            if (std::exchange(premiere, false)) {
                // Empties the store under the running call: a pointer or reference to Films taken
                // before the secrets were read no longer leads to a live profile.
                s.ClearProfils();
                if (c.relu)
                    remettre();
            }
            return QStringLiteral("secret");
        });
        EXPECT_EQ(c.appel(s), c.attendu);
        // Films is back or gone as the reader left it; the interrupted call neither revives nor
        // duplicates it.
        EXPECT_EQ(s.GetProfilList(), c.relu ? QStringList{films} : QStringList());
        EXPECT_EQ(s.GetProfilValue(code, films), c.codeAttendu);
    }
}
