#include "ImportFixtures.h"
#include "support/RapportEnregistre.h"

#include "import/LectureCSV.h"
#include "process/ProcessIcons.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

namespace {

struct LectureCSV : LectureEssai {
    DonneesImport lire(const ParametresImport& p) {
        DonneesImport d;
        CSVParser films, emprunts;
        CSVImport(p, d, *rapport, films, emprunts);
        return d;
    }
    ParametresImport films(const QByteArray& octets) {
        ParametresImport p;
        p.MoviePath = ecrire("films.csv", octets);
        return p;
    }
};

} // namespace

TEST_F(LectureCSV, FixtureDeLExport) {
    const DonneesImport d = lire(ParametresCSV());
    EXPECT_FALSE(d.PreProcessError);
    ASSERT_EQ(d.FilmsImport.size(), 3);
    EXPECT_EQ(d.MovieCount, 3);
    EXPECT_EQ(d.PosterCount, 1);
    EXPECT_EQ(d.BorrowingCount, 2);
    const FicheFilmImport& f = d.FilmsImport[0];
    EXPECT_EQ(f.valeurs.size(), 37);
    EXPECT_EQ(f.Valeur("TitreVF"), QStringLiteral("Le Samouraï"));
    EXPECT_EQ(f.Valeur("Synopsis"), QStringLiteral("Jef Costello, tueur à gages, \"solitaire\"."));
    EXPECT_EQ(f.Valeur("Acteurs"), QStringLiteral("Alain Delon\rFrançois Périer"));
    // The display form of the export comes back as the stored form.
    EXPECT_EQ(f.Valeur("EntreePrix"), QStringLiteral("12.50"));
    EXPECT_EQ(f.Valeur("SortiePrix"), QStringLiteral("0.00"));
    EXPECT_EQ(f.Valeur("MediaChemin"), QStringLiteral("/films/samourai.mkv"));
    EXPECT_EQ(f.Valeur("MediaType"), QStringLiteral("Fichier"));
    EXPECT_EQ(f.affiche, FicheFilmImport::Affiche::Image);
    EXPECT_EQ(d.EmpruntsImport.value("3").first().Valeur("DateRetour"), QStringLiteral("0000-00-00"));
    // The header line is counted though it is not read.
    EXPECT_EQ(rapport->Progressions().first().texte, QStringLiteral("2 movie(s) read"));
    EXPECT_EQ(rapport->Progressions().last().texte, QStringLiteral("3 load(s) read"));
    EXPECT_TRUE(rapport->Messages().isEmpty());
}

// A posters folder that cannot be looked in is told once, naming it and the system's reason.
TEST_F(LectureCSV, DossierDAffichesIllisibleDitUneFois) {
    ParametresImport p = ParametresCSV();
    p.PosterPath = dossier.filePath("absent");
    const DonneesImport d = lire(p);
    EXPECT_FALSE(d.PreProcessError);
    ASSERT_EQ(d.FilmsImport.size(), 3);
    EXPECT_EQ(d.PosterCount, 0);
    for (const FicheFilmImport& f : d.FilmsImport)
        EXPECT_TRUE(f.afficheIllisible.isEmpty());
    ASSERT_EQ(rapport->Messages().size(), 1);
    EXPECT_EQ(rapport->Messages()[0].Icon, Process::Alert);
    EXPECT_EQ(rapport->Textes()[0], "The folder '" + *p.PosterPath + "' could not be read: " +
                                        QString::fromLocal8Bit(std::strerror(ENOENT)));
}

TEST_F(LectureCSV, PrixEnDeuxFormes) {
    struct Cas {
        const char* prix;
        const char* separateur;
        const char* stocke;
    };
    const Cas cas[] = {{"12.5", ",", "12.5"},
                       {"12,50", ",", "12.50"},
                       {"7", ",", "7"},
                       {"12.50", ".", "12.50"},
                       {"1.234,50", ",", "1234.50"}};
    for (const Cas& c : cas) {
        QByteArray ligne(24, ',');
        ligne += QByteArray("\"") + c.prix + "\"\n";
        ParametresImport p = films(ligne);
        p.separateurDecimal = QLatin1String(c.separateur);
        const DonneesImport d = lire(p);
        ASSERT_EQ(d.FilmsImport.size(), 1);
        EXPECT_EQ(d.FilmsImport[0].Valeur("EntreePrix"), QLatin1String(c.stocke)) << c.prix;
    }
}

TEST_F(LectureCSV, LesQuatreEncodages) {
    struct Cas {
        const char* encodage;
        QByteArray octets;
    };
    const Cas cas[] = {{"UTF8", "\xC3\xA9"},
                       {"utf8", "\xC3\xA9"},
                       {"ISOLatin1", "\xE9"},
                       {"WindowsANSI", "\xE9"},
                       {"MacRoman", "\x8E"}};
    for (const Cas& c : cas) {
        ParametresImport p = films("1,,caf" + c.octets + "\n");
        p.Encoding = QLatin1String(c.encodage);
        const DonneesImport d = lire(p);
        ASSERT_EQ(d.FilmsImport.size(), 1);
        EXPECT_EQ(d.FilmsImport[0].Valeur("TitreVF"), QStringLiteral("café")) << c.encodage;
    }
    ParametresImport p = films("\x80\x9C\n");
    p.Encoding = QStringLiteral("WindowsANSI");
    EXPECT_EQ(lire(p).FilmsImport[0].Valeur("ID"), QStringLiteral("€œ"));
}

