/*
 * Pins down the rules for file names, old-style paths and media links in Commun, mostly through
 * tables of inputs and expected results. Names are first checked, then cleaned, then split at
 * their last dot. Paths separated by ":" are turned into native ones, and a media link's type and
 * location are resolved to an action, with a URL when the action is to open. Only the last test
 * needs real files, which it makes in a temporary folder.
 */
#include "core/CommunFichiers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>

namespace {

struct CasNom {
    const char* nom;
    bool autorise;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter.
// Percent-encoding keeps control characters and accents on one ASCII line: "a\nb" is shown as
// "a%0Ab", while spaces stay readable.
void PrintTo(const CasNom& c, std::ostream* os) {
    *os << '"' << QString::fromUtf8(c.nom).toUtf8().toPercentEncoding(" -.").constData() << '"';
}

class NomFichierAutoriseTest : public ::testing::TestWithParam<CasNom> {};

} // namespace

TEST_P(NomFichierAutoriseTest, AcceptsOnlyPlainNames) {
    const CasNom& cas = GetParam();
    EXPECT_EQ(Commun::NomFichierAutorise(QString::fromUtf8(cas.nom)), cas.autorise) << cas.nom;
}

// The refusals of "-", "." and ".." concern the whole name: "--", "..." and ".profil" pass. A
// forbidden character, line feed and tab included, is refused inside a name too. The empty name is
// accepted, so a caller that needs a name has to test for that itself.
INSTANTIATE_TEST_SUITE_P(Noms, NomFichierAutoriseTest,
                         ::testing::Values(CasNom{"-", false}, CasNom{".", false}, CasNom{"..", false},
                                           CasNom{"a\\b", false}, CasNom{"a/b", false}, CasNom{"a:b", false},
                                           CasNom{"a*b", false}, CasNom{"a?b", false}, CasNom{"a\"b", false},
                                           CasNom{"a<b", false}, CasNom{"a>b", false}, CasNom{"a|b", false},
                                           CasNom{"a\nb", false}, CasNom{"a\tb", false},
                                           CasNom{"Mon-profil", true}, CasNom{"--", true},
                                           CasNom{".profil", true}, CasNom{"...", true}, CasNom{"", true},
                                           CasNom{"Séries télé", true}));

TEST(CreerNomFichierAutorise, ReplacesForbiddenCharactersOnly) {
    // One underscore per forbidden character: nine in, nine out, so the length is kept and runs
    // are not merged.
    EXPECT_EQ(Commun::CreerNomFichierAutorise(QStringLiteral("\\/:*?\"<>|")), QStringLiteral("_________"));
    // A lone "-" comes back unchanged although NomFichierAutorise refuses it: only characters are
    // replaced here, and spaces at the ends or a leading dot are kept as well.
    EXPECT_EQ(Commun::CreerNomFichierAutorise(QStringLiteral("-")), QStringLiteral("-"));
    EXPECT_EQ(Commun::CreerNomFichierAutorise(QStringLiteral(" .Mes films: 2024/été ")),
              QStringLiteral(" .Mes films_ 2024_été "));
    EXPECT_EQ(Commun::CreerNomFichierAutorise(QStringLiteral("a\nb")), QStringLiteral("a_b"));
}

TEST(NomSansExtension, SplitsDisplayNameAtLastDot) {
    struct Cas {
        const char* nom;
        const char* extension;
        const char* sansExtension;
    };
    // Without a dot, both functions return the whole name, so "README" is its own extension. A
    // leading dot counts as a separator: ".profil" has the extension "profil" and nothing before
    // it.
    const Cas cas[] = {{"archive.tar.gz", "gz", "archive.tar"},
                       {".profil", "profil", ""},
                       {"notes.", "", "notes"},
                       {"README", "README", "README"},
                       {"film.avi", "avi", "film"}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(Commun::Extension(QString::fromUtf8(c.nom)), QString::fromUtf8(c.extension));
        EXPECT_EQ(Commun::NameWithoutExtension(QString::fromUtf8(c.nom)), QString::fromUtf8(c.sansExtension));
    }
    // The dot in the folder "dossier.x" must not count: the QFileInfo overloads look at the last
    // path component alone.
    const QFileInfo element(QStringLiteral("/tmp/dossier.x/archive.tar.gz"));
    EXPECT_EQ(Commun::Extension(element), QStringLiteral("gz"));
    EXPECT_EQ(Commun::NameWithoutExtension(element), QStringLiteral("archive.tar"));
}

TEST(ConvertPath, TurnsOldStylePathsIntoNativeOnes) {
    struct Cas {
        const char* chemin;
        bool dossier;
        const char* resultat;
    };
    // The first component is a volume name. It is dropped when "Users" follows, in any letter case
    // and with that case kept, and otherwise goes under /Volumes. So
    // "Disque:Users:compte:Films:film.avi" starts at /Users, but "Externe:Films:film.avi" at
    // /Volumes/Externe. The flag says that the path names a folder, whose final ":" leaves no
    // trailing slash.
    const Cas cas[] = {
        {"Disque:Users:compte:Films:film.avi", false, "/Users/compte/Films/film.avi"},
        {"Disque:Users:compte:Sauvegardes:", true, "/Users/compte/Sauvegardes"},
        {"Externe:Films:film.avi", false, "/Volumes/Externe/Films/film.avi"},
        {"Externe:Films:", true, "/Volumes/Externe/Films"},
        {"/Users/compte/film.avi", true, "/Users/compte/film.avi"},
        {"Disque:USERS:compte:a.avi", false, "/USERS/compte/a.avi"},
        // A folder path without its final ":" keeps its last letter.
        {"Externe:Films", true, "/Volumes/Externe/Films"},
        // A native, Windows or relative path that holds ":" is left alone.
        {"/home/moi/Films/Alien: le huitième passager.mkv", false,
         "/home/moi/Films/Alien: le huitième passager.mkv"},
        {"/srv/a:b/", true, "/srv/a:b/"},
        {"C:\\Films\\Le Voyage.avi", false, "C:\\Films\\Le Voyage.avi"},
        {"D:\\Videos", true, "D:\\Videos"},
        {"C:/Films/a.avi", false, "C:/Films/a.avi"},
        {"films/bande:annonce.mp4", false, "films/bande:annonce.mp4"},
        {"smb://nas/films/a.avi", false, "smb://nas/films/a.avi"},
        {"", true, ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.chemin);
        EXPECT_EQ(Commun::ConvertPath(QString::fromUtf8(c.chemin), c.dossier), QString::fromUtf8(c.resultat));
    }
}

TEST(ResoudreLienMedia, OpensWebAddressesAndExistingPathsOnly) {
    using Action = Commun::LienMedia::Action;
    struct Cas {
        const char* type;
        const char* emplacement;
        Action action;
        const char* url;
    };
    const Cas cas[] = {
        {"url", "https://www.example.org/film", Action::Ouvrir, "https://www.example.org/film"},
        {"URL", "http://example.org", Action::Ouvrir, "http://example.org"},
        {"Url", "www.example.org/bande-annonce", Action::Ouvrir, "http://www.example.org/bande-annonce"},
        {"URL", "file:///etc/passwd", Action::Refuser, ""},
        {"URL", "javascript:alert(1)", Action::Refuser, ""},
        {"URL", "smb://serveur/films", Action::Refuser, ""},
        {"Fichier", "/nulle/part/film.avi", Action::Absent, ""},
        {"", "", Action::Rien, ""},
        {"Fichier", " ", Action::Rien, ""},
        {"URL", "  ", Action::Rien, ""},
        {"Dossier", "Externe:Films:", Action::Absent, ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.emplacement);
        const Commun::LienMedia lien =
            Commun::ResoudreLienMedia(QString::fromUtf8(c.type), QString::fromUtf8(c.emplacement));
        EXPECT_EQ(lien.action, c.action);
        // The URL is compared only for Ouvrir; the empty strings in the other rows are fillers,
        // not expectations.
        if (c.action == Action::Ouvrir) {
            EXPECT_EQ(lien.url.toString(), QString::fromUtf8(c.url));
        }
    }
}

TEST(ResoudreLienMedia, PathTypesOpenExistingFilesAndFolders) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    // The ":" in the name checks that an absolute native path is not converted as an old-style one
    // before the lookup.
    const QString fichier = dossier.filePath(QStringLiteral("Alien: director's cut.mkv"));
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    using Action = Commun::LienMedia::Action;
    // Types other than "url" all mean a path, even empty or unknown ones, and the type need not
    // match what is on disk: "Fichier" opens a folder and "Dossier" a file.
    for (const char* type : {"Fichier", "FICHIER", "Dossier", "", "autre"}) {
        SCOPED_TRACE(type);
        const auto lienFichier = Commun::ResoudreLienMedia(QString::fromUtf8(type), fichier);
        EXPECT_EQ(lienFichier.action, Action::Ouvrir);
        EXPECT_EQ(lienFichier.url, QUrl::fromLocalFile(fichier));
        const auto lienDossier = Commun::ResoudreLienMedia(QString::fromUtf8(type), dossier.path());
        EXPECT_EQ(lienDossier.action, Action::Ouvrir);
        EXPECT_EQ(lienDossier.url, QUrl::fromLocalFile(dossier.path()));
    }
    // A relative path is not looked up against the working folder.
    const QString courant = QDir::currentPath();
    // From here the relative name does exist in the working folder, so Absent can only come from
    // the path being relative.
    QDir::setCurrent(dossier.path());
    const auto relatif =
        Commun::ResoudreLienMedia(QStringLiteral("Fichier"), QStringLiteral("Alien: director's cut.mkv"));
    // The working folder belongs to the whole process, so it is put back before the expectation
    // and before the temporary folder is removed.
    QDir::setCurrent(courant);
    EXPECT_EQ(relatif.action, Action::Absent);
}
