#include "ImportFixtures.h"
#include "support/RapportEnregistre.h"

#include "import/BalayeurXML.h"
#include "import/LectureXML.h"
#include "process/ProcessIcons.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct LectureXML : LectureEssai {
    DonneesImport lire(const ParametresImport& p) {
        DonneesImport d;
        XMLImport(p, d, *rapport);
        return d;
    }
    ParametresImport films(const QByteArray& octets) {
        ParametresImport p;
        p.MoviePath = ecrire("films.xml", octets);
        return p;
    }
};

} // namespace

TEST_F(LectureXML, FixtureDeLExport) {
    const DonneesImport d = lire(ParametresXML());
    EXPECT_FALSE(d.PreProcessError);
    ASSERT_EQ(d.FilmsImport.size(), 3);
    EXPECT_EQ(d.MovieCount, 3);
    EXPECT_EQ(d.PosterCount, 1);
    EXPECT_EQ(d.BorrowingCount, 2);
    const FicheFilmImport& f = d.FilmsImport[0];
    EXPECT_TRUE(f.Importer.Lire());
    EXPECT_EQ(f.Valeur("TitreVF"), QStringLiteral("Le Samouraï"));
    EXPECT_EQ(f.Valeur("Annee"), QStringLiteral("1967"));
    EXPECT_EQ(f.Valeur("Acteurs"), QStringLiteral("Alain Delon\nFrançois Périer"));
    EXPECT_EQ(f.Valeur("EntreePrix"), QStringLiteral("12.50"));
    EXPECT_EQ(f.Valeur("MediaChemin"), QStringLiteral("/films/samourai.mkv"));
    // An empty element gives no key.
    EXPECT_FALSE(f.A("Commentaires"));
    EXPECT_EQ(f.affiche, FicheFilmImport::Affiche::Image);
    EXPECT_EQ(f.Vignette().size(), QSize(30, 45));
    EXPECT_EQ(d.FilmsImport[1].affiche, FicheFilmImport::Affiche::Nulle);
    EXPECT_EQ(d.EmpruntsImport.value("1").size(), 1);
    EXPECT_EQ(d.EmpruntsImport.value("3").first().Valeur("Emprunteur"), QStringLiteral("Marie"));
    EXPECT_EQ(rapport->Progressions().first().texte, QStringLiteral("Reading movies - 1/3"));
    EXPECT_EQ(rapport->Progressions().last().texte, QStringLiteral("Reading lent - 2/2"));
    EXPECT_TRUE(rapport->Messages().isEmpty());
}

TEST_F(LectureXML, NomsDElementsEtCommentaires) {
    const DonneesImport d =
        lire(films("<r><film><TitreVF>a</TitreVF></film><!-- c --><Film><TitreVF>b</TitreVF></Film>"
                   "<FILM><TitreVF>c</TitreVF></FILM><Films><TitreVF>x</TitreVF></Films></r>"));
    ASSERT_EQ(d.FilmsImport.size(), 3);
    EXPECT_EQ(d.FilmsImport[2].Valeur("TitreVF"), QStringLiteral("c"));
    // Progress counts every child of the root; only films report it.
    QStringList textes;
    for (const ProgressionProcess& p : rapport->Progressions())
        textes << p.texte;
    EXPECT_EQ(textes, (QStringList{"Reading movies - 1/5", "Reading movies - 3/5", "Reading movies - 4/5"}));
    // Without a poster folder there is no Affiche at all.
    EXPECT_EQ(d.FilmsImport[0].affiche, FicheFilmImport::Affiche::Absente);
    EXPECT_EQ(d.PosterCount, 0);
}

// Letters written apart from their accents, in the bytes or by references, are read composed.
TEST_F(LectureXML, LesAccentsAPartSontComposes) {
    const DonneesImport d =
        lire(films("<r><film><TitreVF>Ame\xCC\x81lie</TitreVF><TitreVO>E&#x302;tre</TitreVO>"
                   "</film></r>"));
    ASSERT_EQ(d.FilmsImport.size(), 1);
    EXPECT_EQ(d.FilmsImport[0].Valeur("TitreVF"), QStringLiteral("Am\u00e9lie"));
    EXPECT_EQ(d.FilmsImport[0].Valeur("TitreVO"), QStringLiteral("\u00catre"));
}

// Markup a text editor left inside a field (bold, italics, deep nesting) keeps its words in the field.
TEST_F(LectureXML, LeTexteDesBalisesDansUnChampEstGarde) {
    std::string profond;
    for (int i = 0; i < 2000; ++i)
        profond += "<a>";
    profond += "deep";
    for (int i = 0; i < 2000; ++i)
        profond += "</a>";
    const DonneesImport d = lire(films(("<r><film><TitreVF>Un</TitreVF><Commentaires><b>bold</b> and plain"
                                        "</Commentaires></film><film><TitreVF>Deux</TitreVF><Commentaires>"
                                        "plain <i>then markup</i> tail</Commentaires></film><film><TitreVF>"
                                        "Trois</TitreVF><Commentaires>" +
                                        profond + "</Commentaires></film></r>")
                                           .c_str()));
    ASSERT_EQ(d.FilmsImport.size(), 3);
    EXPECT_EQ(d.FilmsImport[0].Valeur("Commentaires"), QStringLiteral("bold and plain"));
    EXPECT_EQ(d.FilmsImport[1].Valeur("Commentaires"), QStringLiteral("plain then markup tail"));
    EXPECT_EQ(d.FilmsImport[2].Valeur("Commentaires"), QStringLiteral("deep"));
    EXPECT_EQ(d.FilmsImport[2].Valeur("TitreVF"), QStringLiteral("Trois"));
}

