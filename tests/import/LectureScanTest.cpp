#include "ImportFixtures.h"
#include "db/ProfilFixture.h"
#include "support/RapportEnregistre.h"
#include "support/TestSupport.h"

#include "core/TravailFond.h"
#include "core/lsCommuns.h"
#include "import/LectureScan.h"
#include "prefs/ReglagesPreferences.h"
#include "process/ProcessIcons.h"

#include <QDomDocument>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const QString kRetour(QChar(13));

QString Media(const QDir& d, const QString& nom) {
    return QDir::toNativeSeparators(d.filePath(nom));
}

// The scan as the window's worker runs it, on the active profile's collection.
class Scan : public ProfilTest {
protected:
    void SetUp() override {
        ProfilTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ActiverProfil(QStringLiteral("Scan"));
    }
    DonneesImport scanner(const QString& dossier, const QStringList& extensions = {"avi", "mkv"}) {
        return scanner(dossier, rapport, extensions);
    }
    DonneesImport scanner(const QString& dossier, RapportEnregistre& r,
                          const QStringList& extensions = {"avi", "mkv"}, const EntreeDossier& entree = {}) {
        const ParametresConnexion c = ParametresConnexion::DuProfil(ReglagesPreferences());
        ParametresImport p;
        p.FilePath = dossier;
        p.ExtensionList = extensions;
        DonneesImport d;
        TravailFond fil(TravailFond::Fil::ParTravail);
        fil.Demarrer([&](const std::atomic<bool>&) { ScanDiskImport(p, d, r, c, entree); });
        fil.Attendre();
        return d;
    }
    // The alerts told, in the order of their texts.
    QStringList alertes() const {
        QStringList textes;
        for (const MessageProcess& m : rapport.Messages())
            if (m.Icon == Process::Alert)
                textes << m.Message;
        textes.sort();
        return textes;
    }
    RapportEnregistre rapport;
};

// A chain of `niveaux` folders named `nom` under `racine`, each made from the one above it: its full
// path may be longer than the system takes in a path.
bool FaireChaine(const QByteArray& racine, const QByteArray& nom, int niveaux) {
    int fd = ::open(racine.constData(), O_RDONLY | O_DIRECTORY);
    for (int i = 0; fd >= 0 && i < niveaux; ++i) {
        const int dessous = ::mkdirat(fd, nom.constData(), 0755) == 0
                                ? ::openat(fd, nom.constData(), O_RDONLY | O_DIRECTORY)
                                : -1;
        ::close(fd);
        fd = dessous;
    }
    return fd >= 0 && ::close(fd) == 0;
}

// Removes that chain, from its deepest folder up.
void DefaireChaine(const QByteArray& racine, const QByteArray& nom) {
    std::vector<int> niveaux;
    for (int fd = ::open(racine.constData(), O_RDONLY | O_DIRECTORY); fd >= 0;
         fd = ::openat(niveaux.back(), nom.constData(), O_RDONLY | O_DIRECTORY))
        niveaux.push_back(fd);
    for (size_t k = niveaux.size(); k-- > 1;) {
        ::close(niveaux[k]);
        ::unlinkat(niveaux[k - 1], nom.constData(), AT_REMOVEDIR);
    }
    if (!niveaux.empty())
        ::close(niveaux[0]);
}

} // namespace

// A tree of media files: NFO and cover beside a film, a hidden folder, a link, a folder named like a
// media file, an upper-case name, a file the collection already links.
TEST_P(Scan, ArbreDeFichiers) {
    QTemporaryDir racine;
    const QDir d(racine.path());
    ASSERT_TRUE(d.mkpath("sous/X.mkv") && d.mkpath(".cache") && d.mkpath("vide"));
    EcrireFichier(d.path(), "Film.avi", "video");
    EcrireFichier(d.path(), "Film.nfo",
                  "<movie><title>Le Film</title><year>2010-05-01</year><runtime>1h30</runtime></movie>");
    ASSERT_TRUE(QImage(60, 90, QImage::Format_RGB32).save(d.filePath("Film.JPG"), "JPG"));
    EcrireFichier(d.path(), "notes.txt", "pas un film");
    EcrireFichier(d.filePath(".cache"), "cache.avi", "x");
    EcrireFichier(d.filePath("sous"), "MOVIE.MKV", "x");
    EcrireFichier(d.filePath("sous/X.mkv"), "Deja.mkv", "x");
    ASSERT_TRUE(QFile::link(d.filePath("Film.avi"), d.filePath("lien.avi")));
    AddFilm({{"TitreVF", "Deja"}, {"MediaChemin", Media(d, "sous/X.mkv/Deja.mkv")}, {"Sortie", "OUI"}});

    const DonneesImport r = scanner(racine.path());
    EXPECT_FALSE(r.PreProcessError);
    QStringList vus;
    for (const FicheFilmImport& f : r.FilmsImport)
        vus << f.Valeur("MediaChemin") + u'|' + f.Valeur("TitreVF") + u'|' + (f.Importer.Lire() ? "1" : "0");
    vus.sort();
    QStringList attendus{Media(d, "Film.avi") + "|Le Film|1", Media(d, "sous/MOVIE.MKV") + "|MOVIE|1",
                         Media(d, "sous/X.mkv/Deja.mkv") + "|Deja|0"};
    attendus.sort();
    EXPECT_EQ(vus, attendus);
    EXPECT_EQ(r.MovieCount, 3);
    const auto film =
        std::find_if(r.FilmsImport.cbegin(), r.FilmsImport.cend(),
                     [](const FicheFilmImport& f) { return f.Valeur("TitreVF") == u"Le Film"; });
    ASSERT_NE(film, r.FilmsImport.cend());
    EXPECT_EQ(film->Valeur("MediaType"), QStringLiteral("Fichier"));
    EXPECT_EQ(film->Valeur("Annee"), QStringLiteral("2010"));
    EXPECT_EQ(film->Valeur("Duree"), QStringLiteral("90"));
    EXPECT_EQ(film->affiche, FicheFilmImport::Affiche::Image);
    EXPECT_EQ(film->ScanDiskCoverPath, Media(d, "Film.JPG"));
    EXPECT_TRUE(r.avecAffiches);
    // Each folder walked is named; the hidden one is not.
    EXPECT_FALSE(rapport.Textes().join(u'|').contains(QStringLiteral(".cache")));
    EXPECT_TRUE(rapport.Textes().contains(Media(d, "sous/X.mkv")));
}

