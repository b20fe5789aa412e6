#include "ImportFixtures.h"
#include "db/ProfilFixture.h"
#include "support/RapportEnregistre.h"

#include "core/TravailFond.h"
#include "import/LectureScan.h"
#include "prefs/ReglagesPreferences.h"
#include "process/ProcessIcons.h"

#include <QDomDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
                          const QStringList& extensions = {"avi", "mkv"}) {
        ParametresImport p;
        p.FilePath = dossier;
        p.ExtensionList = extensions;
        DonneesImport d;
        const ParametresConnexion c = ParametresConnexion::DuProfil(ReglagesPreferences());
        TravailFond fil(TravailFond::Fil::ParTravail);
        fil.Demarrer([&](const std::atomic<bool>&) { ScanDiskImport(p, d, r, c); });
        fil.Attendre();
        return d;
    }
    RapportEnregistre rapport;
};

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
    EXPECT_EQ(vus, (QStringList{"Deux|0|0|0", "Un|97|1984|0"}));
    QStringList nommes;
    for (const MessageProcess& m : rapport.Messages())
        if (m.Icon == Process::Alert)
            nommes << m.Message;
    nommes.sort();
    const QString vide = QStringLiteral("; the field is imported as if it were empty.");
    EXPECT_EQ(nommes,
              (QStringList{"Deux.nfo, element rating: \"onze\" is not a rating from 1 to 10" + vide,
                           "Deux.nfo, element runtime: \"deux heures\" is not a runtime in minutes (such "
                           "as 97, 1:37 or 1h37)" +
                               vide}));
}

TEST_P(Scan, DossierIllisibleOuArrete) {
    QTemporaryDir racine;
    DonneesImport r = scanner(racine.filePath("absent"));
    EXPECT_TRUE(r.PreProcessError);
    EXPECT_TRUE(rapport.Textes().last().startsWith(QStringLiteral("The file '")));

    EcrireFichier(racine.path(), "a.avi", "x");
    rapport.DemanderArret();
    r = scanner(racine.path());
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
        {"<movie><genre>A</genre><genre>B</genre><genre>C</genre></movie>", "Genre", "A"},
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
        {"<movie><rating>-1</rating></movie>", "Note", "0",
         "Film.nfo, element rating: \"-1\" is not a rating from 1 to 10" + vide},
        {"<movie><rating>7.5</rating></movie>", "Note", "8"},
        {"<movie><rating>7.500000</rating></movie>", "Note", "8"},
        {"<movie><rating>7,5</rating></movie>", "Note", "8"},
        {"<movie><rating>11</rating></movie>", "Note", "0",
         "Film.nfo, element rating: \"11\" is not a rating from 1 to 10" + vide},
        {"<movie><rating>85</rating></movie>", "Note", "0",
         "Film.nfo, element rating: \"85\" is not a rating from 1 to 10" + vide},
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
         "0", "Film.nfo, element rating: \"onze\" is not a rating from 1 to 10" + vide},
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
         "[XBMC-POSTERS]" + kRetour + "p1" + kRetour + "p2" + kRetour + "[/XBMC-POSTERS]"},
        {"<movie><thumb>p1</thumb><thumb>p2</thumb><fanart><thumb>f1</thumb><thumb>f2</thumb></fanart></"
         "movie>",
         "Commentaires",
         "[XBMC-POSTERS]" + kRetour + "p1" + kRetour + "p2" + kRetour + "[/XBMC-POSTERS]" + kRetour +
             "[XBMC-FANARTS]" + kRetour + "f1" + kRetour + "f2" + kRetour + "[/XBMC-FANARTS]"},
        {"<movie><fanart><thumb>f1</thumb></fanart></movie>", "Commentaires", QString()},
        // The thumb naming the film's own poster file is no address of the block.
        {"<movie><thumb>Film.tbn</thumb></movie>", "Commentaires", QString()},
        {"<movie><thumb>Film.tbn</thumb><thumb>p1</thumb></movie>", "Commentaires",
         "[XBMC-POSTERS]" + kRetour + "p1" + kRetour + "[/XBMC-POSTERS]"},
        {"<movie><thumb>p1</thumb><thumb>FILM.TBN</thumb><thumb>p2</thumb></movie>", "Commentaires",
         "[XBMC-POSTERS]" + kRetour + "p1" + kRetour + "p2" + kRetour + "[/XBMC-POSTERS]"},
        {"<movie><thumb>Autre.tbn</thumb><thumb>p1</thumb></movie>", "Commentaires",
         "[XBMC-POSTERS]" + kRetour + "Autre.tbn" + kRetour + "p1" + kRetour + "[/XBMC-POSTERS]"},
        {"<autre><thumb>p1</thumb><thumb>p2</thumb></autre>", "Commentaires", QString()},
        // Addresses written on lines of their own keep neither the line breaks nor the indentation.
        {"<movie>\n  <thumb aspect=\"poster\">\n    p1\n  </thumb>\n  <thumb>\tp2 </thumb><thumb> </thumb>\n"
         "  <fanart>\n    <thumb>\n      f1\n    </thumb>\n    <thumb>\n      f2\n    </thumb>\n  </fanart>\n"
         "</movie>",
         "Commentaires",
         "[XBMC-POSTERS]" + kRetour + "p1" + kRetour + "p2" + kRetour + "[/XBMC-POSTERS]" + kRetour +
             "[XBMC-FANARTS]" + kRetour + "f1" + kRetour + "f2" + kRetour + "[/XBMC-FANARTS]"},
        {"<movie><thumb>\n  Film.tbn\n</thumb><thumb>p1</thumb></movie>", "Commentaires",
         "[XBMC-POSTERS]" + kRetour + "p1" + kRetour + "[/XBMC-POSTERS]"},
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
        {"Genre", QStringLiteral("Drame")},
        {"Realisateurs", QStringLiteral("Paul Mercier")},
        {"Acteurs", "Claire Fontaine" + kRetour + "Hugo Lenoir"},
        {"Audio", QStringLiteral("fre ac3 6ch")},
        {"SousTitres", QStringLiteral("eng")},
        {"Commentaires", "[XBMC-POSTERS]" + kRetour + adresses + "riviere-affiche-1.jpg" + kRetour +
                             adresses + "riviere-affiche-2.jpg" + kRetour + "[/XBMC-POSTERS]" + kRetour +
                             "[XBMC-FANARTS]" + kRetour + adresses + "riviere-fond-1.jpg" + kRetour +
                             adresses + "riviere-fond-2.jpg" + kRetour + "[/XBMC-FANARTS]"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(f.Valeur(QLatin1String(c.cle)), c.attendu) << c.cle;
}

// An NFO that is no XML, or holds a document type, titles the film from its file name.
TEST(LectureNFO, FichiersRefuses) {
    QTemporaryDir d;
    QDomDocument doc;
    EXPECT_FALSE(OuvrirNFO(EcrireFichier(d.path(), "a.nfo", "http://www.example.invalid/film"), doc));
    EXPECT_FALSE(OuvrirNFO(EcrireFichier(d.path(), "b.nfo",
                                         "<!DOCTYPE movie [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>"
                                         "<movie><title>&e;</title></movie>"),
                           doc));
    EXPECT_TRUE(OuvrirNFO(EcrireFichier(d.path(), "c.nfo", "<movie><title>T</title></movie>"), doc));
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