// Paragraphs and line breaks of that markup are lines of the field, not words run together, through either
// reader: the file's indentation around them goes, so markup laid out on many lines reads as on one. A field
// of the cap's length inside a paragraph is kept whole.
TEST_F(LectureXML, LesParagraphesDesBalisesSontDesLignes) {
    const qsizetype max = BalayeurXML::kTexteMax;
    const QByteArray longue = QByteArray(max - 1, 'a') + "z";
    const ParametresImport p = films(
        "<r><film><TitreVF>Un</TitreVF><Commentaires><p>First.</p><p>Second.</p></Commentaires>"
        "<Synopsis>one<br/>two<br/></Synopsis><Bonus><b>bold</b>ly and <li>a</li>\n<li>b</li></Bonus>"
        "<Acteurs>\n   <p>Joli</p>\n   "
        "<p>imprim\xC3\xA9</p>\n</Acteurs><Realisateurs><p>Joli</p><p>imprim\xC3\xA9"
        "</p></Realisateurs><Pays>x\xC2\xA0<p>c</p>d</Pays><Edition><P>  in <i>it</i>  </P></Edition></film>"
        "<film><TitreVF>Deux</TitreVF><Synopsis><p>" +
        longue + "</p></Synopsis><Commentaires><p>" + QByteArray(max / 2, 'b') + "</p><p>" +
        QByteArray(max / 2, 'c') + "</p></Commentaires><Acteurs>\n    <p>" + longue +
        "</p>\n  </Acteurs><Bonus>\n  Intro\n  <p>x</p>\n</Bonus></film></r>");
    for (const VoieLectureXML voie : {VoieLectureXML::Auto, VoieLectureXML::Flux}) {
        SCOPED_TRACE(voie == VoieLectureXML::Auto ? "byte scanner" : "stream reader");
        nouveau();
        DonneesImport d;
        XMLImport(p, d, *rapport, voie);
        ASSERT_EQ(d.FilmsImport.size(), 2);
        const FicheFilmImport& f = d.FilmsImport[0];
        EXPECT_EQ(f.Valeur("Commentaires"), QStringLiteral("First.\nSecond."));
        EXPECT_EQ(f.Valeur("Synopsis"), QStringLiteral("one\ntwo"));
        EXPECT_EQ(f.Valeur("Bonus"), QStringLiteral("boldly and\na\nb"));
        EXPECT_EQ(f.Valeur("Acteurs"), QStringLiteral("Joli\nimprim\u00e9"));
        EXPECT_EQ(f.Valeur("Realisateurs"), f.Valeur("Acteurs"));
        EXPECT_EQ(f.Valeur("Pays"), QStringLiteral("x\nc\nd"));
        EXPECT_EQ(f.Valeur("Edition"), QStringLiteral("in it"));
        const FicheFilmImport& g = d.FilmsImport[1];
        EXPECT_EQ(g.Valeur("Synopsis").size(), max);
        // Two halves of the cap and the break between them: one more than it holds.
        EXPECT_FALSE(g.A("Commentaires"));
        // The indentation around the paragraph does not count: it is not kept.
        EXPECT_EQ(g.Valeur("Acteurs").size(), max);
        EXPECT_EQ(g.Valeur("Bonus"), QStringLiteral("Intro\nx"));
    }
}

TEST_F(LectureXML, FichiersInutilisables) {
    struct Cas {
        const char* nom;
        QByteArray octets;
        QStringList messages;
        bool erreur;
    };
    const QStringList incorrect{"The file 'films.xml' does not seem to be a Marovinta file",
                                "The file movies is incorrect"};
    const QList<Cas> cas{
        {"racine vide",
         "<r/>",
         {"Make sure you have selected a valid Marovinta file.", "No movie to import!"},
         true},
        {"seulement des commentaires", "<r><!-- a --></r>", {}, false},
        {"mal formé", "<r><film><TitreVF>a</film></r>",
         incorrect + QStringList{"Line 1, column 26: Opening and ending tag mismatch."}, true},
        {"document type",
         "<!DOCTYPE r [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><r><film><TitreVF>&e;</TitreVF></film></r>",
         incorrect +
             QStringList{"Line 1: the file holds a document type (DTD), which the import does not read."},
         true},
        {"vide", "", incorrect + QStringList{"Line 1, column 0: Premature end of document."}, true},
    };
    for (const Cas& c : cas) {
        nouveau();
        const DonneesImport d = lire(films(c.octets));
        EXPECT_EQ(rapport->Textes(), c.messages) << c.nom;
        EXPECT_EQ(d.PreProcessError, c.erreur) << c.nom;
        EXPECT_TRUE(d.FilmsImport.isEmpty()) << c.nom;
    }
    // A file that cannot be opened or read: the third line names it and gives the system's reason.
    ecrire("films.xml", "<r/>");
    const auto systeme = [](int erreur) { return QString::fromLocal8Bit(std::strerror(erreur)); };
    const struct {
        const char* nom;
        QString chemin;
        QString cause;
    } inutilisables[] = {
        {"missing file", dossier.filePath("absent.xml"),
         "The file '" + dossier.filePath("absent.xml") + "' could not be opened: " + systeme(ENOENT)},
        {"path through a file", dossier.filePath("films.xml/films.xml"),
         "The file '" + dossier.filePath("films.xml/films.xml") +
             "' could not be opened: " + systeme(ENOTDIR)},
        {"folder", dossier.path(), "'" + dossier.path() + "' is a folder, not a file."},
        {"read that fails", QStringLiteral("/proc/self/mem"),
         "The file '/proc/self/mem' could not be read: " + systeme(EIO)},
        {"device, which never ends", QStringLiteral("/dev/zero"),
         "The file '/dev/zero' could not be opened: it is not a regular file (a pipe, a device or a link to "
         "one)"},
    };
    for (const auto& c : inutilisables) {
        SCOPED_TRACE(c.nom);
        nouveau();
        ParametresImport p;
        p.MoviePath = c.chemin;
        const DonneesImport d = lire(p);
        EXPECT_TRUE(d.PreProcessError);
        EXPECT_TRUE(d.FilmsImport.isEmpty());
        EXPECT_EQ(rapport->Textes(), (QStringList{"The file '" + QFileInfo(c.chemin).fileName() +
                                                      "' does not seem to be a Marovinta file",
                                                  "The file movies is incorrect", c.cause}));
    }
}

// A named pipe no program writes to is read at once, as an empty file, never waited on.
TEST_F(LectureXML, UnTubeSansEcrivainSeLitVide) {
    const QString tube = dossier.filePath("tube.xml");
    ASSERT_EQ(mkfifo(QFile::encodeName(tube).constData(), 0600), 0);
    nouveau();
    ParametresImport p;
    p.MoviePath = tube;
    const DonneesImport d = lire(p);
    EXPECT_TRUE(d.PreProcessError);
    EXPECT_TRUE(d.FilmsImport.isEmpty());
    EXPECT_TRUE(rapport->Textes().contains(QStringLiteral("Line 1, column 0: Premature end of document.")))
        << rapport->Textes().join(u'|').toStdString();
}