// Links that cannot be read leave every file ticked, and the message says why; the walk is whole.
TEST_P(Scan, LiensIllisibles) {
    QTemporaryDir racine;
    const QDir d(racine.path());
    ASSERT_TRUE(d.mkpath("sous"));
    EcrireFichier(d.path(), "Un.avi", "x");
    EcrireFichier(d.filePath("sous"), "Deux.mkv", "x");
    AddFilm({{"TitreVF", "Un"}, {"MediaChemin", Media(d, "Un.avi")}});
    const QString ailleurs = T(QStringLiteral("films_ailleurs"));
    Exec(QStringLiteral("ALTER TABLE ") + T(QStringLiteral("films")) + QStringLiteral(" RENAME TO ") +
         ailleurs);

    const DonneesImport r = scanner(racine.path());
    EXPECT_FALSE(r.PreProcessError);
    QStringList vus;
    for (const FicheFilmImport& f : r.FilmsImport)
        vus << f.Valeur("TitreVF") + u'|' + (f.Importer.Lire() ? "1" : "0");
    vus.sort();
    EXPECT_EQ(vus, (QStringList{"Deux|1", "Un|1"}));
    const QList<MessageProcess> m = rapport.Messages();
    const auto echec = std::find_if(m.cbegin(), m.cend(), [](const MessageProcess& l) {
        return l.Message.startsWith(lsCommuns::kMessageSQL() + u' ');
    });
    ASSERT_NE(echec, m.cend()) << rapport.Textes().join(u'\n').toStdString();
    EXPECT_EQ(echec->Icon, Process::Error);
    EXPECT_GT(echec->Message.size(), lsCommuns::kMessageSQL().size() + 1); // the engine's words follow

    // The same collection with its table back unticks the file it links.
    Exec(QStringLiteral("ALTER TABLE ") + ailleurs + QStringLiteral(" RENAME TO ") +
         T(QStringLiteral("films")));
    const DonneesImport lie = scanner(racine.path());
    vus.clear();
    for (const FicheFilmImport& f : lie.FilmsImport)
        vus << f.Valeur("TitreVF") + u'|' + (f.Importer.Lire() ? "1" : "0");
    vus.sort();
    EXPECT_EQ(vus, (QStringList{"Deux|1", "Un|0"}));
}

// Linked paths that differ only by the case or the accents of a letter are each linked, whatever the
// engine's collation folds: a rescan unticks every one, and a file only such a letter sets apart from
// them stays ticked.
TEST_P(Scan, LiensQueLaCasseOuLesAccentsSeparent) {
    QTemporaryDir racine;
    const QDir d(racine.path());
    const QStringList lies{"Alien.mkv", "alien.mkv", "Amelie.mkv", u"Am\u00e9lie.mkv"_qs};
    for (const QString& nom : lies) {
        EcrireFichier(d.path(), nom, "x");
        AddFilm({{"TitreVF", nom}, {"MediaChemin", Media(d, nom)}});
    }
    EcrireFichier(d.path(), "ALIEN.mkv", "x");

    const DonneesImport r = scanner(racine.path());
    EXPECT_FALSE(r.PreProcessError);
    QStringList vus;
    for (const FicheFilmImport& f : r.FilmsImport)
        vus << QFileInfo(f.Valeur("MediaChemin")).fileName() + u'|' + (f.Importer.Lire() ? "1" : "0");
    vus.sort();
    QStringList attendus{"ALIEN.mkv|1"};
    for (const QString& nom : lies)
        attendus << nom + "|0";
    attendus.sort();
    EXPECT_EQ(vus, attendus);
}

// The files beside a media file are found by its name in any case; of the covers the first that exists
// in the order TBN, PNG, JPG is taken; a file named like an extension is a media file. The last count
// shown names every film read.
TEST_P(Scan, FichiersVoisinsEtCompte) {
    QTemporaryDir racine;
    const QDir d(racine.path());
    EcrireFichier(d.path(), "FILM.Avi", "video");
    EcrireFichier(d.path(), "film.NFO", "<movie><title>Le Film</title></movie>");
    ASSERT_TRUE(QImage(30, 40, QImage::Format_RGB32).save(d.filePath("Film.png"), "PNG"));
    ASSERT_TRUE(QImage(50, 60, QImage::Format_RGB32).save(d.filePath("FILM.jpg"), "JPG"));
    EcrireFichier(d.path(), "avi", "x");
    EcrireFichier(d.path(), "Autre.mkv", "x");
    EcrireFichier(d.path(), "Autre.mkv.nfo", "<movie><title>Pas celui-ci</title></movie>");
    EcrireFichier(d.path(), ".Autre.nfo", "<movie><title>Cache</title></movie>");

    const DonneesImport r = scanner(racine.path());
    QStringList vus;
    for (const FicheFilmImport& f : r.FilmsImport)
        vus << f.Valeur("TitreVF") + u'|' + f.ScanDiskCoverPath.value_or(QString());
    vus.sort();
    EXPECT_EQ(vus, (QStringList{"Autre|", "Le Film|" + Media(d, "Film.png"), "avi|"}));
    ASSERT_FALSE(rapport.Progressions().isEmpty());
    EXPECT_EQ(rapport.Progressions().last().texte, QStringLiteral("3 movie(s) read"));
}

// The extensions looked for match a file's in any case, whole: neither a longer nor a shorter one,
// nor one before another; long and non-ASCII ones too; a name without a dot is its own extension.
TEST_P(Scan, ExtensionsCherchees) {
    QTemporaryDir racine;
    const QDir d(racine.path());
    for (const char* nom : {"a.mkv", "b.MkV", "c.m2ts", "d.TS", "e.mpegvideo", "f.MPEGVIDEO", "g.\xc3\x89p",
                            "h.mk", "ts", "i.ts.txt", "j.tsx", "k.t", "l.abcdefg", "m.abcdefgh",
                            "n.abcdefgHi", "o.ABCDEFGHI", "p.", "q.\xc3\xa9"})
        EcrireFichier(d.path(), QString::fromUtf8(nom), "x");

    const DonneesImport r =
        scanner(racine.path(), {"MKV", "ts", "MPEGVideo", u"\u00e9P"_qs, "abcdefg", "abcdefghi", "E"});
    QStringList vus;
    for (const FicheFilmImport& f : r.FilmsImport)
        vus << f.Valeur("TitreVF");
    vus.sort();
    EXPECT_EQ(vus, (QStringList{"a", "b", "d", "e", "f", "g", "l", "n", "o", "ts"}));
}

