/*
 * Follows a preferences session from Ouvrir, through changes to the shared MPref2 and MPrefsListe
 * stores, to Annuler or Terminer. Annuler brings the stores back from the file, or from the copy
 * taken at opening when the file can't be read. Database files noted during the session go to the
 * trash at its end unless a remaining profile names them. Callbacks record the errors and the
 * trashed paths in the fixture, whose starting profiles Bureau and Maison are what the expected
 * lists rest on.
 */
#include "FixturePreferences.h"

#include "core/LectureBornee.h"
#include "preferences/SessionPreferences.h"
#include "preferences/TextesPreferences.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QFileInfo>

namespace {

class Session : public FixturePreferences {
protected:
    // The callbacks capture the fixture, so a session built from them must not outlive the test.
    SessionPreferences::Services services() {
        SessionPreferences::Services s;
        s.rapport = [this](qint64, const QString& titre, const QString& detail) {
            erreurs_ << titre + u'|' + detail;
        };
        // Plays the trash by noting the path and deleting the file, so a test can check both the
        // request and the disk. The result of the deletion is passed back to the session.
        s.versCorbeille = [this](const QString& chemin) {
            corbeille_ << chemin;
            return QFile::remove(chemin);
        };
        return s;
    }
    // Replaces the whole preferences file behind the session's back. The file closes on return, so
    // the session reads the complete bytes.
    void ecrireOctets(const QByteArray& octets) {
        QFile f(cheminPreferences());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(octets);
    }
};

} // namespace

TEST_F(Session, FichierIllisibleNEstJamaisRemplace) {
    ecrireOctets("<pas du xml");
    SessionPreferences session(services());
    EXPECT_FALSE(session.Ouvrir());
    // The profiles in use stay; none is made up to stand alone in a rewritten file.
    EXPECT_EQ(MPref2::PreferencesGetProfilList(), (QStringList{"Bureau", "Maison"}));
    EXPECT_TRUE(session.CreerProfilParDefaut().isEmpty());
    // The failed opening has already reported its error. Clearing the list leaves only the one
    // from the refused write to be counted.
    erreurs_.clear();
    // After an opening that failed, writing is refused, so the bytes that could not be read are
    // still there for the user to recover.
    EXPECT_FALSE(session.EcrirePreferences());
    EXPECT_EQ(contenu(cheminPreferences()), QByteArray("<pas du xml"));
    ASSERT_EQ(erreurs_.size(), 1);
    EXPECT_TRUE(erreurs_[0].contains(QStringLiteral("it was not replaced"))) << erreurs_[0].toStdString();
}

// A file past its cap says so, and names the file, before what the window does about it.
TEST_F(Session, FichierAuDelaDeSaTailleMaxLeDit) {
    QByteArray octets = contenu(cheminPreferences());
    // Spaces after the root element leave the XML well formed, so size is the only reason for the
    // refusal.
    octets.append(QByteArray(200, ' '));
    ecrireOctets(octets);
    // The cap is one byte under the file's size: a file of 1200 bytes meets a cap of 1199, the
    // number the message must give.
    const LectureBornee::TailleMaxReduite reduite(octets.size() - 1);
    SessionPreferences session(services());
    EXPECT_FALSE(session.Ouvrir());
    ASSERT_EQ(erreurs_.size(), 1);
    const QString pourquoi =
        QStringLiteral(
            "Incorrect file|The file '%1' is larger than the program reads (%2 byte(s) at most).\n")
            .arg(QFileInfo(cheminPreferences()).fileName())
            .arg(octets.size() - 1);
    EXPECT_TRUE(erreurs_[0].startsWith(pourquoi)) << erreurs_[0].toStdString();
    EXPECT_TRUE(erreurs_[0].contains(QStringLiteral("could not be read"))) << erreurs_[0].toStdString();
    EXPECT_EQ(MPref2::PreferencesGetProfilList(), (QStringList{"Bureau", "Maison"}));
}

TEST_F(Session, FichierAbsentSansProfilNeCreePasDeProfilSeul) {
    QFile::remove(cheminPreferences());
    for (const QString& p : MPref2::PreferencesGetProfilList())
        MPref2::PreferencesDeleteProfil(p);
    SessionPreferences session(services());
    // An absent file counts as a failed opening, so no default profile is made even though the
    // store is empty. A readable file without profiles, as in the next case, does get one.
    EXPECT_FALSE(session.Ouvrir());
    EXPECT_TRUE(session.CreerProfilParDefaut().isEmpty());
    EXPECT_TRUE(MPref2::PreferencesGetProfilList().isEmpty());
    EXPECT_FALSE(erreurs_.isEmpty());
}