// A films or loans file that holds a document type is not read, and the lines say so, whichever reader
// walks it.
TEST_F(LectureXML, UnTypeDeDocumentEstDit) {
    const auto avecType = [](const char* fixture, const QByteArray& type) {
        QFile f(FichierImport(fixture));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << fixture;
        QByteArray octets = f.readAll();
        const qsizetype fin = octets.indexOf("?>\n") + 3;
        EXPECT_GT(fin, 2) << fixture;
        return octets.insert(fin, type);
    };
    const QString dit =
        QStringLiteral("the file holds a document type (DTD), which the import does not read.");
    struct Cas {
        const char* nom;
        const char* films;    // the fixture to read, with a document type when `type` names it
        const char* emprunts; // the same for the loans
        QByteArray type;
        QStringList messages;
        bool erreur;
        qsizetype nFilms, nEmprunts;
    };
    const Cas cas[] = {
        {"films",
         "films.xml",
         nullptr,
         "<!DOCTYPE Marovinta_Films>\n",
         {"The file 'films.xml' does not seem to be a Marovinta file", "The file movies is incorrect",
          "Line 2: " + dit},
         true,
         0,
         0},
        {"films, over several lines",
         "films.xml",
         nullptr,
         "<!DOCTYPE Marovinta_Films [\n<!ENTITY e \"x\">\n]>\n",
         {"The file 'films.xml' does not seem to be a Marovinta file", "The file movies is incorrect",
          "Line 2: " + dit},
         true,
         0,
         0},
        {"loans",
         nullptr,
         "emprunts.xml",
         "<!DOCTYPE Marovinta_Emprunts>\n",
         {"The file 'emprunts.xml' does not seem to be a Marovinta file", "The file lent is incorrect",
          "Line 2: " + dit},
         false,
         3,
         0},
    };
    for (const VoieLectureXML voie : {VoieLectureXML::Auto, VoieLectureXML::Flux}) {
        for (const Cas& c : cas) {
            SCOPED_TRACE(std::string(c.nom) +
                         (voie == VoieLectureXML::Flux ? ", stream reader" : ", scanner"));
            nouveau();
            ParametresImport p;
            p.MoviePath = c.films ? ecrire(c.films, avecType(c.films, c.type)) : FichierImport("films.xml");
            p.BorrowingPath =
                c.emprunts ? ecrire(c.emprunts, avecType(c.emprunts, c.type)) : FichierImport("emprunts.xml");
            DonneesImport d;
            XMLImport(p, d, *rapport, voie);
            EXPECT_EQ(rapport->Textes(), c.messages) << rapport->Textes().join(u'\n').toStdString();
            EXPECT_EQ(d.PreProcessError, c.erreur);
            EXPECT_EQ(d.FilmsImport.size(), c.nFilms);
            EXPECT_EQ(d.BorrowingCount, c.nEmprunts);
            EXPECT_TRUE(c.nEmprunts > 0 || d.EmpruntsImport.isEmpty());
        }
    }
}

// The count of the root's children, which the progress shows, is the same whether it comes from the
// bytes or, for a file whose root holds more than elements, comments and blanks, from the reader.
TEST_F(LectureXML, CompteDesEnfantsDeLaRacine) {
    const QByteArray film = "<film><TitreVF>a</TitreVF></film>";
    struct Cas {
        const char* nom;
        QByteArray octets;
        QStringList progression;
        QString titre = QStringLiteral("a");
    };
    const QList<Cas> cas{
        {"déclaration et instruction",
         "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<r>\n  <?p x?>\n  " + film + "\n</r>\n",
         {"Reading movies - 2/2"}},
        {"attributs et éléments vides",
         "<r a=\"1>2\" b='/'><x/><film c=\">\"><TitreVF>a</TitreVF><v/></film><y z='q'></y></r>",
         {"Reading movies - 2/3"}},
        {"texte et CDATA à la racine",
         "<r>t " + film + "<![CDATA[c]]>" + film + "</r>",
         {"Reading movies - 2/4", "Reading movies - 4/4"}},
        {"CDATA et commentaires dans un film",
         "<r><film><TitreVF><![CDATA[<a>]]>b</TitreVF><!-- - > --></film><!----></r>",
         {"Reading movies - 1/2"},
         QStringLiteral("<a>b")},
        {"UTF-16",
         QByteArray("\xFF\xFE") +
             QByteArray::fromRawData(
                 reinterpret_cast<const char*>(u"<r><film><TitreVF>a</TitreVF></film></r>"), 40 * 2),
         {"Reading movies - 1/1"}},
    };
    for (const Cas& c : cas) {
        nouveau();
        const DonneesImport d = lire(films(c.octets));
        QStringList textes;
        for (const ProgressionProcess& p : rapport->Progressions())
            textes << p.texte;
        EXPECT_EQ(textes, c.progression) << c.nom;
        EXPECT_FALSE(d.PreProcessError) << c.nom;
        EXPECT_TRUE(rapport->Messages().isEmpty()) << c.nom;
        EXPECT_EQ(d.FilmsImport.value(0).Valeur("TitreVF"), c.titre) << c.nom;
    }
}

// A fault found after films were read: none of them is kept, the counters stay, and the loans are not
// read.
TEST_F(LectureXML, FauteApresDesFilms) {
    const QByteArray film = "<film><ID>1</ID><TitreVF>a</TitreVF></film>";
    const std::pair<QByteArray, const char*> cas[] = {
        {"<film><TitreVF>b</film></r>", "Line 1, column 112: Opening and ending tag mismatch."},
        {"<film><TitreVF>b</TitreVF></Film></r>", "Line 1, column 122: Opening and ending tag mismatch."},
        {"<film><TitreVF>&e;</TitreVF></film></r>", "Line 1, column 107: Entity 'e' not declared."},
        {"</r><r/>", "Line 1, column 97: Extra content at end of document."},
        {"</r>&amp;", "Line 1, column 94: Extra content at end of document."},
        {"<film>", "Line 1, column 95: Premature end of document."},
    };
    for (const auto& [fin, faute] : cas) {
        nouveau();
        ParametresImport p = films("<r>" + film + film + fin);
        p.BorrowingPath = FichierImport("emprunts.xml");
        DonneesImport d;
        d.MovieCount = 7;
        XMLImport(p, d, *rapport);
        EXPECT_EQ(rapport->Textes(), (QStringList{"The file 'films.xml' does not seem to be a Marovinta file",
                                                  "The file movies is incorrect", faute}))
            << fin.constData();
        EXPECT_TRUE(d.PreProcessError) << fin.constData();
        EXPECT_TRUE(d.FilmsImport.isEmpty()) << fin.constData();
        EXPECT_TRUE(d.EmpruntsImport.isEmpty()) << fin.constData();
        EXPECT_EQ(d.MovieCount, 7) << fin.constData();
    }
}