// The list as users type it in the window, cut at its semicolons: spaces around an extension and a dot or
// "*." before it are no part of it, and an empty piece looks for nothing.
TEST_P(Scan, ExtensionsTapeesAvecEspacesOuPoint) {
    QTemporaryDir racine;
    for (const char* nom : {"Amelie.mkv", "Brazil.avi", "Casino.mp4", "Delta.OGM", "Dune.ts", "sans"})
        EcrireFichier(racine.path(), QString::fromUtf8(nom), "x");
    const DonneesImport r = scanner(racine.path(), QStringLiteral("mkv; avi ;.mp4;; *.ogm").split(u';'));
    QStringList vus;
    for (const FicheFilmImport& f : r.FilmsImport)
        vus << f.Valeur("TitreVF");
    vus.sort();
    EXPECT_EQ(vus, (QStringList{"Amelie", "Brazil", "Casino", "Delta"}));
}

// The values of the NFO files the scan reads: a runtime in hours is read as its minutes; one that is no
// runtime gives none and is named in the scan's lines by its file and element.
TEST_P(Scan, ValeursDesNFO) {
    QTemporaryDir racine;
    const QDir d(racine.path());
    EcrireFichier(d.path(), "Un.avi", "video");
    EcrireFichier(d.path(), "Un.NFO", "<movie><runtime>01:37:00</runtime><year>1984</year></movie>");
    EcrireFichier(d.path(), "Deux.avi", "video");
    EcrireFichier(d.path(), "Deux.nfo", "<movie><runtime>deux heures</runtime><rating>onze</rating></movie>");

    const DonneesImport r = scanner(racine.path());
    QStringList vus;
    for (const FicheFilmImport& f : r.FilmsImport)
        vus << f.Valeur("TitreVF") + u'|' + f.Valeur("Duree") + u'|' + f.Valeur("Annee") + u'|' +
                   f.Valeur("Note");
    vus.sort();
    EXPECT_EQ(vus, (QStringList{"Deux|0|0|", "Un|97|1984|"}));
    const QStringList nommes = alertes();
    const QString vide = QStringLiteral("; the field is imported as if it were empty.");
    EXPECT_EQ(nommes,
              (QStringList{"Deux.nfo, element rating: \"onze\" is not a rating from 0 to 10" + vide,
                           "Deux.nfo, element runtime: \"deux heures\" is not a runtime in minutes (such "
                           "as 97, 1:37 or 1h37)" +
                               vide}));
}

// An information file the scan cannot read (a Windows file without its encoding declared, a document type) is
// named with its reason; its film is titled from its file name.
TEST_P(Scan, UnNFOQuiNePeutEtreLuEstNomme) {
    QTemporaryDir racine;
    const QDir d(racine.path());
    EcrireFichier(d.path(), "Un.avi", "video");
    EcrireFichier(d.path(), "Un.nfo", "<movie><title>\xC9t\xE9 sans d\xE9claration</title></movie>");
    EcrireFichier(d.path(), "Deux.avi", "video");
    EcrireFichier(d.path(), "Deux.nfo", "<!DOCTYPE movie><movie><title>Autre</title></movie>");

    const DonneesImport r = scanner(racine.path());
    QStringList titres;
    for (const FicheFilmImport& f : r.FilmsImport)
        titres << f.Valeur("TitreVF");
    titres.sort();
    EXPECT_EQ(titres, (QStringList{"Deux", "Un"}));
    const QStringList nommes = alertes();
    ASSERT_EQ(nommes.size(), 2) << nommes.join(u'\n').toStdString();
    const QString fin = QStringLiteral(". The film is titled from its file name.");
    EXPECT_EQ(nommes[0], "The information file '" + QDir::toNativeSeparators(d.filePath("Deux.nfo")) +
                             "' was not read: it declares a document type, which the program does not read" +
                             fin);
    EXPECT_TRUE(nommes[1].startsWith(
        "The information file '" + QDir::toNativeSeparators(d.filePath("Un.nfo")) +
        "' was not read: it is not well-formed XML in UTF-8 or the encoding it declares (line 1: "))
        << nommes[1].toStdString();
    EXPECT_TRUE(nommes[1].endsWith(fin)) << nommes[1].toStdString();
}

// A chosen folder that cannot be listed is named with the system's reason, and nothing is read.
TEST_P(Scan, DossierIllisibleOuArrete) {
    QTemporaryDir racine;
    EcrireFichier(racine.path(), "a.avi", "x");
    const QDir dir(racine.path());
    for (const auto& [dossier, erreur] :
         {std::pair{Media(dir, "absent"), ENOENT}, std::pair{Media(dir, "a.avi/x"), ENOTDIR}}) {
        SCOPED_TRACE(dossier.toStdString());
        RapportEnregistre seul;
        const DonneesImport e = scanner(dossier, seul);
        EXPECT_TRUE(e.PreProcessError);
        EXPECT_TRUE(e.FilmsImport.isEmpty());
        EXPECT_EQ(seul.Textes(), QStringList{"The folder '" + dossier + "' could not be read: " +
                                             QString::fromLocal8Bit(std::strerror(erreur))});
    }

    rapport.DemanderArret();
    const DonneesImport r = scanner(racine.path());
    EXPECT_TRUE(r.PreProcessError);
    EXPECT_TRUE(r.FilmsImport.isEmpty());
}

// A stop asked while a long NFO is read ends the scan there, with no film: the file is not read through.
TEST_P(Scan, UnArretPendantLaLectureDUnLongNFO) {
    QTemporaryDir racine;
    EcrireFichier(racine.path(), "Long.avi", "x");
    EcrireFichier(
        racine.path(), "Long.nfo",
        "<movie><title>Long</title>" +
            QByteArray("<actor><name>Un acteur</name><role>Un role</role></actor>\n").repeated(60000) +
            "</movie>");
    const DonneesImport entier = scanner(racine.path());
    ASSERT_EQ(entier.FilmsImport.size(), 1);
    EXPECT_EQ(entier.FilmsImport[0].Valeur("TitreVF"), "Long");
    // The read of the file looks again and again.
    const int regards = rapport.Regards();
    ASSERT_GT(regards, 50);

    RapportEnregistre arret;
    arret.ArreterApres(regards / 2);
    const DonneesImport r = scanner(racine.path(), arret);
    EXPECT_TRUE(r.PreProcessError);
    EXPECT_TRUE(r.FilmsImport.isEmpty());
    EXPECT_LT(arret.Regards(), regards / 2 + 3);
}