// A file that begins with the mark of UTF-8 read in an 8-bit encoding (MacRoman until the user chooses
// another) is read as chosen, and the user is told which encoding its mark names; read as UTF-8, nothing is
// said.
TEST_F(LectureCSV, LaMarqueDeLUTF8EstDiteSousUnAutreEncodage) {
    const QByteArray octets = "\xEF\xBB\xBF"
                              "1,,\xC3\x89t\xC3\xA9\n";
    for (const char* encodage : {"MacRoman", "WindowsANSI", "ISOLatin1", "UTF8"}) {
        SCOPED_TRACE(encodage);
        nouveau();
        ParametresImport p = films(octets);
        p.Encoding = QLatin1String(encodage);
        const DonneesImport d = lire(p);
        ASSERT_EQ(d.FilmsImport.size(), 1);
        if (QLatin1String(encodage) == QLatin1String("UTF8")) {
            EXPECT_EQ(d.FilmsImport[0].Valeur("TitreVF"), QStringLiteral("\u00c9t\u00e9"));
            EXPECT_TRUE(rapport->Textes().isEmpty());
            continue;
        }
        EXPECT_EQ(rapport->Textes(),
                  QStringList{"The file '" + QDir::toNativeSeparators(p.MoviePath) +
                              "' begins with the mark of UTF-8 text, and is read as " + encodage +
                              " as chosen. If its accented letters look wrong, choose UTF8 and "
                              "read it again."});
    }
}

// A spreadsheet's Windows file read as UTF-8 is said once a file, with its first such line: its accented
// letters come out as replacement characters, and the user can choose its encoding and read it again.
TEST_F(LectureCSV, UnFichierQuiNEstPasDeLUTF8EstDitUneFois) {
    ParametresImport p = films("1,,Caf\xE9\n2,,Plain\n3,,Na\xEFve\n");
    p.BorrowingPath =
        EcrireFichier(dossier.path(), QStringLiteral("prets.csv"),
                      "1,,Ren\xE9,2024-01-01,0000-00-00,1\n2,,L\xE9a,2024-02-01,0000-00-00,3\n");
    p.Encoding = QStringLiteral("UTF8");
    const DonneesImport d = lire(p);
    ASSERT_EQ(d.FilmsImport.size(), 3);
    EXPECT_EQ(d.FilmsImport[0].Valeur("TitreVF"), QStringLiteral("Caf\uFFFD"));
    const QString suite =
        QStringLiteral(" is not UTF-8 text: the letters that cannot be read are replaced by "
                       "\"\uFFFD\". Choose the encoding the file was saved in (WindowsANSI "
                       "for most spreadsheets) and read it again.");
    EXPECT_EQ(
        rapport->Textes(),
        (QStringList{"Line 1 of the file '" + QDir::toNativeSeparators(p.MoviePath) + "'" + suite,
                     "Line 1 of the file '" + QDir::toNativeSeparators(*p.BorrowingPath) + "'" + suite}));

    // Read in its own encoding, or as UTF-8 that it is, nothing is said.
    for (const auto& [encodage, octets] : {std::pair{"WindowsANSI", QByteArray("1,,Caf\xE9\n")},
                                           std::pair{"UTF8", QByteArray("1,,Caf\xC3\xA9\n")}}) {
        nouveau();
        ParametresImport q = films(octets);
        q.Encoding = QLatin1String(encodage);
        const DonneesImport e = lire(q);
        ASSERT_EQ(e.FilmsImport.size(), 1);
        EXPECT_EQ(e.FilmsImport[0].Valeur("TitreVF"), QStringLiteral("Café")) << encodage;
        EXPECT_TRUE(rapport->Messages().isEmpty()) << rapport->Textes().join(u'\n').toStdString();
    }
}

// A file chosen as ISO Latin-1 is mostly a Windows file: its 0x80-0x9F read as Windows-1252 ("œ", "€",
// quotes), the five bytes Windows leaves undefined keep their C1 code, and a price with "€" is read.
TEST_F(LectureCSV, LatinUnCommeWindows1252) {
    struct Cas {
        const char* encodage;
        QByteArray titre;
        QString attendu;
    };
    const Cas cas[] = {
        {"ISOLatin1", "C\x9Curs", QStringLiteral("Cœurs")},
        {"ISOLatin1", "\x93Z\x94 \x85 \xE9t\xE9", QStringLiteral("“Z” … été")},
        {"ISOLatin1", "\x81\x8D\x8F\x90\x9D", QStringLiteral("\u0081\u008D\u008F\u0090\u009D")},
        {"isolatin1", "\x8C", QStringLiteral("Œ")},
        {"WindowsANSI", "C\x9Curs", QStringLiteral("Cœurs")}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.encodage) + " " + c.titre.toHex(' ').toStdString());
        nouveau();
        ParametresImport p = films("1,," + c.titre + QByteArray(22, ',') + "\"12,50 \x80\"\n");
        p.Encoding = QLatin1String(c.encodage);
        const DonneesImport d = lire(p);
        ASSERT_EQ(d.FilmsImport.size(), 1);
        EXPECT_EQ(d.FilmsImport[0].Valeur("TitreVF"), c.attendu);
        EXPECT_EQ(d.FilmsImport[0].Valeur("EntreePrix"), QStringLiteral("12.50"));
        EXPECT_TRUE(rapport->Messages().isEmpty()) << rapport->Textes().join(u'\n').toStdString();
    }
}