// A control character or a byte that is not UTF-8 is refused with its place: the line and column the
// stream reader stopped at, or the line and the byte in the file, wherever it lies in a large file.
TEST_F(LectureXML, LaFauteDUnFichierEstSituee) {
    QByteArray grand = "<r>\n";
    for (int i = 0; i < 3000; ++i)
        grand += "<film><TitreVF>film " + QByteArray::number(i) + "</TitreVF></film>\n";
    const qsizetype avant = grand.size();
    grand += "<film><TitreVF>\xE9t\xE9</TitreVF></film>\n</r>\n";
    const QByteArray declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // A sequence that starts `avantBloc` bytes before the file's first megabyte ends.
    const auto aCheval = [](qsizetype avantBloc, const QByteArray& sequence) -> QByteArray {
        const QByteArray tete = "<r>\n<film><TitreVF>";
        return tete + QByteArray((1 << 20) - avantBloc - tete.size(), 'a') + sequence +
               "</TitreVF></film>\n</r>\n";
    };
    struct Cas {
        const char* nom;
        QByteArray octets;
        QString faute;
    };
    const QList<Cas> cas{
        {"control character", "<r>\n<film>\n<TitreVF>a\x01</TitreVF></film></r>",
         "Line 3, column 11: Unexpected ''."},
        {"form feed", "<r>\n<film>\n<TitreVF>a\x0c</TitreVF></film></r>",
         "Line 3, column 11: Unexpected ''."},
        {"invalid UTF-8", "<r>\n<film>\n<TitreVF>ab\xC3\x28</TitreVF></film></r>",
         "Line 3: byte 23 of the file is not UTF-8."},
        {"byte FF", "<r>\n<film>\n<TitreVF>ab\xFF</TitreVF></film></r>",
         "Line 3: byte 23 of the file is not UTF-8."},
        {"surrogate", "<r>\n<film>\n<TitreVF>ab\xED\xA0\x80</TitreVF></film></r>",
         "Line 3: byte 23 of the file is not UTF-8."},
        {"Latin-1 declared UTF-8", declaration + "<r>\n<film>\n<TitreVF>\xE9t\xE9</TitreVF></film></r>",
         "Line 4: byte 60 of the file is not UTF-8."},
        {"Latin-1 deep in a large file", grand,
         QStringLiteral("Line 3002: byte %1 of the file is not UTF-8.").arg(avant + 16)},
        {"a character across a megabyte, then Latin-1",
         aCheval(1, "\xE2\x82\xAC"
                    "b\xE9"),
         QStringLiteral("Line 2: byte %1 of the file is not UTF-8.").arg((1 << 20) + 4)},
        {"a character cut across a megabyte",
         aCheval(2, "\xE2\x82"
                    "A"),
         QStringLiteral("Line 2: byte %1 of the file is not UTF-8.").arg((1 << 20) - 1)},
        {"a fault before the bad byte",
         "<r>\n<film><TitreVF>a</film>\n<film><TitreVF>\xE9</TitreVF></film></r>",
         "Line 2, column 23: Opening and ending tag mismatch."},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        nouveau();
        const DonneesImport d = lire(films(c.octets));
        EXPECT_TRUE(d.PreProcessError);
        EXPECT_TRUE(d.FilmsImport.isEmpty());
        EXPECT_EQ(rapport->Textes(), (QStringList{"The file 'films.xml' does not seem to be a Marovinta file",
                                                  "The file movies is incorrect", c.faute}));
    }
    // The same in a loans file, beside sound films.
    nouveau();
    ParametresImport p = films("<r><film><ID>12</ID><TitreVF>a</TitreVF></film></r>");
    p.BorrowingPath =
        ecrire("prets.xml", "<r>\n<Emprunt><Emprunteur>\xC3\xA9\xC3</Emprunteur></Emprunt></r>");
    const DonneesImport d = lire(p);
    EXPECT_FALSE(d.PreProcessError);
    EXPECT_EQ(rapport->Textes(),
              (QStringList{"The file 'prets.xml' does not seem to be a Marovinta file",
                           "The file lent is incorrect", "Line 2: byte 28 of the file is not UTF-8."}));
}

TEST_F(LectureXML, PretsIncorrectsOuIncomplets) {
    ParametresImport p = films("<r><film><ID>12</ID><TitreVF>a</TitreVF></film></r>");
    p.BorrowingPath = ecrire("prets.xml", "<r><Emprunt><ID>1</ID>");
    DonneesImport d = lire(p);
    EXPECT_FALSE(d.PreProcessError);
    EXPECT_EQ(d.FilmsImport.size(), 1);
    EXPECT_EQ(rapport->Textes(),
              (QStringList{"The file 'prets.xml' does not seem to be a Marovinta file",
                           "The file lent is incorrect", "Line 1, column 22: Premature end of document."}));

    nouveau();
    const QByteArray pret =
        "<ID>1</ID><DateEmprunt>2024-01-01</DateEmprunt><DateRetour>0000-00-00</DateRetour>";
    p.BorrowingPath = ecrire("prets.xml", "<r><emprunt>" + pret +
                                              "<Emprunteur>A</Emprunteur><IDFilm>12</IDFilm></emprunt>"
                                              "<Emprunt>" +
                                              pret +
                                              "<Emprunteur></Emprunteur><IDFilm>12</IDFilm></Emprunt>"
                                              "<Emprunt>" +
                                              pret +
                                              "<Emprunteur>B</Emprunteur><IDFilm>12</IDFilm></Emprunt>"
                                              "<Emprunt>" +
                                              pret + "<Emprunteur>C</Emprunteur></Emprunt></r>");
    d = lire(p);
    // The loan without a borrower and the one without a film are dropped, each with a line.
    ASSERT_EQ(d.EmpruntsImport.value("12").size(), 2);
    EXPECT_EQ(d.EmpruntsImport.value("12")[1].Valeur("Emprunteur"), QStringLiteral("B"));
    EXPECT_EQ(d.BorrowingCount, 2);
    EXPECT_EQ(rapport->Textes(), (QStringList{"Loan 2 of movie 12 has no Emprunteur: it is left out.",
                                              "Loan 4 names no movie: it is left out."}));

    // A loans file that cannot be opened names itself and the system's reason; the films stay read.
    nouveau();
    p.BorrowingPath = dossier.filePath("absent.xml");
    d = lire(p);
    EXPECT_FALSE(d.PreProcessError);
    EXPECT_EQ(d.FilmsImport.size(), 1);
    EXPECT_EQ(rapport->Textes(),
              (QStringList{"The file 'absent.xml' does not seem to be a Marovinta file",
                           "The file lent is incorrect",
                           "The file '" + dossier.filePath("absent.xml") +
                               "' could not be opened: " + QString::fromLocal8Bit(std::strerror(ENOENT))}));

    // The same for one removed once checked, while the films are read.
    struct RetraitPendantLesFilms : RapportEnregistre {
        void Progression(qint64 valeur, qint64 maximum, const QString& texte) override {
            QFile::remove(fichier);
            RapportEnregistre::Progression(valeur, maximum, texte);
        }
        QString fichier;
    };
    for (const VoieLectureXML voie : {VoieLectureXML::Flux, VoieLectureXML::Auto}) {
        SCOPED_TRACE(voie == VoieLectureXML::Flux ? "stream reader" : "scanner");
        auto retrait = std::make_unique<RetraitPendantLesFilms>();
        p.BorrowingPath = retrait->fichier =
            ecrire("prets.xml",
                   "<r><Emprunt>" + pret + "<Emprunteur>A</Emprunteur><IDFilm>12</IDFilm></Emprunt></r>");
        rapport = std::move(retrait);
        d = DonneesImport();
        XMLImport(p, d, *rapport, voie);
        EXPECT_FALSE(d.PreProcessError);
        EXPECT_EQ(d.FilmsImport.size(), 1);
        EXPECT_EQ(d.BorrowingCount, 0);
        EXPECT_EQ(rapport->Textes(),
                  (QStringList{"The file 'prets.xml' could not be read.",
                               "The file '" + dossier.filePath("prets.xml") + "' could not be opened: " +
                                   QString::fromLocal8Bit(std::strerror(ENOENT))}));
    }
}