// A folder as a current media centre keeps it: every value read from its names and files, the trailer
// the film's link and no film of its own.
TEST_P(Scan, UnDossierDeCentreMultimediaActuel) {
    QTemporaryDir racine;
    ASSERT_TRUE(CopierArbre(DossierCentre(), racine.path()));
    const QDir d(racine.path());
    const DonneesImport r = scanner(racine.path(), {"mkv", "avi", "mp4"});
    ASSERT_EQ(r.FilmsImport.size(), 2);
    EXPECT_EQ(r.MovieCount, 2);
    QHash<QString, const FicheFilmImport*> films;
    for (const FicheFilmImport& f : r.FilmsImport)
        films.insert(f.Valeur("TitreVF"), &f);
    const QString adresses = QStringLiteral("https://images.example.org/t/p/original/");
    const QString ombres = QStringLiteral("Les Ombres du port (2004)/");
    const QString jardin = QStringLiteral("Le Jardin (2011)/");
    const struct {
        const char* film;
        const char* cle;
        QString attendu;
    } cas[] = {
        {"Les Ombres du port", "TitreVO", "Harbour Shadows"},
        {"Les Ombres du port", "Annee", "2004"},
        {"Les Ombres du port", "Duree", "112"},
        {"Les Ombres du port", "Note", "8"},
        {"Les Ombres du port", "Genre", "Drame / Policier"},
        {"Les Ombres du port", "Pays", "France / Belgique"},
        {"Les Ombres du port", "Realisateurs", "Jeanne Morel" + kRetour + "Louis Garnier"},
        {"Les Ombres du port", "Acteurs", "Marc Dumas" + kRetour + QString::fromUtf8("Léa Roussel")},
        {"Les Ombres du port", "Synopsis",
         QString::fromUtf8("Un docker enquête sur la disparition de son frère.")},
        {"Les Ombres du port", "Audio", "fre ac3 6ch, eng aac 2ch"},
        {"Les Ombres du port", "Langues", "fre, eng"},
        {"Les Ombres du port", "SousTitres", "eng"},
        {"Les Ombres du port", "FilmVu", "NON"},
        {"Les Ombres du port", "MediaChemin", Media(d, ombres + "Les Ombres du port (2004).mkv")},
        {"Les Ombres du port", "BAChemin", Media(d, ombres + "Les Ombres du port (2004)-trailer.mp4")},
        {"Les Ombres du port", "BAType", "Fichier"},
        {"Les Ombres du port", "Commentaires",
         "[XBMC-POSTERS]" + kRetour + adresses + "ombres-1.jpg" + kRetour + adresses + "ombres-2.jpg" +
             "[/XBMC-POSTERS]" + kRetour + "[XBMC-FANARTS]" + kRetour + adresses + "ombres-fond-1.jpg" +
             kRetour + adresses + "ombres-fond-2.jpg" + kRetour + "[/XBMC-FANARTS]"},
        {"Le Jardin d'hiver", "TitreVO", "Le Jardin d'hiver"},
        {"Le Jardin d'hiver", "Annee", "2011"},
        {"Le Jardin d'hiver", "Duree", "95"},
        {"Le Jardin d'hiver", "Note", "6"},
        {"Le Jardin d'hiver", "Genre", QString::fromUtf8("Comédie / Romance / Drame")},
        {"Le Jardin d'hiver", "Realisateurs", "Claire Aubin"},
        {"Le Jardin d'hiver", "Synopsis", "Une serre, un hiver."},
        {"Le Jardin d'hiver", "FilmVu", "OUI"},
        {"Le Jardin d'hiver", "MediaChemin", Media(d, jardin + "Le Jardin (2011).avi")},
    };
    for (const auto& c : cas) {
        const FicheFilmImport* f = films.value(QLatin1String(c.film));
        ASSERT_NE(f, nullptr) << c.film;
        EXPECT_EQ(f->Valeur(QLatin1String(c.cle)), c.attendu) << c.film << " " << c.cle;
    }
    const FicheFilmImport* j = films.value(QStringLiteral("Le Jardin d'hiver"));
    EXPECT_FALSE(j->A(QStringLiteral("BAChemin")));
    EXPECT_FALSE(j->A(QStringLiteral("Commentaires")));
    EXPECT_EQ(films.value(QStringLiteral("Les Ombres du port"))->ScanDiskCoverPath,
              Media(d, ombres + "poster.jpg"));
    EXPECT_EQ(j->ScanDiskCoverPath, Media(d, jardin + "Le Jardin (2011)-poster.jpg"));
    EXPECT_TRUE(r.avecAffiches);
}

// The names of a current media centre stand only where the film's own are absent: movie.nfo and the
// folder's pictures belong to a folder of one film; a trailer without its film is no film.
TEST_P(Scan, NomsDuCentreMultimediaEnSecours) {
    QTemporaryDir racine;
    const QDir d(racine.path());
    ASSERT_TRUE(d.mkpath("un") && d.mkpath("deux") && d.mkpath("seule"));
    const QByteArray movie = "<movie><title>Du dossier</title></movie>";
    EcrireFichier(d.filePath("un"), "Film.avi", "x");
    EcrireFichier(d.filePath("un"), "Film.nfo", "<movie><title>Le sien</title></movie>");
    EcrireFichier(d.filePath("un"), "movie.nfo", movie);
    ASSERT_TRUE(QImage(10, 10, QImage::Format_RGB32).save(d.filePath("un/Film-poster.jpg"), "JPG"));
    ASSERT_TRUE(QImage(10, 10, QImage::Format_RGB32).save(d.filePath("un/folder.jpg"), "JPG"));
    EcrireFichier(d.filePath("deux"), "A.avi", "x");
    EcrireFichier(d.filePath("deux"), "B.avi", "x");
    EcrireFichier(d.filePath("deux"), "B-TRAILER.avi", "x");
    EcrireFichier(d.filePath("deux"), "movie.nfo", movie);
    ASSERT_TRUE(QImage(10, 10, QImage::Format_RGB32).save(d.filePath("deux/poster.jpg"), "JPG"));
    EcrireFichier(d.filePath("seule"), "Autre-trailer.avi", "x");

    const DonneesImport r = scanner(racine.path());
    QStringList vus;
    for (const FicheFilmImport& f : r.FilmsImport)
        vus << QFileInfo(f.Valeur("MediaChemin")).fileName() + u'|' + f.Valeur("TitreVF") + u'|' +
                   QFileInfo(f.ScanDiskCoverPath.value_or(QString())).fileName() + u'|' +
                   QFileInfo(f.Valeur("BAChemin")).fileName();
    vus.sort();
    EXPECT_EQ(vus, (QStringList{"A.avi|A||", "B.avi|B||B-TRAILER.avi", "Film.avi|Le sien|Film-poster.jpg|"}));
}