TEST_F(Session, AnnulerRetireLaBaseCreeeEtLesReglagesDeListe) {
    const QByteArray liste = contenu(cheminListe());
    // A store without profiles in a readable file: the window makes "Default" and its database.
    for (const QString& p : MPref2::PreferencesGetProfilList())
        MPref2::PreferencesDeleteProfil(p);
    ASSERT_TRUE(MPref2::PreferencesWrite());
    // Taken after the write, so it holds the state without profiles that the file must still have
    // at the end.
    const QByteArray preferences = contenu(cheminPreferences());

    SessionPreferences session(services());
    ASSERT_TRUE(session.Ouvrir());
    // Makes the profile and its database file, and notes that file for the session itself: the
    // test never calls NoterBaseCreee, yet Annuler trashes it.
    const QString nom = session.CreerProfilParDefaut();
    ASSERT_EQ(nom, QStringLiteral("Default"));
    const QString base =
        MPref2::PreferencesGetProfilValue(QStringLiteral("database/filename"), nom).toString();
    ASSERT_TRUE(QFile::exists(base));
    // Removed from the store in memory only. Annuler has to bring it back, while the list file
    // stays the same byte for byte.
    MPrefsListe::PrefsListeDeleteSetting(QStringLiteral("Compact"));

    EXPECT_TRUE(session.Annuler());
    EXPECT_EQ(corbeille_, QStringList{base});
    EXPECT_FALSE(QFile::exists(base));
    EXPECT_TRUE(MPref2::PreferencesGetProfilList().isEmpty());
    EXPECT_TRUE(MPrefsListe::PrefsListeSettingExists(QStringLiteral("Compact")));
    // Nothing was written while the window was open.
    EXPECT_EQ(contenu(cheminPreferences()), preferences);
    EXPECT_EQ(contenu(cheminListe()), liste);
}

// The preferences file written while the window was open (the publishing wizard writes it): Cancel
// reads it back, and the database of a profile it names stays; one made after it goes.
TEST_F(Session, AnnulerGardeLaBaseQueNommeLeFichierEcritEntreTemps) {
    SessionPreferences session(services());
    ASSERT_TRUE(session.Ouvrir());
    // Creates a profile and notes its database, as a creation during the session requires. It uses
    // EXPECT because ASSERT returns without a value, which a lambda returning a path does not
    // allow.
    const auto creer = [&session](const QString& nom) {
        EXPECT_EQ(MPref2::PreferencesCreateProfil(nom, QStringLiteral("LocalSQL")),
                  ProfileManager::Creation::Created);
        const QString base =
            MPref2::PreferencesGetProfilValue(QStringLiteral("database/filename"), nom).toString();
        EXPECT_TRUE(QFile::exists(base)) << nom.toStdString();
        session.NoterBaseCreee(base);
        return base;
    };
    const QString cave = creer(QStringLiteral("Cave"));
    // The file written here names Cave but not Grenier, which is created afterwards and exists in
    // memory only. That difference decides which database survives Annuler.
    ASSERT_TRUE(MPref2::PreferencesWrite());
    const QString grenier = creer(QStringLiteral("Grenier"));

    EXPECT_TRUE(session.Annuler());
    EXPECT_EQ(MPref2::PreferencesGetProfilList(), (QStringList{"Bureau", "Cave", "Maison"}));
    EXPECT_TRUE(QFile::exists(cave));
    EXPECT_EQ(corbeille_, QStringList{grenier});
    EXPECT_FALSE(QFile::exists(grenier));
    EXPECT_TRUE(erreurs_.isEmpty()) << erreurs_.join(u'\n').toStdString();
}

// Another copy of the program switched to another profile and wrote the file: this copy's window, opened and
// cancelled, keeps the profile its main window has open, where its jobs write.
TEST_F(Session, LeProfilQuUneAutreCopieOuvreNeDevientPasLActif) {
    const QString actif = QStringLiteral("profil_defaut");
    // Imitates the other copy with a single store: Bureau is written to the file as the active
    // profile, then Maison is put back in memory as this copy's own.
    const auto autreCopieOuvre = [&] {
        MPref2::PreferencesSetGlobalValue(actif, QStringLiteral("Bureau"));
        ASSERT_TRUE(MPref2::PreferencesWrite());
        MPref2::PreferencesSetGlobalValue(actif, QStringLiteral("Maison"));
    };
    // Done before opening, so Ouvrir reads a file that says Bureau and must still leave Maison
    // active.
    autreCopieOuvre();
    SessionPreferences session(services());
    ASSERT_TRUE(session.Ouvrir());
    EXPECT_EQ(MPref2::PreferencesGetGlobalValue(actif).toString(), QStringLiteral("Maison"));
    // Done again so that the reading back in Annuler meets the same difference.
    autreCopieOuvre();
    EXPECT_TRUE(session.Annuler());
    EXPECT_EQ(MPref2::PreferencesGetGlobalValue(actif).toString(), QStringLiteral("Maison"));
    EXPECT_TRUE(erreurs_.isEmpty()) << erreurs_.join(u'\n').toStdString();
}