// A loan whose return date element is there but empty is a loan still out, as the export writes one,
// through either reader; a loan without one of its other keys, or without the element, is dropped with a
// line naming it, its film and what it lacks.
TEST_F(LectureXML, PretsSansDateDeRetour) {
    ParametresImport p = films("<r><film><ID>12</ID><TitreVF>a</TitreVF></film></r>");
    const auto pret = [](const QByteArray& id, const QByteArray& champs) -> QByteArray {
        return "<Emprunt><ID>" + id + "</ID><IDFilm>12</IDFilm>" + champs + "</Emprunt>";
    };
    const QByteArray date = "<DateEmprunt>2024-02-01</DateEmprunt>";
    p.BorrowingPath = ecrire(
        "prets.xml", "<r>" + pret("1", "<Emprunteur>A</Emprunteur>" + date + "<DateRetour/>") +
                         pret("2", "<Emprunteur>B</Emprunteur>" + date + "<DateRetour></DateRetour>") +
                         pret("3", "<Emprunteur>C</Emprunteur>" + date + "<DateRetour> \n</DateRetour>") +
                         pret("4", date + "<DateRetour/>") +
                         pret("5", "<Emprunteur></Emprunteur>" + date + "<DateRetour/>") +
                         pret("6", "<Emprunteur>F</Emprunteur>" + date) +
                         "<Emprunt><IDFilm>12</IDFilm><Emprunteur>G</Emprunteur><DateRetour/></Emprunt>"
                         "</r>");
    for (const VoieLectureXML voie : {VoieLectureXML::Auto, VoieLectureXML::Flux}) {
        SCOPED_TRACE(voie == VoieLectureXML::Auto ? "byte scanner" : "stream reader");
        nouveau();
        DonneesImport d;
        XMLImport(p, d, *rapport, voie);
        EXPECT_EQ(d.BorrowingCount, 3);
        const QList<FicheEmpruntImport> prets = d.EmpruntsImport.value("12");
        ASSERT_EQ(prets.size(), 3);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(prets[k].Valeur("Emprunteur"), QString(QChar(u'A' + k)));
            EXPECT_EQ(prets[k].Valeur("DateEmprunt"), QStringLiteral("2024-02-01"));
            EXPECT_TRUE(prets[k].valeurs.contains(QStringLiteral("DateRetour")));
            EXPECT_EQ(prets[k].Valeur("DateRetour"), QString());
        }
        EXPECT_EQ(rapport->Textes(),
                  (QStringList{"Loan 4 of movie 12 has no Emprunteur: it is left out.",
                               "Loan 5 of movie 12 has no Emprunteur: it is left out.",
                               "Loan 6 of movie 12 has no DateRetour: it is left out.",
                               "Loan 7 of movie 12 has no ID, DateEmprunt: it is left out."}));
        for (const MessageProcess& m : rapport->Messages())
            EXPECT_EQ(m.Icon, Process::Alert);
    }
}

// A loans file that changes once checked, so that the byte scanner gives it up halfway to the stream
// reader, tells each loan it leaves out once.
TEST_F(LectureXML, PretLaisseDitUneFoisQuandLeFichierChange) {
    struct ChangementPendantLesFilms : RapportEnregistre {
        void Progression(qint64 valeur, qint64 maximum, const QString& texte) override {
            if (!octets.isEmpty())
                EcrireFichier(QFileInfo(fichier).path(), QFileInfo(fichier).fileName(), octets);
            octets.clear();
            RapportEnregistre::Progression(valeur, maximum, texte);
        }
        QString fichier;
        QByteArray octets;
    };
    ParametresImport p = films("<r><film><ID>12</ID><TitreVF>a</TitreVF></film></r>");
    const QByteArray sansEmprunteur =
        "<Emprunt><ID>1</ID><IDFilm>12</IDFilm><DateEmprunt>2024-02-01</DateEmprunt><DateRetour/></Emprunt>"
        "<Emprunt><ID>2</ID><DateEmprunt>2024-02-01</DateEmprunt><DateRetour/>"
        "<Emprunteur>B</Emprunteur></Emprunt>";
    auto changement = std::make_unique<ChangementPendantLesFilms>();
    p.BorrowingPath = changement->fichier = ecrire("prets.xml", "<r>" + sansEmprunteur + "</r>");
    // A name outside ASCII, which the scanner leaves to the stream reader.
    changement->octets = "<r>" + sansEmprunteur + "<Emprunt><\xC3\xA9>x</\xC3\xA9></Emprunt></r>";
    rapport = std::move(changement);
    DonneesImport d;
    XMLImport(p, d, *rapport, VoieLectureXML::Auto);
    EXPECT_EQ(d.BorrowingCount, 0);
    EXPECT_EQ(rapport->Textes(), (QStringList{"Loan 1 of movie 12 has no Emprunteur: it is left out.",
                                              "Loan 2 names no movie: it is left out.",
                                              "Loan 3 names no movie: it is left out."}));
}