TEST_F(LectureCSV, LignesCourtesLonguesEtVides) {
    QByteArray longue;
    for (int i = 1; i <= 40; ++i)
        longue += QByteArray::number(i) + (i < 40 ? "," : "\n");
    ParametresImport p = films("a,b,c,d,e,f,g,h,i,j,k,l,m,n,o,p,q,r,s,t\n\n7\n" + longue);
    p.ForceFilmVu = true;
    const DonneesImport d = lire(p);
    // The empty line is no film.
    ASSERT_EQ(d.FilmsImport.size(), 3);
    EXPECT_TRUE(d.FilmsImport[0].A("Audio"));
    EXPECT_FALSE(d.FilmsImport[0].A("Bonus"));
    EXPECT_EQ(d.FilmsImport[0].Valeur("FilmVu"), QStringLiteral("OUI"));
    EXPECT_EQ(d.FilmsImport[1].valeurs.size(), 2);
    EXPECT_EQ(d.FilmsImport[1].Valeur("ID"), QStringLiteral("7"));
    EXPECT_EQ(d.FilmsImport[2].valeurs.size(), 37);
    EXPECT_EQ(d.FilmsImport[2].Valeur("MediaType"), QStringLiteral("37"));
}

// A line whose fields are all empty (an empty line, separators or quotes only, invisible bytes only) is
// no record for any reader, however many there are and whichever line end makes them; a blank is text.
TEST_F(LectureCSV, LignesSansTexteNeSontPasDesFilms) {
    struct Cas {
        const char* nom;
        QByteArray entre; // between the two films
        qsizetype milieu; // films read from it
    };
    const Cas cas[] = {
        {"many empty lines", QByteArray(200000, '\n'), 0},
        {"LF CR line ends", "\n\r\n\r\r\n", 0},
        {"separators only", ",,,,\n,\n", 0},
        {"quoted empties", "\"\",\"\",\"\"\n", 0},
        {"NUL only", QByteArray("\0,\0\0,\"\0\"\n", 9), 0},
        {"a blank", " ,\n", 1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QByteArray entete = "\"Number\";\"Checked\";\"OriginalTitle\"\n";
        QByteArray amc =
            entete + "1;True;Alien\n" + QByteArray(c.entre).replace(',', ';') + "2;True;Brazil\n";
        nouveau();
        ParametresImport p = films("1,,Alien\n" + c.entre + "2,,Brazil\n");
        p.Encoding = QStringLiteral("UTF8");
        p.BorrowingPath = ecrire("prets.csv", "5,,Ann,2024-01-01,,1\n" + c.entre + "6,,Bob,2024-01-01,,2\n");
        const DonneesImport d = lire(p);
        EXPECT_EQ(d.FilmsImport.size(), 2 + c.milieu);
        EXPECT_EQ(d.MovieCount, 2 + c.milieu);
        EXPECT_EQ(d.FilmsImport.last().Valeur("TitreVF"), QStringLiteral("Brazil"));
        EXPECT_EQ(d.BorrowingCount, 2);
        // No line about a loan without its film but for the blank.
        EXPECT_EQ(rapport->Messages().size(), c.milieu) << rapport->Textes().join(u'\n').toStdString();

        ParametresImport a;
        a.FilePath = ecrire("amc.csv", amc);
        a.Separator = QStringLiteral(";");
        a.Reference = QStringLiteral("Number");
        DonneesImport lu;
        CSVParser parserAMC;
        AMCImport(a, lu, *rapport, parserAMC);
        ASSERT_EQ(lu.FilmsImport.size(), 2 + c.milieu);
        EXPECT_EQ(lu.FilmsImport.last().Valeur("TitreVO"), QStringLiteral("Brazil"));
    }
}

// NUL and the byte order mark inside a field are no text: every reader of delimited files drops them,
// in every encoding, while the mark at the very start of the file is still the encoding's.
TEST_F(LectureCSV, NulEtMarqueDansUnChampSontEnleves) {
    const QByteArray marque("\xEF\xBB\xBF");
    struct Cas {
        const char* encodage;
        QByteArray titre;
        const char* lu;
    };
    const Cas cas[] = {
        {"UTF8", QByteArray("Nul\0 film", 9), "Nul film"},
        {"UTF8", "Thi" + marque + "rd", "Third"},
        {"UTF8", QByteArray("\0", 1) + marque + "x" + marque, "x"},
        {"WindowsANSI", QByteArray("Nul\0 film", 9), "Nul film"},
        {"MacRoman", QByteArray("caf\x8E\0", 5), "café"},
        {"ISOLatin1", QByteArray("caf\xE9\0", 5), "café"},
        {"", QByteArray("\0Nul film\0", 10), "Nul film"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.encodage) + " " + c.titre.toHex().toStdString());
        nouveau();
        ParametresImport p = films(marque + "1,," + c.titre + ",\"" + c.titre + "\"\n");
        p.Encoding = QLatin1String(c.encodage);
        p.BorrowingPath = ecrire("prets.csv", "5,,\"" + c.titre + "\",2024-01-01,,1\n");
        const DonneesImport d = lire(p);
        ASSERT_EQ(d.FilmsImport.size(), 1);
        EXPECT_EQ(d.FilmsImport[0].Valeur("ID"), QStringLiteral("1"));
        EXPECT_EQ(d.FilmsImport[0].Valeur("TitreVF"), QString::fromUtf8(c.lu));
        EXPECT_EQ(d.FilmsImport[0].Valeur("TitreVO"), QString::fromUtf8(c.lu));
        ASSERT_EQ(d.EmpruntsImport.value("1").size(), 1);
        EXPECT_EQ(d.EmpruntsImport.value("1")[0].Valeur("Emprunteur"), QString::fromUtf8(c.lu));

        ParametresImport titres;
        titres.FilePath = ecrire("titres.txt", c.titre + "\n");
        titres.Encoding = QLatin1String(c.encodage);
        DonneesImport t;
        CSVParser parser;
        TitleListImport(titres, t, *rapport, parser);
        ASSERT_EQ(t.FilmsImport.size(), 1);
        EXPECT_EQ(t.FilmsImport[0].Valeur("TitreVF"), QString::fromUtf8(c.lu));
    }
    // A title of invisible bytes alone is no title.
    ParametresImport titres;
    titres.FilePath = ecrire("titres.txt", marque + QByteArray("\0\n", 2) + marque + "\nAlien\n");
    titres.Encoding = QStringLiteral("UTF8");
    DonneesImport t;
    CSVParser parser;
    TitleListImport(titres, t, *rapport, parser);
    ASSERT_EQ(t.FilmsImport.size(), 1);
    EXPECT_EQ(t.FilmsImport[0].Valeur("TitreVF"), QStringLiteral("Alien"));
}