// Names as a disk may hold them: spaces, the longest a folder takes. A name whose bytes are no UTF-8
// stands for no path the collection could keep: that file or folder is left out, and an alert names it
// with those bytes shown as U+FFFD (a file the scan would not read goes unsaid). Links back up the
// tree are left out, so the walk ends; a folder that cannot be read is an error line and the walk goes
// on, naming it with the system's reason.
TEST_P(Scan, NomsInhabituelsEtBoucles) {
    QTemporaryDir racine;
    const QByteArray r = QFile::encodeName(racine.path()) + '/';
    const auto c = [&r](const QByteArray& nom) { return QByteArray(r + nom); };
    const auto fichier = [&c](const QByteArray& nom) {
        const int fd = ::open(c(nom).constData(), O_CREAT | O_WRONLY, 0644);
        return fd >= 0 && ::close(fd) == 0;
    };
    const QByteArray longNom = QByteArray(251, 'l') + ".avi"; // 255 bytes
    ASSERT_TRUE(fichier("Un film avec  des espaces .avi") && fichier(longNom) && fichier("Caf\xe9.avi") &&
                fichier("\xc3\xa9t\xc3\xa9.avi") && fichier("Not\xe9.txt") && fichier("Ame\xcc\x81lie.avi"));
    ASSERT_EQ(::mkdir(c("d\xe9").constData(), 0755), 0);
    ASSERT_TRUE(fichier("d\xe9/dedans.avi"));
    ASSERT_EQ(::mkdir(c("sous").constData(), 0755), 0);
    ASSERT_TRUE(fichier("sous/Dessous.mkv"));
    ASSERT_EQ(::symlink("..", c("sous/retour").constData()), 0);
    ASSERT_EQ(::symlink(".", c("ici").constData()), 0);
    ASSERT_EQ(::symlink("boucle.avi", c("boucle.avi").constData()), 0);
    // Folders deeper than the longest path the system takes: the first past it cannot be listed.
    const QByteArray profond(200, 'p');
    ASSERT_TRUE(FaireChaine(r, profond, 24));
    // Anyone but the superuser is refused the listing of a folder without permissions.
    const bool refus = ::geteuid() != 0;
    if (refus) {
        ASSERT_EQ(::mkdir(c("ferme").constData(), 0755), 0);
        ASSERT_TRUE(fichier("ferme/Cache.avi"));
        ASSERT_EQ(::chmod(c("ferme").constData(), 0), 0);
    }

    const DonneesImport d = scanner(racine.path());
    ::chmod(c("ferme").constData(), 0755);
    DefaireChaine(r, profond);
    // The temporary folder's removal sees no name it cannot decode.
    ::unlink(c("Caf\xe9.avi").constData());
    ::unlink(c("Not\xe9.txt").constData());
    ::unlink(c("d\xe9/dedans.avi").constData());
    ::rmdir(c("d\xe9").constData());

    EXPECT_FALSE(d.PreProcessError);
    QStringList vus;
    for (const FicheFilmImport& f : d.FilmsImport)
        vus << f.Valeur("MediaChemin") + u'|' + f.Valeur("TitreVF");
    vus.sort();
    const QDir dir(racine.path());
    QStringList attendus{Media(dir, "Un film avec  des espaces .avi") + "|Un film avec  des espaces ",
                         Media(dir, QString(251, u'l') + ".avi") + u'|' + QString(251, u'l'),
                         Media(dir, u"\u00e9t\u00e9.avi"_qs) + u"|\u00e9t\u00e9"_qs,
                         Media(dir, "sous/Dessous.mkv") + "|Dessous",
                         // A name as a Mac copy leaves it: the file as it is, the title as it is typed.
                         Media(dir, u"Ame\u0301lie.avi"_qs) + u"|Am\u00e9lie"_qs};
    attendus.sort();
    EXPECT_EQ(vus, attendus);
    EXPECT_EQ(rapport.Textes().count(Media(dir, "sous")), 1);
    const auto lignes = [&](int icone) {
        QStringList e;
        for (const MessageProcess& m : rapport.Messages())
            if (m.Icon == icone)
                e << m.Message;
        return e;
    };
    const QStringList erreurs = lignes(Process::Error);
    QStringList alertes = lignes(Process::Alert);
    alertes.sort();
    EXPECT_EQ(alertes,
              (QStringList{"The name of the file '" + Media(dir, u"Caf\ufffd.avi"_qs) +
                               "' is not valid UTF-8: the file is left out.",
                           "The name of the folder '" + Media(dir, u"d\ufffd"_qs) +
                               "' is not valid UTF-8: the folder is left out, its contents unread."}));
    const auto raison = [](int erreur) { return QString::fromLocal8Bit(std::strerror(erreur)); };
    const QString illisible = QStringLiteral("' could not be read: ");
    ASSERT_EQ(erreurs.size(), refus ? 2 : 1) << rapport.Textes().join(u'\n').toStdString();
    const QStringList tropLong = erreurs.filter(QStringLiteral("The folder '") + Media(dir, profond));
    ASSERT_EQ(tropLong.size(), 1);
    EXPECT_TRUE(tropLong[0].endsWith(illisible + raison(ENAMETOOLONG))) << tropLong[0].toStdString();
    if (refus) {
        EXPECT_TRUE(erreurs.contains("The folder '" + Media(dir, "ferme") + illisible + raison(EACCES)));
    }
}

// A listing that fails partway through a folder (a share gone, a disk's read error) keeps the films
// read before it and is an error line naming the folder and the system's reason; the walk goes on.
TEST_P(Scan, UneListeQuiEchoueEnRouteEstDite) {
    QTemporaryDir racine;
    const QDir d(racine.path());
    ASSERT_TRUE(d.mkpath("un") && d.mkpath("deux"));
    EcrireFichier(d.path(), "Racine.avi", "x");
    for (const QString sous : {"un", "deux"})
        for (int i = 1; i <= 4; ++i)
            EcrireFichier(d.filePath(sous), sous + QString::number(i) + ".avi", "x");
    // The first of the two folders listed fails with EIO after two of its films; the other one comes after.
    QString casse;
    int lues = 0;
    const EntreeDossier entree = [&](DIR * dossier, const QString& chemin) -> struct dirent* {
        if (casse.isEmpty() && chemin != d.absolutePath())
            casse = chemin;
        if (chemin != casse)
            return ::readdir(dossier);
        struct dirent* e = ::readdir(dossier);
        while (e && e->d_name[0] == '.')
            e = ::readdir(dossier);
        if (lues == 2) {
            errno = EIO;
            return nullptr;
        }
        ++lues;
        return e;
    };

    const DonneesImport r = scanner(racine.path(), rapport, {"avi"}, entree);
    EXPECT_FALSE(r.PreProcessError);
    const QString nomCasse = QFileInfo(casse).fileName();
    ASSERT_TRUE(nomCasse == u"un" || nomCasse == u"deux") << casse.toStdString();
    const QString autre = nomCasse == u"un" ? QStringLiteral("deux") : QStringLiteral("un");
    QStringList vus;
    for (const FicheFilmImport& f : r.FilmsImport)
        vus << QDir(racine.path()).relativeFilePath(QDir::fromNativeSeparators(f.Valeur("MediaChemin")));
    EXPECT_EQ(vus.filter(nomCasse + u'/').size(), 2) << vus.join(u' ').toStdString();
    vus.removeIf([&](const QString& v) { return v.startsWith(nomCasse + u'/'); });
    vus.sort();
    QStringList attendus{"Racine.avi"};
    for (int i = 1; i <= 4; ++i)
        attendus << autre + u'/' + autre + QString::number(i) + ".avi";
    attendus.sort();
    EXPECT_EQ(vus, attendus);
    QStringList erreurs;
    for (const MessageProcess& m : rapport.Messages())
        if (m.Icon == Process::Error)
            erreurs << m.Message;
    EXPECT_EQ(erreurs, QStringList{"The folder '" + Media(d, nomCasse) +
                                   "' could not be read: " + QString::fromLocal8Bit(std::strerror(EIO))});
}