TEST_F(LectureXML, FilmVuForceEtPrixEnFormeAffichee) {
    ParametresImport p =
        films("<r><film><FilmVu>NON</FilmVu><EntreePrix>12,50</EntreePrix><SortiePrix>3.5</SortiePrix></film>"
              "<film><TitreVF>b</TitreVF></film></r>");
    p.ForceFilmVu = true;
    DonneesImport d = lire(p);
    EXPECT_EQ(d.FilmsImport[0].Valeur("FilmVu"), QStringLiteral("OUI"));
    EXPECT_EQ(d.FilmsImport[1].Valeur("FilmVu"), QStringLiteral("OUI"));
    EXPECT_EQ(d.FilmsImport[0].Valeur("EntreePrix"), QStringLiteral("12.50"));
    EXPECT_EQ(d.FilmsImport[0].Valeur("SortiePrix"), QStringLiteral("3.5"));
    p.ForceFilmVu = false;
    d = lire(p);
    EXPECT_EQ(d.FilmsImport[0].Valeur("FilmVu"), QStringLiteral("NON"));
    EXPECT_FALSE(d.FilmsImport[1].A("FilmVu"));
}

TEST_F(LectureXML, ArretPendantLesFilms) {
    ParametresImport p = ParametresXML();
    rapport->ArreterApres(1);
    const DonneesImport d = lire(p);
    EXPECT_TRUE(d.PreProcessError);
    EXPECT_EQ(d.FilmsImport.size(), 2);
    EXPECT_EQ(d.MovieCount, 2);
    EXPECT_TRUE(d.EmpruntsImport.isEmpty());
    EXPECT_EQ(rapport->Textes(), QStringList{"Process cancelled by user"});
}

// A film without ID, or with one that is no number, gets no poster and does not stop the reader.
TEST_F(LectureXML, FilmSansIdentifiant) {
    ParametresImport p =
        films("<r><film><TitreVF>a</TitreVF></film><film><ID>x</ID></film><film><ID>1</ID></film></r>");
    p.PosterPath = FichierImport("affiches");
    const DonneesImport d = lire(p);
    ASSERT_EQ(d.FilmsImport.size(), 3);
    EXPECT_EQ(d.FilmsImport[0].affiche, FicheFilmImport::Affiche::Nulle);
    EXPECT_EQ(d.FilmsImport[1].affiche, FicheFilmImport::Affiche::Nulle);
    EXPECT_EQ(d.FilmsImport[2].affiche, FicheFilmImport::Affiche::Image);
    EXPECT_EQ(d.PosterCount, 1);
}

// A posters folder that cannot be looked in is told once, naming it and the system's reason; the films
// are read without posters.
TEST_F(LectureXML, DossierDAffichesIllisibleDitUneFois) {
    const QString fichier = ecrire("affiches", "pas un dossier");
    const QString ferme = dossier.filePath("ferme");
    ASSERT_TRUE(QDir().mkdir(ferme));
    ASSERT_TRUE(QFile::setPermissions(ferme, QFile::ReadOwner | QFile::WriteOwner));
    const auto systeme = [](int erreur) { return QString::fromLocal8Bit(std::strerror(erreur)); };
    struct Cas {
        const char* nom;
        QString chemin;
        int erreur;
    };
    QList<Cas> cas{{"missing", dossier.filePath("absent"), ENOENT},
                   {"a file in its place", fichier, ENOTDIR}};
    // Root enters any folder.
    if (::geteuid() != 0)
        cas.append({"a folder that cannot be entered", ferme, EACCES});
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        nouveau();
        ParametresImport p = ParametresXML();
        p.PosterPath = c.chemin;
        const DonneesImport d = lire(p);
        EXPECT_FALSE(d.PreProcessError);
        ASSERT_EQ(d.FilmsImport.size(), 3);
        EXPECT_EQ(d.PosterCount, 0);
        for (const FicheFilmImport& f : d.FilmsImport) {
            EXPECT_EQ(f.affiche, FicheFilmImport::Affiche::Nulle);
            EXPECT_TRUE(f.afficheIllisible.isEmpty());
        }
        ASSERT_EQ(rapport->Messages().size(), 1);
        EXPECT_EQ(rapport->Messages()[0].Icon, Process::Alert);
        EXPECT_EQ(rapport->Textes()[0],
                  "The folder '" + c.chemin + "' could not be read: " + systeme(c.erreur));
    }
}

// A byte order mark inside a text, written as a character or as a reference, is no text for either
// reader: the title is found by a search for what it shows, and a field of marks alone is no field.
TEST_F(LectureXML, MarqueDOrdreDansUnTexteEnlevee) {
    const QByteArray films =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r><film><ID>1</ID>"
        "<TitreVF>Thi\xEF\xBB\xBFrd</TitreVF><TitreVO>Fo&#xFEFF;urth</TitreVO>"
        "<Genre>&#65279;</Genre><Pays>\xEF\xBB\xBF</Pays><Autre>a&#xFEFF;</Autre></film></r>";
    for (const VoieLectureXML voie : {VoieLectureXML::Flux, VoieLectureXML::Auto}) {
        SCOPED_TRACE(voie == VoieLectureXML::Flux ? "stream reader" : "scanner");
        nouveau();
        DonneesImport d;
        XMLImport(this->films(films), d, *rapport, voie);
        ASSERT_EQ(d.FilmsImport.size(), 1);
        const FicheFilmImport& f = d.FilmsImport[0];
        EXPECT_EQ(f.Valeur("TitreVF"), QStringLiteral("Third"));
        EXPECT_EQ(f.Valeur("TitreVO"), QStringLiteral("Fourth"));
        EXPECT_FALSE(f.A("Genre"));
        EXPECT_FALSE(f.A("Pays"));
        EXPECT_EQ(f.valeurs.value("Autre"), QStringLiteral("a"));
        EXPECT_TRUE(rapport->Messages().isEmpty()) << rapport->Textes().join(u'\n').toStdString();
    }
}