// Names are one a line in a cell, or joined by ", " as the export writes them: a cell one a line keeps the
// commas inside its names.
TEST_F(LectureCSV, NomsUnParLigneOuJointsParUneVirgule) {
    struct Cas {
        const char* nom;
        QByteArray cellule;
        QString attendu;
    };
    const Cas cas[] = {
        {"joints", "Alain Delon, Fran\xC3\xA7ois P\xC3\xA9rier",
         QStringLiteral("Alain Delon\rFrançois Périer")},
        {"un par ligne", "Sammy Davis, Jr.\nKim Novak", QStringLiteral("Sammy Davis, Jr.\rKim Novak")},
        {"CR LF", "Coen, Joel\r\nCoen, Ethan", QStringLiteral("Coen, Joel\rCoen, Ethan")},
        {"un seul", "Kim Novak", QStringLiteral("Kim Novak")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const DonneesImport d =
            lire(films("1,,Vertigo,,,,,,,,\"" + c.cellule + "\",\"" + c.cellule + "\"\n"));
        ASSERT_EQ(d.FilmsImport.size(), 1);
        EXPECT_EQ(d.FilmsImport[0].Valeur("Acteurs"), c.attendu);
        EXPECT_EQ(d.FilmsImport[0].Valeur("Realisateurs"), c.attendu);
    }
}

// A line the parser found malformed is left out, named in an error line: no value lands under
// another column.
TEST_F(LectureCSV, LigneRompueIgnoree) {
    const DonneesImport d = lire(films("1,Alien\n2,Bra\"zil,1985\n3,Brazil\n"));
    ASSERT_EQ(d.FilmsImport.size(), 2);
    EXPECT_EQ(d.FilmsImport[1].Valeur("ID"), QStringLiteral("3"));
    EXPECT_EQ(d.MovieCount, 2);
    EXPECT_EQ(rapport->Textes(), (QStringList{"An error occured reading field 2 of line 2",
                                              "Line 2 is malformed: it is left out."}));
    EXPECT_FALSE(d.PreProcessError);
}

// A quoted field with text after its closing quote, as a hand-written file has it, is read to its
// separator or line end, and the lines after it are read; a quote never closed names the lines it took.
TEST_F(LectureCSV, TexteApresUnGuillemetFermant) {
    const auto titres = [this](const QByteArray& octets) {
        nouveau();
        ParametresImport p;
        p.FilePath = ecrire("titres.txt", octets);
        p.Encoding = QStringLiteral("UTF8");
        DonneesImport d;
        CSVParser parser;
        TitleListImport(p, d, *rapport, parser);
        QStringList lus;
        for (const FicheFilmImport& f : d.FilmsImport)
            lus << f.Valeur("TitreVF");
        return lus;
    };
    EXPECT_EQ(titres("Alien\n\"Crocodile\" Dundee\nHeat\nBrazil\nUp\n"),
              (QStringList{"Alien", "Crocodile Dundee", "Heat", "Brazil", "Up"}));
    EXPECT_TRUE(rapport->Textes().isEmpty()) << rapport->Textes().join(u'\n').toStdString();

    EXPECT_EQ(titres("Alien\n\"Heat\nBrazil\nUp\n"), QStringList{"Alien"});
    EXPECT_EQ(rapport->Textes(),
              QStringList{"Unterminated quote on line 2 field 1\rThe lines from 2 to the end "
                          "of the file were not read."});

    nouveau();
    const DonneesImport d =
        lire(films("1,x,\"Weird\" Al,x,x,x,1999\n2,x,\"Heat\",x,x,x,1995\n3,x,Up,x,x,x,2009\n"));
    EXPECT_FALSE(d.PreProcessError);
    ASSERT_EQ(d.FilmsImport.size(), 3);
    EXPECT_EQ(d.MovieCount, 3);
    const QStringList attendus[] = {{"1", "Weird Al", "1999"}, {"2", "Heat", "1995"}, {"3", "Up", "2009"}};
    for (int k = 0; k < 3; ++k) {
        const FicheFilmImport& f = d.FilmsImport[k];
        EXPECT_EQ((QStringList{f.Valeur("ID"), f.Valeur("TitreVF"), f.Valeur("Annee")}), attendus[k]);
    }
    for (const MessageProcess& m : rapport->Messages())
        EXPECT_NE(m.Icon, Process::Error) << m.Message.toStdString();
}

// A file that cannot be opened or read is a failed read, never "0 movie(s) read": its one error line
// names the file, or the folder given in its place, and says what the system answered.
TEST_F(LectureCSV, FichierIntrouvable) {
    ecrire("films.csv", "1,,Alien\n");
    const QString verrouille = QStringLiteral("Error opening the file.\rThe file %1 may be locked by another "
                                              "application.\r");
    const auto systeme = [](int erreur) { return QString::fromLocal8Bit(std::strerror(erreur)); };
    const struct {
        const char* nom;
        QString chemin;
        QString erreur;
    } cas[] = {
        {"missing file", dossier.filePath("absent.csv"),
         verrouille.arg("absent.csv") + "The file '" + dossier.filePath("absent.csv") +
             "' could not be opened: " + systeme(ENOENT)},
        {"path through a file", dossier.filePath("films.csv/films.csv"),
         verrouille.arg("films.csv") + "The file '" + dossier.filePath("films.csv/films.csv") +
             "' could not be opened: " + systeme(ENOTDIR)},
        {"folder", dossier.path(),
         verrouille.arg(QFileInfo(dossier.path()).fileName()) + "'" + dossier.path() +
             "' is a folder, not a file."},
        {"read that fails", QStringLiteral("/proc/self/mem"),
         "The file '/proc/self/mem' could not be read: " + systeme(EIO)},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        nouveau();
        ParametresImport p;
        p.MoviePath = c.chemin;
        const DonneesImport d = lire(p);
        EXPECT_TRUE(d.PreProcessError);
        EXPECT_TRUE(d.FilmsImport.isEmpty());
        ASSERT_EQ(rapport->Messages().size(), 1);
        EXPECT_EQ(rapport->Messages()[0].Icon, Process::Error);
        EXPECT_EQ(rapport->Textes()[0], c.erreur);
    }

    // A loans file that cannot be opened leaves the films read, with its error line.
    nouveau();
    ParametresImport p = ParametresCSV();
    p.BorrowingPath = dossier.filePath("absent.csv");
    const DonneesImport e = lire(p);
    EXPECT_FALSE(e.PreProcessError);
    EXPECT_EQ(e.FilmsImport.size(), 3);
    EXPECT_EQ(rapport->Messages().size(), 1);
}

// A file of two-byte characters (a spreadsheet's "Unicode text") is not read, for the films as for a title
// list: cut at bytes that are not line ends, it would make films of wrong values.
TEST_F(LectureCSV, UnFichierUTF16NEstPasLu) {
    const QString texte = QStringLiteral("ID;Titre\r\n1;C\u0153ur\r\n");
    const QByteArray utf16 = QByteArray::fromHex("fffe") +
                             QByteArray(reinterpret_cast<const char*>(texte.utf16()), texte.size() * 2);
    const QString utf16Cause =
        "it is written in UTF-16 (a spreadsheet's \"Unicode text\"); save it as a UTF-8 CSV "
        "to import it";
    const struct {
        const char* nom;
        QByteArray octets;
        QString cause;
    } cas[] = {
        {"UTF-16, little-endian", utf16, utf16Cause},
        {"UTF-16, big-endian", QByteArray::fromHex("feff0031002c0041000d000a"), utf16Cause},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        nouveau();
        const ParametresImport p = films(c.octets);
        const DonneesImport d = lire(p);
        EXPECT_TRUE(d.PreProcessError);
        EXPECT_TRUE(d.FilmsImport.isEmpty());
        EXPECT_EQ(rapport->Textes(),
                  QStringList{"The file '" + p.MoviePath + "' could not be read: " + c.cause});

        nouveau();
        ParametresImport t;
        t.FilePath = ecrire("titres.txt", c.octets);
        t.Encoding = QStringLiteral("UTF8");
        DonneesImport titres;
        CSVParser parser;
        TitleListImport(t, titres, *rapport, parser);
        EXPECT_TRUE(titres.FilmsImport.isEmpty());
        EXPECT_EQ(rapport->Textes(),
                  QStringList{"The file '" + t.FilePath + "' could not be read: " + c.cause});
    }
}

// A stop during the films leaves the loans file unread, told once.
TEST_F(LectureCSV, ArretPendantLesFilms) {
    rapport->ArreterApres(1);
    const DonneesImport d = lire(ParametresCSV());
    EXPECT_TRUE(d.PreProcessError);
    EXPECT_EQ(d.FilmsImport.size(), 2);
    EXPECT_EQ(d.MovieCount, 2);
    EXPECT_TRUE(d.EmpruntsImport.isEmpty());
    EXPECT_EQ(d.BorrowingCount, 0);
    EXPECT_EQ(rapport->Textes(), QStringList{"Process cancelled by user"});
}

TEST_F(LectureCSV, PretsParFilmEtSansFilm) {
    ParametresImport p = films("7,A\n007,B\n");
    p.BorrowingPath = EcrireFichier(dossier.path(), QStringLiteral("prets.csv"),
                                    "1,,Ann,2024-01-01,2024-01-02,7,A\n2,,Bob,2024-02-01,0000-00-00,007\n"
                                    "3,,Cid,2024-03-01,0000-00-00,7\n4,,Dan,2024-04-01\n");
    const DonneesImport d = lire(p);
    EXPECT_EQ(d.EmpruntsImport.value("7").size(), 2);
    EXPECT_EQ(d.EmpruntsImport.value("007").size(), 1);
    EXPECT_EQ(d.EmpruntsImport.value("7")[1].Valeur("Emprunteur"), QStringLiteral("Cid"));
    EXPECT_EQ(d.EmpruntsImport.value("7")[0].valeurs.size(), 6);
    EXPECT_EQ(d.BorrowingCount, 3);
    EXPECT_EQ(rapport->Textes(), QStringList{"Loan 4 names no movie: it is left out."});
}

namespace {

// A films line of `valeurs` (column number, from 1, and its field), the other fields empty.
QByteArray LigneFilm(std::initializer_list<std::pair<int, const char*>> valeurs) {
    QList<QByteArray> champs(37);
    for (const auto& [colonne, valeur] : valeurs)
        champs[colonne - 1] = '"' + QByteArray(valeur) + '"';
    return champs.join(',') + '\n';
}

} // namespace

// A films file written by hand: each value its field can hold, or that plainly says one (a runtime in
// hours, a date in the profile's format, a decimal comma), is read as that; any other leaves its field
// empty and is named with its line and column. A short line gives its missing columns no value.
TEST_F(LectureCSV, ValeursEcritesALaMain) {
    const QByteArray claires = LigneFilm({{3, "Alien"},
                                          {7, "1979"},
                                          {8, "01:37:00"},
                                          {9, "8/10"},
                                          {15, "2"},
                                          {24, "12/05/2005"},
                                          {25, "12,50 €"},
                                          {26, "non"},
                                          {29, "2006-01-31"},
                                          {30, "3"},
                                          {32, "yes"}});
    const QByteArray fausses = LigneFilm({{3, "Brazil"},
                                          {7, "vers 1985"},
                                          {8, "deux heures"},
                                          {9, "11"},
                                          {15, "beaucoup"},
                                          {24, "2005/05/12"},
                                          {25, "douze"},
                                          {26, "peut-être"},
                                          {29, "hier"},
                                          {30, "1,2,3"},
                                          {32, "vu"}});
    ParametresImport p = films(claires + fausses + "3,,Court,,,,,1h30\n");
    p.formatDate = QStringLiteral("JJ/MM/AAAA");
    const DonneesImport d = lire(p);
    ASSERT_EQ(d.FilmsImport.size(), 3);
    const auto valeurs = [](const FicheFilmImport& f) {
        QStringList l;
        for (const char* c : {"Annee", "Duree", "Note", "NombreSupport", "EntreeDate", "EntreePrix", "Sortie",
                              "SortieDate", "SortiePrix", "FilmVu"})
            l << f.Valeur(QLatin1String(c));
        return l;
    };
    EXPECT_EQ(valeurs(d.FilmsImport[0]), (QStringList{"1979", "97", "8/10", "2", "2005-05-12", "12.50", "NON",
                                                      "2006-01-31", "3", "OUI"}));
    EXPECT_EQ(valeurs(d.FilmsImport[1]),
              (QStringList{"", "", "", "", "0000-00-00", "", "", "0000-00-00", "", ""}));
    EXPECT_EQ(d.FilmsImport[2].Valeur("Duree"), QStringLiteral("90"));
    EXPECT_EQ(d.FilmsImport[2].valeurs.size(), 8);
    const QString vide = QStringLiteral("; the field is imported as if it were empty.");
    EXPECT_EQ(
        rapport->Textes(),
        (QStringList{
            "Line 2, column 7 (Year): \"vers 1985\" is not a year from 1801 to 2099" + vide,
            "Line 2, column 8 (Runtime): \"deux heures\" is not a runtime in minutes (such as 97, 1:37 or "
            "1h37)" +
                vide,
            "Line 2, column 9 (Note): \"11\" is not a rating from 0 to 10" + vide,
            "Line 2, column 15 (# of medias): \"beaucoup\" is not a number of media from 0 to 998" + vide,
            "Line 2, column 24 ('In' : Date): \"2005/05/12\" is not a date written like 31/12/2005 or "
            "2005-12-31" +
                vide,
            "Line 2, column 25 ('In' : Price): \"douze\" is not an amount such as 12,50" + vide,
            "Line 2, column 26 (Mark as 'Out'): \"peut-être\" is not OUI or NON" + vide,
            "Line 2, column 29 ('Out' : Date): \"hier\" is not a date written like 31/12/2005 or 2005-12-31" +
                vide,
            "Line 2, column 30 ('Out' : Price): \"1,2,3\" is not an amount such as 12,50" + vide,
            "Line 2, column 32 (Movie seen): \"vu\" is not OUI or NON" + vide,
        }));
    for (const MessageProcess& m : rapport->Messages())
        EXPECT_EQ(m.Icon, Process::Alert) << m.Message.toStdString();

    // The profile's own date format, and the seen mark forced: that column is not looked at.
    nouveau();
    p.formatDate = QStringLiteral("MM/JJ/AAAA");
    p.ForceFilmVu = true;
    const DonneesImport e = lire(p);
    EXPECT_EQ(e.FilmsImport[0].Valeur("EntreeDate"), QStringLiteral("2005-12-05"));
    EXPECT_EQ(rapport->Textes().filter(QStringLiteral("column 32")), QStringList());
    EXPECT_EQ(rapport->Textes().filter(QStringLiteral("column 24")).size(), 1);
}

// A file whose every line holds a value no field can hold names the first thousand, then their number.
TEST_F(LectureCSV, MilleValeursNommeesPuisLeurNombre) {
    QByteArray lignes;
    for (int i = 1; i <= 1003; ++i)
        lignes += QByteArray::number(i) + ",,Film,,,,,x\n";
    const DonneesImport d = lire(films(lignes));
    EXPECT_EQ(d.FilmsImport.size(), 1003);
    const QStringList textes = rapport->Textes();
    ASSERT_EQ(textes.size(), 1001);
    EXPECT_TRUE(textes[999].startsWith(QStringLiteral("Line 1000, column 8 (Runtime): \"x\"")));
    EXPECT_EQ(
        textes.last(),
        QStringLiteral("3 more values that their fields cannot hold are imported as if they were empty."));
}

// The loans' dates alike: a return date that is no date leaves the loan open, and says so.
TEST_F(LectureCSV, DatesDesPretsEcritesALaMain) {
    ParametresImport p = films("7,,A\n");
    p.formatDate = QStringLiteral("JJ/MM/AAAA");
    p.BorrowingPath = EcrireFichier(dossier.path(), QStringLiteral("prets.csv"),
                                    "1,,Ann,12/05/2005,2005-06-01,7\n2,,Bob,1er mai,bientôt,7\n");
    const DonneesImport d = lire(p);
    const QList<FicheEmpruntImport> prets = d.EmpruntsImport.value("7");
    ASSERT_EQ(prets.size(), 2);
    EXPECT_EQ(prets[0].Valeur("DateEmprunt"), QStringLiteral("2005-05-12"));
    EXPECT_EQ(prets[0].Valeur("DateRetour"), QStringLiteral("2005-06-01"));
    EXPECT_EQ(prets[1].Valeur("DateEmprunt"), QStringLiteral("0000-00-00"));
    EXPECT_EQ(prets[1].Valeur("DateRetour"), QStringLiteral("0000-00-00"));
    EXPECT_EQ(
        rapport->Textes(),
        (QStringList{"Line 2, column 4 (Lent date): \"1er mai\" is not a date written like 31/12/2005 or "
                     "2005-12-31; the field is imported as if it were empty.",
                     "Line 2, column 5 (Return date): \"bientôt\" is not a date written like 31/12/2005 or "
                     "2005-12-31; the loan is imported as not returned."}));
}

// What the csv module of python3 writes (quotes, separators and line breaks inside fields, CR LF
// line ends) reads back field for field.
TEST(CSVPython, RelectureEgale) {
    CSVParser p;
    QList<QStringList> lignes;
    p.newLine = [&](CSVParser&, qint64, const QList<QByteArray>& champs) {
        QStringList l;
        for (const QByteArray& c : champs)
            l << QString::fromUtf8(c);
        lignes << l;
    };
    EXPECT_EQ(p.parse(FichierImport("python_csv.csv")), CSVParser::Fin::Complete);
    const QList<QStringList> attendu{{"id", "titre", "note"},
                                     {"1", "Il était \"une\" fois", "a,b"},
                                     {"2", "ligne1\nligne2", "x\r\ny"},
                                     {"3", "", "  espaces  "},
                                     {"4", "\"", "fin"}};
    EXPECT_EQ(lignes, attendu);
}

namespace {

// A line of /proc/self/status in kB ("VmHWM", the peak resident set; "VmRSS", the resident set now);
// 0 where Linux does not say.
qint64 MemoireKo(const QByteArray& nom) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& l : status.readAll().split('\n'))
            if (l.startsWith(QByteArray(nom + ':')))
                return l.mid(nom.size() + 1).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// Brings the peak resident set down to the resident set now; false where Linux does not allow it.
bool RemettreLePic() {
    QFile remise(QStringLiteral("/proc/self/clear_refs"));
    return remise.open(QIODevice::WriteOnly) && remise.write("5") == 1;
}

} // namespace