// A name is decoded in blocks: whatever its length and wherever its one non-ASCII character stands,
// the film's title and path are the name as it is on the disk.
TEST_P(Scan, NomsDeToutesLongueurs) {
    QTemporaryDir racine;
    QStringList attendus;
    const QDir dir(racine.path());
    for (int longueur = 1; longueur <= 20; ++longueur)
        for (int place = -1; place < longueur; ++place) {
            QString base;
            for (int i = 0; i < longueur; ++i)
                base += i == place ? QChar(u'\u00e9') : QChar(u'a' + i);
            QFile f(dir.filePath(base + ".avi"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << base.toStdString();
            attendus << Media(dir, base + ".avi") + u'|' + base;
        }
    const DonneesImport d = scanner(racine.path());
    QStringList vus;
    for (const FicheFilmImport& f : d.FilmsImport)
        vus << f.Valeur("MediaChemin") + u'|' + f.Valeur("TitreVF");
    vus.sort();
    attendus.sort();
    EXPECT_EQ(vus, attendus);
}

INSTANTIATE_TEST_SUITE_P(Moteurs, Scan, ::testing::Values(Engine::SQLite, Engine::MySQL),
                         [](const auto& i) { return EngineName(i).toStdString(); });

// The media-centre NFO fields and their conversions; a year, runtime or rating that its field cannot
// hold gives none, and is named.
TEST(LectureNFO, Champs) {
    struct Cas {
        const char* xml;
        const char* cle;
        QString attendu;       // null: the key is not set
        QString remarque = {}; // the line naming the value
    };
    const QString vide = QStringLiteral("; the field is imported as if it were empty.");
    const QString titre = QStringLiteral("Film");
    const Cas cas[] = {
        {"<movie><title></title></movie>", "TitreVF", titre},
        {"<autre><title>T</title></autre>", "TitreVF", "T"},
        {"<movie><genre>A</genre><genre>B</genre><genre>C</genre></movie>", "Genre", "A / B / C"},
        {"<movie><country>F</country><country></country><country>B</country></movie>", "Pays", "F / B"},
        {"<movie><director>A, B</director><director>C</director></movie>", "Realisateurs",
         "A" + kRetour + "B" + kRetour + "C"},
        {"<movie><premiered>2004-09-22</premiered></movie>", "Annee", "2004"},
        {"<movie><year>1999</year><premiered>2004-09-22</premiered></movie>", "Annee", "1999"},
        {"<movie><playcount>0</playcount></movie>", "FilmVu", "NON"},
        {"<movie><playcount>3</playcount></movie>", "FilmVu", "OUI"},
        {"<movie><playcount></playcount></movie>", "FilmVu", QString()},
        {"<movie></movie>", "FilmVu", QString()},
        {"<movie><director>A, B</director></movie>", "Realisateurs", "A" + kRetour + "B"},
        {"<movie><runtime>1h30</runtime></movie>", "Duree", "90"},
        {"<movie><runtime>2H</runtime></movie>", "Duree", "120"},
        {"<movie><runtime>120 mn</runtime></movie>", "Duree", "120"},
        {"<movie><runtime></runtime></movie>", "Duree", "0"},
        {"<movie><year></year></movie>", "Annee", "0"},
        {"<movie><runtime>01:37:00</runtime></movie>", "Duree", "97"},
        {"<movie><runtime>about two hours</runtime></movie>", "Duree", "0",
         "Film.nfo, element runtime: \"about two hours\" is not a runtime in minutes (such as 97, 1:37 or "
         "1h37)" +
             vide},
        {"<movie><year>2010</year></movie>", "Annee", "2010"},
        // A byte order mark inside a text is no text.
        {"<movie><title>Thi\xEF\xBB\xBFrd</title></movie>", "TitreVF", "Third"},
        {"<movie><plot>&#xFEFF;P&#xFEFF;</plot></movie>", "Synopsis", "P"},
        {"<movie><year>circa 2010</year></movie>", "Annee", "0",
         "Film.nfo, element year: \"circa 2010\" is not a year from 1801 to 2099" + vide},
        // A rating the file does not give is none, left to the import's default; 0 is a rating.
        {"<movie/>", "Note", QStringLiteral("")},
        {"<movie><rating></rating></movie>", "Note", QStringLiteral("")},
        {"<movie><rating>N/A</rating></movie>", "Note", QStringLiteral(""),
         "Film.nfo, element rating: \"N/A\" is not a rating from 0 to 10" + vide},
        {"<movie><rating>-1</rating></movie>", "Note", "0"},
        {"<movie><rating>0</rating></movie>", "Note", "0"},
        {"<movie><rating>0.000000</rating></movie>", "Note", "0"},
        {"<movie><rating>7.5</rating></movie>", "Note", "8"},
        {"<movie><rating>7.500000</rating></movie>", "Note", "8"},
        {"<movie><rating>7,5</rating></movie>", "Note", "8"},
        {"<movie><rating>11</rating></movie>", "Note", "10"},
        {"<movie><rating>85</rating></movie>", "Note", "10"},
        {"<movie><rating>8/10</rating></movie>", "Note", "8"},
        {"<movie><ratings><rating name=\"a\" max=\"10\" default=\"true\"><value>7.8</value></rating>"
         "</ratings></movie>",
         "Note", "8"},
        // A source's value is on its own scale, up to its `max`; one without a sensible max is out of 10.
        {"<movie><ratings><rating name=\"metacritic\" max=\"100\" default=\"true\"><value>45</value>"
         "</rating></ratings></movie>",
         "Note", "5"},
        {"<movie><ratings><rating name=\"letterboxd\" "
         "max=\"5\"><value>3.9</value></rating></ratings></movie>",
         "Note", "8"},
        {"<movie><ratings><rating name=\"a\" max=\"100\"><value>90</value></rating><rating name=\"b\" "
         "max=\"5\" default=\"true\"><value>2</value></rating></ratings></movie>",
         "Note", "4"},
        {"<movie><ratings><rating max=\"0\"><value>7.8</value></rating></ratings></movie>", "Note", "8"},
        {"<movie><ratings><rating max=\"-5\"><value>7.8</value></rating></ratings></movie>", "Note", "8"},
        {"<movie><ratings><rating max=\"cent\"><value>85</value></rating></ratings></movie>", "Note", "10"},
        // A newer file rates the film only in `ratings`: its default source's value, else the first one's.
        {"<movie><ratings><rating name=\"a\"><value>6.1</value><votes>5</votes></rating><rating name=\"b\" "
         "default=\"true\">\n <value> 7.4 </value>\n <votes>12874</votes></rating></ratings></movie>",
         "Note", "7"},
        {"<movie><ratings><rating name=\"a\"><value>6.6</value><votes>5</votes></rating><rating name=\"b\">"
         "<value>9</value></rating></ratings></movie>",
         "Note", "7"},
        {"<movie><rating>5</rating><ratings><rating "
         "default=\"true\"><value>9</value></rating></ratings></movie>",
         "Note", "5"},
        {"<movie><ratings><rating default=\"true\"><value>onze</value></rating></ratings></movie>", "Note",
         QStringLiteral(""), "Film.nfo, element rating: \"onze\" is not a rating from 0 to 10" + vide},
        {"<movie><plot></plot><outline>O</outline></movie>", "Synopsis", "O"},
        {"<movie><actor><name>A</name><role>R</role></actor><actor/><actor><name>C</name></actor></movie>",
         "Acteurs", "A" + kRetour + kRetour + "C"},
        {"<movie><fileinfo><streamdetails><audio><language>eng</language><codec>ac3</codec><channels>6</"
         "channels>"
         "</audio><audio><codec>dts</codec></audio><audio><language>fre</language><channels>2</channels></"
         "audio>"
         "</streamdetails></fileinfo></movie>",
         "Audio", "eng ac3 6ch,  dts, fre"},
        {"<movie><fileinfo><streamdetails><audio><language>eng</language></audio><audio/></streamdetails></"
         "fileinfo>"
         "</movie>",
         "Langues", "eng, "},
        {"<movie><fileinfo><streamdetails><subtitle><language>fre</language></"
         "subtitle><subtitle><language>eng"
         "</language></subtitle></streamdetails></fileinfo></movie>",
         "SousTitres", "fre, eng"},
        {"<movie><thumb>p1</thumb><fanart><thumb>f1</thumb><thumb>f2</thumb><thumb>f3</thumb></fanart></"
         "movie>",
         "Commentaires",
         kRetour + "[XBMC-FANARTS]" + kRetour + "f1" + kRetour + "f2" + kRetour + "f3" + kRetour +
             "[/XBMC-FANARTS]"},
        {"<movie><thumb>p1</thumb><thumb>p2</thumb></movie>", "Commentaires",
         "[XBMC-POSTERS]" + kRetour + "p1" + kRetour + "p2" + "[/XBMC-POSTERS]"},
        {"<movie><thumb>p1</thumb><thumb>p2</thumb><fanart><thumb>f1</thumb><thumb>f2</thumb></fanart></"
         "movie>",
         "Commentaires",
         "[XBMC-POSTERS]" + kRetour + "p1" + kRetour + "p2" + "[/XBMC-POSTERS]" + kRetour + "[XBMC-FANARTS]" +
             kRetour + "f1" + kRetour + "f2" + kRetour + "[/XBMC-FANARTS]"},
        {"<movie><fanart><thumb>f1</thumb></fanart></movie>", "Commentaires", QString()},
        // The thumb naming the film's own poster file is no address of the block.
        {"<movie><thumb>Film.tbn</thumb></movie>", "Commentaires", QString()},
        {"<movie><thumb>Film.tbn</thumb><thumb>p1</thumb></movie>", "Commentaires",
         "[XBMC-POSTERS]" + kRetour + "p1" + "[/XBMC-POSTERS]"},
        {"<movie><thumb>p1</thumb><thumb>FILM.TBN</thumb><thumb>p2</thumb></movie>", "Commentaires",
         "[XBMC-POSTERS]" + kRetour + "p1" + kRetour + "p2" + "[/XBMC-POSTERS]"},
        {"<movie><thumb>Autre.tbn</thumb><thumb>p1</thumb></movie>", "Commentaires",
         "[XBMC-POSTERS]" + kRetour + "Autre.tbn" + kRetour + "p1" + "[/XBMC-POSTERS]"},
        {"<autre><thumb>p1</thumb><thumb>p2</thumb></autre>", "Commentaires", QString()},
        // Addresses written on lines of their own keep neither the line breaks nor the indentation.
        {"<movie>\n  <thumb aspect=\"poster\">\n    p1\n  </thumb>\n  <thumb>\tp2 </thumb><thumb> </thumb>\n"
         "  <fanart>\n    <thumb>\n      f1\n    </thumb>\n    <thumb>\n      f2\n    </thumb>\n  </fanart>\n"
         "</movie>",
         "Commentaires",
         "[XBMC-POSTERS]" + kRetour + "p1" + kRetour + "p2" + "[/XBMC-POSTERS]" + kRetour + "[XBMC-FANARTS]" +
             kRetour + "f1" + kRetour + "f2" + kRetour + "[/XBMC-FANARTS]"},
        {"<movie><thumb>\n  Film.tbn\n</thumb><thumb>p1</thumb></movie>", "Commentaires",
         "[XBMC-POSTERS]" + kRetour + "p1" + "[/XBMC-POSTERS]"},
        // An indented file's texts lose the blanks around them, not those inside.
        {"<movie>\n  <title>\n    Heat\n  </title>\n</movie>", "TitreVF", "Heat"},
        {"<movie><title>\n  </title></movie>", "TitreVF", titre},
        {"<movie><originaltitle> Heat </originaltitle></movie>", "TitreVO", "Heat"},
        {"<movie><director>\n    Michael Mann\n  </director><director> </director></movie>", "Realisateurs",
         "Michael Mann"},
        {"<movie><genre>\n Crime\n </genre><genre>\tDrame</genre></movie>", "Genre", "Crime / Drame"},
        {"<movie><actor>\n <name>\n Al Pacino\n </name>\n</actor></movie>", "Acteurs", "Al Pacino"},
        {"<movie><plot>\n    Line one.\n    Line two.\n  </plot></movie>", "Synopsis",
         "Line one.\n    Line two."},
        {"<movie><year>\n 1995\n</year></movie>", "Annee", "1995"},
    };
    for (const Cas& c : cas) {
        QDomDocument d;
        ASSERT_TRUE(bool(d.setContent(QByteArray(c.xml)))) << c.xml;
        FicheFilmImport f;
        QStringList remarques;
        ReadNFO(f, d, QStringLiteral("/films/Film.avi"), &remarques);
        if (c.attendu.isNull())
            EXPECT_FALSE(f.A(QLatin1String(c.cle))) << c.xml;
        else
            EXPECT_EQ(f.Valeur(QLatin1String(c.cle)), c.attendu) << c.xml;
        EXPECT_EQ(remarques, c.remarque.isEmpty() ? QStringList() : QStringList{c.remarque}) << c.xml;
    }
}

// Letters written apart from their accents in an information file are read composed.
TEST(LectureNFO, LesAccentsAPartSontComposes) {
    QTemporaryDir dossier;
    QDomDocument d;
    ASSERT_TRUE(
        OuvrirNFO(EcrireFichier(dossier.path(), "a.nfo",
                                "<movie><title>Ame\xCC\x81lie</title><plot>E&#x302;tre</plot></movie>"),
                  d));
    FicheFilmImport f;
    ReadNFO(f, d, QStringLiteral("/films/a.avi"), nullptr);
    EXPECT_EQ(f.Valeur("TitreVF"), QStringLiteral("Am\u00e9lie"));
    EXPECT_EQ(f.Valeur("Synopsis"), QStringLiteral("\u00catre"));
}

// A file as a current media centre writes it: the rating only in `ratings`, the addresses on lines of
// their own.
TEST(LectureNFO, UnFichierDUnCentreMultimediaActuel) {
    const QString chemin = FichierImport("nfo/La Riviere des brumes (1998).nfo");
    QDomDocument d;
    ASSERT_TRUE(OuvrirNFO(chemin, d));
    FicheFilmImport f;
    QStringList remarques;
    ReadNFO(f, d, QStringLiteral("/films/La Riviere des brumes (1998).mkv"), &remarques, chemin);
    EXPECT_TRUE(remarques.isEmpty()) << remarques.join(u'\n').toStdString();
    const QString adresses = QStringLiteral("https://images.example.org/t/p/original/");
    const struct {
        const char* cle;
        QString attendu;
    } cas[] = {
        {"TitreVF", QStringLiteral("La Rivière des brumes")},
        {"TitreVO", QStringLiteral("River of Mists")},
        {"Note", QStringLiteral("7")},
        {"Annee", QStringLiteral("1998")},
        {"Duree", QStringLiteral("104")},
        {"Genre", QStringLiteral("Drame / Aventure")},
        {"Realisateurs", QStringLiteral("Paul Mercier")},
        {"Acteurs", "Claire Fontaine" + kRetour + "Hugo Lenoir"},
        {"Audio", QStringLiteral("fre ac3 6ch")},
        {"SousTitres", QStringLiteral("eng")},
        {"Commentaires", "[XBMC-POSTERS]" + kRetour + adresses + "riviere-affiche-1.jpg" + kRetour +
                             adresses + "riviere-affiche-2.jpg" + "[/XBMC-POSTERS]" + kRetour +
                             "[XBMC-FANARTS]" + kRetour + adresses + "riviere-fond-1.jpg" + kRetour +
                             adresses + "riviere-fond-2.jpg" + kRetour + "[/XBMC-FANARTS]"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(f.Valeur(QLatin1String(c.cle)), c.attendu) << c.cle;
}

// An NFO that is no XML, or holds a document type, titles the film from its file name; the log names it.
TEST(LectureNFO, FichiersRefuses) {
    QTemporaryDir d;
    QDomDocument doc;
    testsupport::LogCapture journal;
    EXPECT_FALSE(OuvrirNFO(EcrireFichier(d.path(), "a.nfo", "http://www.example.invalid/film"), doc));
    EXPECT_FALSE(OuvrirNFO(EcrireFichier(d.path(), "b.nfo",
                                         "<!DOCTYPE movie [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>"
                                         "<movie><title>&e;</title></movie>"),
                           doc));
    EXPECT_FALSE(OuvrirNFO(QDir(d.path()).filePath(QStringLiteral("absent.nfo")), doc));
    EXPECT_TRUE(OuvrirNFO(EcrireFichier(d.path(), "c.nfo", "<movie><title>T</title></movie>"), doc));
    EXPECT_EQ(journal.lines(), (QStringList{QStringLiteral("Erreur à l'ouverture de a.nfo(0)"),
                                            QStringLiteral("Erreur à l'ouverture de b.nfo(0)"),
                                            QStringLiteral("Erreur à l'ouverture de absent.nfo(5)")}));
}

// A document followed by the film's page address, as media centres write it, is read without the address;
// text after a document that is cut, or more markup after it, is still refused.
TEST(LectureNFO, UnDocumentSuiviDUneAdresse) {
    QTemporaryDir d;
    QDomDocument doc;
    ASSERT_TRUE(
        OuvrirNFO(EcrireFichier(d.path(), "a.nfo",
                                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<movie><title>Солярис</title>"
                                "<year>1972</year></movie>\r\nhttps://www.example.invalid/movie/593\r\n"),
                  doc));
    EXPECT_EQ(doc.documentElement().firstChildElement(QStringLiteral("title")).text(),
              QStringLiteral("Солярис"));
    testsupport::LogCapture journal;
    EXPECT_FALSE(
        OuvrirNFO(EcrireFichier(d.path(), "b.nfo", "<movie><title>T</title>\nhttps://x.invalid/1"), doc));
    EXPECT_FALSE(OuvrirNFO(EcrireFichier(d.path(), "c.nfo", "<movie/><movie/>\nhttps://x.invalid/1"), doc));
    EXPECT_EQ(journal.lines().size(), 2);
}

// An NFO nested 100,000 deep is refused as soon as its depth shows: its first piece alone is read.
TEST(LectureNFO, UnNFOTropProfondEstRefuseDesLeDebut) {
    QTemporaryDir d;
    const int niveaux = 100000;
    const QString chemin = EcrireFichier(d.path(), "profond.nfo",
                                         "<movie>" + QByteArray("<a>").repeated(niveaux) +
                                             QByteArray("</a>").repeated(niveaux) + "</movie>");
    int morceaux = 0;
    QDomDocument doc;
    EXPECT_FALSE(OuvrirNFO(chemin, doc, [&] {
        ++morceaux;
        return false;
    }));
    EXPECT_EQ(morceaux, 1);
    EXPECT_TRUE(doc.isNull());
}