// A films file written by hand: a runtime in hours, a date in the profile's format and a decimal comma
// are read as what they say; a value no field can hold leaves it empty and is named by the film's place
// and its element, once the file is read. A later element of the same name takes the place of the
// first, and a loan's dates are looked at as a film's.
TEST_F(LectureXML, ValeursEcritesALaMain) {
    ParametresImport p =
        films("<r><film><TitreVF>Alien</TitreVF><Duree>01:37:00</Duree><EntreeDate>12/05/2005</EntreeDate>"
              "<EntreePrix>12,50</EntreePrix><FilmVu>oui</FilmVu><ID>1</ID></film>"
              "<!-- c --><film><TitreVF>Brazil</TitreVF><Duree>deux heures</Duree><Annee>vers 1985</Annee>"
              "<Note>onze</Note><Note>7</Note><EntreeDate>2005/05/12</EntreeDate><Sortie>peut-être</Sortie>"
              "<ID>2</ID></film></r>");
    p.formatDate = QStringLiteral("JJ/MM/AAAA");
    p.BorrowingPath =
        ecrire("prets.xml", "<r><Emprunt><ID>1</ID><Emprunteur>A</Emprunteur>"
                            "<DateEmprunt>12/05/2005</DateEmprunt><DateRetour>bientôt</DateRetour>"
                            "<IDFilm>1</IDFilm></Emprunt></r>");
    const DonneesImport d = lire(p);
    ASSERT_EQ(d.FilmsImport.size(), 2);
    const FicheFilmImport& alien = d.FilmsImport[0];
    EXPECT_EQ(alien.Valeur("Duree"), QStringLiteral("97"));
    EXPECT_EQ(alien.Valeur("EntreeDate"), QStringLiteral("2005-05-12"));
    EXPECT_EQ(alien.Valeur("EntreePrix"), QStringLiteral("12.50"));
    EXPECT_EQ(alien.Valeur("FilmVu"), QStringLiteral("OUI"));
    const FicheFilmImport& brazil = d.FilmsImport[1];
    EXPECT_EQ(brazil.Valeur("Duree"), QString(""));
    EXPECT_EQ(brazil.Valeur("Annee"), QString(""));
    EXPECT_EQ(brazil.Valeur("Note"), QStringLiteral("7"));
    EXPECT_EQ(brazil.Valeur("EntreeDate"), QStringLiteral("0000-00-00"));
    // A copy: value() hands a temporary list.
    const FicheEmpruntImport pret = d.EmpruntsImport.value("1").first();
    EXPECT_EQ(pret.Valeur("DateEmprunt"), QStringLiteral("2005-05-12"));
    EXPECT_EQ(pret.Valeur("DateRetour"), QStringLiteral("0000-00-00"));
    const QString vide = QStringLiteral("; the field is imported as if it were empty.");
    EXPECT_EQ(
        rapport->Textes(),
        (QStringList{"Movie 3, element Annee: \"vers 1985\" is not a year from 1801 to 2099" + vide,
                     "Movie 3, element Duree: \"deux heures\" is not a runtime in minutes (such as 97, "
                     "1:37 or 1h37)" +
                         vide,
                     "Movie 3, element EntreeDate: \"2005/05/12\" is not a date written like 31/12/2005 "
                     "or 2005-12-31" +
                         vide,
                     "Movie 3, element Sortie: \"peut-être\" is not OUI or NON" + vide,
                     "Loan 1, element DateRetour: \"bientôt\" is not a date written like 31/12/2005 or "
                     "2005-12-31; the loan is imported as not returned."}));
    for (const MessageProcess& m : rapport->Messages())
        EXPECT_EQ(m.Icon, Process::Alert);
}

// The first thousand values of a file are named, then their number; a value a later element of the
// same name replaces, and the values of a loan left out, are not counted.
TEST_F(LectureXML, MilleValeursNommeesPuisLeurNombre) {
    ParametresImport p = films(
        "<r>" + QByteArray("<film><Duree>x</Duree><Duree>97</Duree><Note>y</Note></film>").repeated(1002) +
        "</r>");
    p.BorrowingPath = ecrire("prets.xml", "<r><Emprunt><ID>1</ID><DateEmprunt>z</DateEmprunt></Emprunt></r>");
    const DonneesImport d = lire(p);
    ASSERT_EQ(d.FilmsImport.size(), 1002);
    EXPECT_EQ(d.FilmsImport[0].Valeur("Duree"), QStringLiteral("97"));
    const QStringList textes = rapport->Textes();
    ASSERT_EQ(textes.size(), 1002);
    EXPECT_TRUE(textes[999].startsWith(QStringLiteral("Movie 1000, element Note: \"y\"")));
    EXPECT_EQ(
        textes[1000],
        QStringLiteral("2 more values that their fields cannot hold are imported as if they were empty."));
    EXPECT_EQ(textes.last(), QStringLiteral("Loan 1 names no movie: it is left out."));
}

// A film, or a loan, of 100,000 children of distinct names outside the columns reads in one pass through
// either reader: its columns are read, and only the first names outside them are kept aside. A stop
// asked while such a film is read is seen between its fields: the film is not kept.
TEST_F(LectureXML, CentMilleElementsInconnus) {
    QByteArray inconnus;
    for (int k = 0; k < 100000; ++k) {
        const QByteArray nom = "x" + QByteArray::number(k);
        inconnus += '<' + nom + ">a</" + nom + '>';
    }
    constexpr qsizetype kAutres = ChampsImport<ChampsFilm>::kAutres;
    ParametresImport p = films("<r><Film><ID>1</ID><TitreVF>Avant</TitreVF></Film><Film><ID>2</ID>" +
                               inconnus + "<TitreVF>Alien</TitreVF></Film></r>");
    p.BorrowingPath =
        ecrire("prets.xml", "<r><Emprunt><ID>1</ID><IDFilm>2</IDFilm>" + inconnus +
                                "<Emprunteur>Anne</Emprunteur><DateEmprunt>2024-01-01</DateEmprunt>"
                                "<DateRetour>0000-00-00</DateRetour></Emprunt></r>");
    for (const VoieLectureXML voie : {VoieLectureXML::Auto, VoieLectureXML::Flux}) {
        SCOPED_TRACE(voie == VoieLectureXML::Auto ? "byte scanner" : "stream reader");
        nouveau();
        DonneesImport d;
        XMLImport(p, d, *rapport, voie);
        EXPECT_TRUE(rapport->Textes().isEmpty()) << rapport->Textes().join('\n').toStdString();
        ASSERT_EQ(d.FilmsImport.size(), 2);
        const FicheFilmImport& f = d.FilmsImport[1];
        EXPECT_EQ(f.Valeur("ID"), QStringLiteral("2"));
        EXPECT_EQ(f.Valeur("TitreVF"), QStringLiteral("Alien"));
        EXPECT_EQ(f.valeurs.size(), 2 + kAutres);
        EXPECT_EQ(f.Valeur(QStringLiteral("x%1").arg(kAutres - 1)), QStringLiteral("a"));
        EXPECT_FALSE(f.A(QStringLiteral("x%1").arg(kAutres)));
        ASSERT_EQ(d.EmpruntsImport.value(QStringLiteral("2")).size(), 1);
        const FicheEmpruntImport& pret = d.EmpruntsImport[QStringLiteral("2")][0];
        EXPECT_EQ(pret.Valeur("Emprunteur"), QStringLiteral("Anne"));
        EXPECT_EQ(pret.valeurs.size(), 5 + kAutres);

        // The first look, after the first film, goes on; the next, within the second, stops.
        nouveau();
        rapport->ArreterApres(1);
        DonneesImport arrete;
        XMLImport(p, arrete, *rapport, voie);
        EXPECT_TRUE(arrete.PreProcessError);
        ASSERT_EQ(arrete.FilmsImport.size(), 1);
        EXPECT_EQ(arrete.FilmsImport[0].Valeur("TitreVF"), QStringLiteral("Avant"));
        EXPECT_EQ(rapport->Regards(), 2);
        EXPECT_EQ(rapport->Textes(), QStringList{"Process cancelled by user"});
    }
}