// A line past the parser's cap is left out with an error line naming it, read through without being
// kept whole; the lines after it are read. Over the cap inside quotes, the quoted line breaks still
// belong to the line that is left out.
TEST_F(LectureCSV, LigneDemesureeIgnoree) {
    struct Cas {
        const char* nom;
        qint64 octets;    // of the oversized field
        QByteArray ouvre; // before it
        QByteArray motif; // repeated to fill it
        QByteArray ferme; // after it
        const char* erreur;
    };
    const Cas cas[] = {
        {"titre de 40 Mo", 40 * 1024 * 1024, "2,,", "abcdefghij", "\n", "Line 2 is longer than 4 MB."},
        {"20 Mo de champs vides", 20 * 1024 * 1024, "2,,", ",,,,,,,,", "\n",
         "Line 2 has more than 100000 fields."},
        {"champ entoure de 6 Mo", 6 * 1024 * 1024, "2,,\"", "ab\ncd,\"\"e\r\n", "\",Brazil\n",
         "Line 2 is longer than 4 MB."},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        nouveau();
        const QString chemin = dossier.filePath(QStringLiteral("long.csv"));
        {
            QFile f(chemin);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("1,,Alien\n" + c.ouvre);
            const QByteArray bloc = c.motif.repeated(1024 * 1024 / c.motif.size());
            for (qint64 ecrits = 0; ecrits < c.octets; ecrits += bloc.size())
                ASSERT_EQ(f.write(bloc), bloc.size());
            f.write(c.ferme + "3,,Brazil\n");
        }
        ParametresImport p;
        p.MoviePath = chemin;
        const bool mesure = RemettreLePic();
        const qint64 avant = MemoireKo("VmRSS");
        const DonneesImport d = lire(p);
        const qint64 pic = MemoireKo("VmHWM");
        ASSERT_EQ(d.FilmsImport.size(), 2);
        EXPECT_EQ(d.FilmsImport[0].Valeur("TitreVF"), QStringLiteral("Alien"));
        EXPECT_EQ(d.FilmsImport[1].Valeur("ID"), QStringLiteral("3"));
        EXPECT_EQ(d.FilmsImport[1].Valeur("TitreVF"), QStringLiteral("Brazil"));
        EXPECT_FALSE(d.PreProcessError);
        EXPECT_EQ(rapport->Textes(), (QStringList{c.erreur, "Line 2 is malformed: it is left out."}));
        // Never the whole line in memory: about the cap and a block of the file, with room to spare. (The
        // address sanitizer's allocator keeps freed blocks aside, so its resident set says nothing here.)
#if !defined(__SANITIZE_ADDRESS__)
        if (mesure && pic > 0) {
            EXPECT_LT(pic - avant, 32 * 1024) << pic << " kB at the peak, " << avant << " kB before";
        }
#else
        Q_UNUSED(mesure);
        Q_UNUSED(pic);
        Q_UNUSED(avant);
#endif
        QFile::remove(chemin);
    }
}