TEST_F(Session, AnnulerSansRelectureReprendLaCopieDeLOuverture) {
    SessionPreferences session(services());
    ASSERT_TRUE(session.Ouvrir());
    // Both changes come after the opening, so they are missing from the copy that Ouvrir took.
    MPref2::PreferencesSetGlobalValue(QStringLiteral("verifier_version"), false);
    MPref2::PreferencesDeleteProfil(QStringLiteral("Bureau"));
    // With the file spoiled, Annuler cannot read it back and has to fall back on that copy.
    ecrireOctets("<abime");

    session.Annuler();
    EXPECT_TRUE(MPref2::PreferencesGetGlobalValue(QStringLiteral("verifier_version")).toBool());
    EXPECT_EQ(MPref2::PreferencesGetProfilList(), (QStringList{"Bureau", "Maison"}));
    EXPECT_TRUE(erreurs_.join(u'\n').contains(QStringLiteral("could not be read again")));
}

TEST_F(Session, BaseIntrouvableALaCorbeilleEstSignalee) {
    SessionPreferences::Services s = services();
    // This trash refuses every file, which leaves the database on disk and makes Annuler report a
    // failure.
    s.versCorbeille = [](const QString&) { return false; };
    SessionPreferences session(std::move(s));
    ASSERT_TRUE(session.Ouvrir());
    const QString base = dossier_.filePath(QStringLiteral("faite.data"));
    QFile f(base);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // An empty file is enough, since only its presence matters. It is closed before the session
    // tries to move it.
    f.close();
    session.NoterBaseCreee(base);
    EXPECT_FALSE(session.Annuler());
    EXPECT_TRUE(QFile::exists(base));
    EXPECT_TRUE(erreurs_.join(u'\n').contains(QStringLiteral("could not be moved to the Trash")));
}

// A removed profile's file that another profile names when OK comes stays: it is that profile's base.
TEST_F(Session, TerminerGardeLaBaseQuUnAutreProfilNomme) {
    SessionPreferences session(services());
    ASSERT_TRUE(session.Ouvrir());
    const QString maison =
        MPref2::PreferencesGetProfilValue(QStringLiteral("database/filename"), QStringLiteral("Maison"))
            .toString();
    const QString bureau =
        MPref2::PreferencesGetProfilValue(QStringLiteral("database/filename"), QStringLiteral("Bureau"))
            .toString();
    ASSERT_TRUE(QFile::exists(maison));
    MPref2::PreferencesDeleteProfil(QStringLiteral("Maison"));
    // Deleting the profile leaves its file on disk. The path is only noted here, and Terminer
    // decides its fate once the final list of profiles is known.
    session.NoterBaseSupprimee(maison);
    MPref2::PreferencesDeleteProfil(QStringLiteral("Bureau"));
    session.NoterBaseSupprimee(bureau);
    ASSERT_EQ(MPref2::PreferencesCreateProfil(QStringLiteral("Partage"), QStringLiteral("LocalSQL")),
              ProfileManager::Creation::Created);
    MPref2::PreferencesSetProfilValue(QStringLiteral("database/emplacement"), QStringLiteral("Externe"),
                                      QStringLiteral("Partage"));
    // The same file by another spelling of its path.
    MPref2::PreferencesSetProfilValue(
        QStringLiteral("database/filename"),
        QString(QFileInfo(maison).path() + QStringLiteral("/./") + QFileInfo(maison).fileName()),
        QStringLiteral("Partage"));

    // Files are matched by what the path leads to, not by its text: the folder, then /./ and the
    // name, still counts as Maison's database. Only Bureau's file is left without a profile and
    // goes.
    EXPECT_TRUE(session.Terminer());
    EXPECT_TRUE(QFile::exists(maison));
    EXPECT_EQ(corbeille_, QStringList{bureau});
    EXPECT_FALSE(QFile::exists(bureau));
    EXPECT_TRUE(erreurs_.isEmpty()) << erreurs_.join(u'\n').toStdString();
}

TEST_F(Session, PorteeDeOK) {
    using P = SessionPreferences::Portee;
    struct Cas {
        bool profils, colonnes, sources;
        P portee;
    };
    // One scope is returned, by rank: profiles cover everything, then come columns, then sources.
    // With columns and sources both changed, the last case, the answer is Colonnes.
    const Cas cas[] = {{true, true, true, P::Tout},
                       {false, true, false, P::Colonnes},
                       {false, false, true, P::Sources},
                       {false, false, false, P::Rien},
                       {false, true, true, P::Colonnes}};
    for (const Cas& c : cas)
        EXPECT_EQ(SessionPreferences::PorteeOK(c.profils, c.colonnes, c.sources), c.portee);
}

TEST(TextesPreferences, TraduitsEnFrancais) {
    // Checked before French is forced, so this is the source text in English.
    EXPECT_EQ(TextesPreferences::kModelesSites(), QStringLiteral("Website templates"));
    // The object is named so that it lasts until the end of the test. The texts are functions
    // looked up at each call, so those called from here on come back in French.
    testsupport::ForcedLanguage fr(QStringLiteral("fr"));
    testsupport::ExpectTranslated(TextesPreferences::Entrees());
    EXPECT_EQ(TextesPreferences::kProfils(), QStringLiteral("PROFILS"));
}