// A field whose text is longer than the cap is left out, with a line naming its film or loan and its
// element, through either reader; one of the cap's length is kept whole. A character past ASCII counts
// as one unit, one beyond the first plane as two.
TEST_F(LectureXML, TexteTropLong) {
    const qsizetype max = BalayeurXML::kTexteMax;
    const QByteArray juste = QByteArray(max - 1, 'a') + "é";
    const QByteArray trop = QByteArray(max - 1, 'a') + "\xF0\x9F\x8E\xAC"; // U+1F3AC, two units
    ParametresImport p = films("<r><Film><ID>1</ID><TitreVF>Un</TitreVF><Synopsis>" + juste +
                               "</Synopsis></Film><Film><ID>2</ID><Synopsis>" + trop +
                               "</Synopsis><TitreVF>Deux</TitreVF><Commentaires>" + QByteArray(max + 5, 'b') +
                               "</Commentaires><Genre>Drame</Genre></Film></r>");
    p.BorrowingPath = ecrire("prets.xml", "<r><Emprunt><ID>1</ID><IDFilm>1</IDFilm><Emprunteur>" +
                                              QByteArray(max + 1, 'c') +
                                              "</Emprunteur><DateEmprunt>2024-01-01</DateEmprunt>"
                                              "<DateRetour>0000-00-00</DateRetour></Emprunt></r>");
    const QString fin =
        QStringLiteral(": the text is longer than 4194304 characters; the field is left out.");
    for (const VoieLectureXML voie : {VoieLectureXML::Auto, VoieLectureXML::Flux}) {
        SCOPED_TRACE(voie == VoieLectureXML::Auto ? "byte scanner" : "stream reader");
        nouveau();
        DonneesImport d;
        XMLImport(p, d, *rapport, voie);
        EXPECT_FALSE(d.PreProcessError);
        ASSERT_EQ(d.FilmsImport.size(), 2);
        const QString synopsis = d.FilmsImport[0].Valeur("Synopsis");
        EXPECT_EQ(synopsis.size(), max);
        EXPECT_TRUE(synopsis.endsWith(QStringLiteral("aé")));
        const FicheFilmImport& f = d.FilmsImport[1];
        EXPECT_FALSE(f.A("Synopsis"));
        EXPECT_FALSE(f.A("Commentaires"));
        EXPECT_EQ(f.Valeur("TitreVF"), QStringLiteral("Deux"));
        EXPECT_EQ(f.Valeur("Genre"), QStringLiteral("Drame"));
        // The loan has no borrower left: it is left out.
        EXPECT_TRUE(d.EmpruntsImport.isEmpty());
        EXPECT_EQ(rapport->Textes(),
                  (QStringList{"Movie 2, element Synopsis" + fin, "Movie 2, element Commentaires" + fin,
                               "Loan 1, element Emprunteur" + fin,
                               "Loan 1 of movie 1 has no Emprunteur: it is left out."}));
    }
}

// A film, or a loan, of 100,000 empty children reads through either reader with its own fields, those
// before and those after them, and the records that follow read theirs in the same places.
TEST_F(LectureXML, CentMilleElementsVides) {
    QByteArray vides;
    for (int k = 0; k < 100000; ++k)
        vides += "<a/>";
    ParametresImport p = films("<r><Film><ID>1</ID>" + vides +
                               "<TitreVF>Alien</TitreVF></Film><Film><ID>2</ID><TitreVF>Brazil</TitreVF>"
                               "<Annee>1985</Annee></Film></r>");
    const QByteArray dates = "<DateEmprunt>2024-01-01</DateEmprunt><DateRetour>0000-00-00</DateRetour>";
    p.BorrowingPath = ecrire("prets.xml", "<r><Emprunt><ID>1</ID><IDFilm>1</IDFilm>" + vides +
                                              "<Emprunteur>Anne</Emprunteur>" + dates +
                                              "</Emprunt><Emprunt><ID>2</ID><IDFilm>2</IDFilm>"
                                              "<Emprunteur>Bob</Emprunteur>" +
                                              dates + "</Emprunt></r>");
    for (const VoieLectureXML voie : {VoieLectureXML::Auto, VoieLectureXML::Flux}) {
        SCOPED_TRACE(voie == VoieLectureXML::Auto ? "byte scanner" : "stream reader");
        nouveau();
        DonneesImport d;
        XMLImport(p, d, *rapport, voie);
        EXPECT_TRUE(rapport->Textes().isEmpty()) << rapport->Textes().join('\n').toStdString();
        ASSERT_EQ(d.FilmsImport.size(), 2);
        EXPECT_EQ(d.FilmsImport[0].Valeur("TitreVF"), QStringLiteral("Alien"));
        EXPECT_EQ(d.FilmsImport[0].valeurs.size(), 2);
        EXPECT_EQ(d.FilmsImport[1].Valeur("TitreVF"), QStringLiteral("Brazil"));
        EXPECT_EQ(d.FilmsImport[1].Valeur("Annee"), QStringLiteral("1985"));
        EXPECT_EQ(d.FilmsImport[1].valeurs.size(), 3);
        EXPECT_EQ(d.BorrowingCount, 2);
        ASSERT_EQ(d.EmpruntsImport.value(QStringLiteral("1")).size(), 1);
        EXPECT_EQ(d.EmpruntsImport[QStringLiteral("1")][0].Valeur("Emprunteur"), QStringLiteral("Anne"));
        ASSERT_EQ(d.EmpruntsImport.value(QStringLiteral("2")).size(), 1);
        EXPECT_EQ(d.EmpruntsImport[QStringLiteral("2")][0].Valeur("Emprunteur"), QStringLiteral("Bob"));
    }
}