// Stop is seen inside one endless line, long before its end: the films before it stay, the stop is
// told once, and the line is neither read to its end nor reported as too long.
TEST_F(LectureCSV, ArretDansUneLigneSansFin) {
    rapport->ArreterApres(1);
    const QByteArray ligne(16 << 20, ',');
    const DonneesImport d = lire(films("1,,Avant\n" + ligne + "\n2,,Apres\n"));
    EXPECT_TRUE(d.PreProcessError);
    ASSERT_EQ(d.FilmsImport.size(), 1);
    EXPECT_EQ(d.FilmsImport[0].Valeur("TitreVF"), QStringLiteral("Avant"));
    EXPECT_EQ(rapport->Textes(), QStringList{"Process cancelled by user"});
    EXPECT_EQ(rapport->Regards(), 2);
}

// A UTF-8 byte order mark before a quoted first field, as spreadsheets write it, is not data: the first
// line is read whole, with or without a heading line, by each reader of delimited files.
TEST_F(LectureCSV, MarqueDOrdreDesOctetsAvantLePremierChamp) {
    const QByteArray marque("\xEF\xBB\xBF");
    const QByteArray entete = "\"ID\",\"Date updated\",\"Title\"\n";
    const QByteArray film = "\"1\",\"2024-03-01 10:00:00\",\"Alien\"\n\"2\",\"\",\"Brazil\"\n";
    for (const bool avecEntete : {false, true}) {
        for (const char* encodage : {"UTF8", "WindowsANSI"}) {
            SCOPED_TRACE(std::string(avecEntete ? "heading line, " : "no heading line, ") + encodage);
            nouveau();
            ParametresImport p = films(marque + (avecEntete ? entete : QByteArray()) + film);
            p.Ignore1stLine = avecEntete;
            p.Encoding = QLatin1String(encodage);
            p.BorrowingPath = ecrire("prets.csv", marque + (avecEntete ? "\"ID\"\n" : "") +
                                                      "\"5\",\"\",\"Ann\",\"2024-01-01\",\"\",\"1\"\n");
            const DonneesImport d = lire(p);
            // Read in another encoding, each file is told of the one its mark names.
            QStringList dits;
            if (QLatin1String(encodage) != QLatin1String("UTF8"))
                for (const QString& f : {p.MoviePath, *p.BorrowingPath})
                    dits << "The file '" + QDir::toNativeSeparators(f) +
                                "' begins with the mark of UTF-8 text, and is read as " + encodage +
                                " as chosen. If its accented letters look wrong, choose UTF8 and read it "
                                "again.";
            EXPECT_EQ(rapport->Textes(), dits);
            ASSERT_EQ(d.FilmsImport.size(), 2);
            EXPECT_EQ(d.FilmsImport[0].Valeur("ID"), QStringLiteral("1"));
            EXPECT_EQ(d.FilmsImport[0].Valeur("TitreVF"), QStringLiteral("Alien"));
            ASSERT_EQ(d.EmpruntsImport.value("1").size(), 1);
            EXPECT_EQ(d.EmpruntsImport.value("1")[0].Valeur("ID"), QStringLiteral("5"));
        }
    }

    // A title list: the first title has no mark before it.
    ParametresImport titres;
    titres.FilePath = ecrire("titres.txt", marque + "\"Alien\"\nBrazil\n");
    titres.Encoding = QStringLiteral("UTF8");
    nouveau();
    DonneesImport d;
    CSVParser parser;
    TitleListImport(titres, d, *rapport, parser);
    ASSERT_EQ(d.FilmsImport.size(), 2);
    EXPECT_EQ(d.FilmsImport[0].Valeur("TitreVF"), QStringLiteral("Alien"));
    EXPECT_TRUE(rapport->Textes().isEmpty()) << rapport->Textes().join(u'\n').toStdString();

    // An Ant Movie Catalog export: its first column is recognised by its heading.
    ParametresImport amc;
    amc.FilePath =
        ecrire("amc.csv", marque + "\"Number\";\"Checked\";\"OriginalTitle\"\n\"12\";\"True\";\"Alien\"\n");
    amc.Separator = QStringLiteral(";");
    amc.Reference = QStringLiteral("Number");
    nouveau();
    DonneesImport a;
    CSVParser parserAMC;
    AMCImport(amc, a, *rapport, parserAMC);
    ASSERT_EQ(a.AMCFields.size(), 3);
    EXPECT_EQ(a.AMCFields.first(), QStringLiteral("Number"));
    ASSERT_EQ(a.FilmsImport.size(), 1);
    EXPECT_EQ(a.FilmsImport[0].Valeur("Reference"), QStringLiteral("12"));
    EXPECT_EQ(a.FilmsImport[0].Valeur("TitreVO"), QStringLiteral("Alien"));
}
