// The format writers alone: CSV fields and lines, XML files, posters, free names, media-centre files,
// the options check.
#include "core/CommunImages.h"
#include "core/SystemLog.h"
#include "core/lsCommuns.h"
#include "db/mrtDBBorrower.h"
#include "db/mrtDBRecord.h"
#include "export/EcrivainCSV.h"
#include "export/EcrivainMediaCenter.h"
#include "export/EcrivainXML.h"
#include "export/FichiersExport.h"
#include "export/FilmExport.h"
#include "export/VerificationOptions.h"
#include "export/lsExport.h"
#include "support/DisquePlein.h"
#include "support/FichierLimite.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBoundaryFinder>
#include <QXmlStreamReader>
#include <cerrno>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace {

// The least a writer needs: ID 7, which several expected texts contain, and a title. The other
// columns stay unset, so the tests also show what is written for a missing value.
mrtDBRecord Film(const QString& titre) {
    mrtDBRecord f;
    f.SetValue(QStringLiteral("ID"), qint64(7));
    f.SetValue(QStringLiteral("TitreVF"), titre);
    return f;
}

// Gives an empty array too when the file cannot be opened, so a comparison with a real content
// fails instead of stopping the test.
QByteArray Lire(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The fields of a CSV file as python3's csv module reads them: one count per line.
QList<int> ChampsPython(const QString& chemin, const QString& encodage) {
    QProcess p;
    // A reader independent of the program. The empty newline argument keeps Python from changing
    // the CRs inside quoted fields before its csv module sees them.
    p.start(QStringLiteral("python3"),
            {QStringLiteral("-c"),
             QStringLiteral(
                 "import csv,sys\nfor r in csv.reader(open(sys.argv[1], newline='', encoding=sys.argv[2])):"
                 " print(len(r))"),
             chemin, encodage});
    // If python3 does not start, the list stays empty and the caller's comparison fails.
    p.waitForFinished(30000);
    QList<int> n;
    // The output ends with a line feed, so the split leaves an empty last piece, which is skipped.
    for (const QByteArray& l : p.readAllStandardOutput().split('\n'))
        if (!l.isEmpty())
            n << l.toInt();
    return n;
}

} // namespace

TEST(DB2CSV, EncodeChaqueGenre) {
    // The kind chooses the treatment. In the cases, 1 is a text on several lines, 2 a list of
    // names, 3 a price and 0 plain text, whose line feed stays. The separator is the decimal one
    // and matters for kind 3.
    struct Cas {
        QString texte;
        int genre;
        QString separateur;
        QString attendu;
    };
    // Names are joined with ", ", and a CR LF counts there as two breaks, hence the empty name in
    // "A, , B". When a name itself holds ", " the join could not be split again, so the names stay
    // one a line, and then a CR LF is one break. The lone "Davis, Jr." gets a closing break for
    // the same reason.
    const QList<Cas> cas{
        {QStringLiteral("a\nb"), 1, QStringLiteral(","), QStringLiteral("\"a\rb\"")},
        {QStringLiteral("A\nB"), 2, QStringLiteral(","), QStringLiteral("\"A, B\"")},
        {QStringLiteral("A\rB"), 2, QStringLiteral(","), QStringLiteral("\"A, B\"")},
        {QStringLiteral("A\r\nB"), 2, QStringLiteral(","), QStringLiteral("\"A, , B\"")},
        // A name that holds ", " keeps the names one a line, a lone one closed by a line break.
        {QStringLiteral("A\rDavis, Jr.\r\nB"), 2, QStringLiteral(","),
         QStringLiteral("\"A\nDavis, Jr.\nB\"")},
        {QStringLiteral("Davis, Jr."), 2, QStringLiteral(","), QStringLiteral("\"Davis, Jr.\n\"")},
        {QStringLiteral("12.5"), 3, QStringLiteral(","), QStringLiteral("\"12,50\"")},
        {QStringLiteral("12.5"), 3, QStringLiteral("."), QStringLiteral("\"12.50\"")},
        {QStringLiteral("0"), 3, QStringLiteral(","), QStringLiteral("\"0,00\"")},
        {QStringLiteral("-3.456"), 3, QStringLiteral(","), QStringLiteral("\"-3,46\"")},
        {QStringLiteral("Le \"Parrain\""), 0, QStringLiteral(","), QStringLiteral("\"Le \"\"Parrain\"\"\"")},
        {QStringLiteral("a\fb"), 0, QStringLiteral(","), QStringLiteral("\"a b\"")},
        {QStringLiteral("a\nb"), 0, QStringLiteral(","), QStringLiteral("\"a\nb\"")},
        {QString(), 9, QStringLiteral(","), QStringLiteral("\"\"")},
    };
    // The unknown kind 9 with a null text still gives a quoted empty field, so the number of
    // fields never depends on the value.
    for (const Cas& c : cas)
        EXPECT_EQ(DB2CSV(c.texte, c.genre, c.separateur), c.attendu)
            << c.texte.toStdString() << " " << c.genre;
}

// A line break of a text of several lines is one CR, whatever form it is stored in, through DB2CSV and
// the films line alike: plain text, text with an accent, text only DB2CSV writes (U+F900).
TEST(FilmsCSV, UnSautDeLigneEstUnCR) {
    // A CR LF pair is one break, any other CR or LF is one by itself. So "a\r\r\nb" is a CR and
    // then a pair, two breaks, and "a\n\rb" is two as well, since LF CR is not a pair.
    const QList<std::pair<QString, QString>> cas{
        {QStringLiteral("a\nb"), QStringLiteral("a\rb")},
        {QStringLiteral("a\r\nb"), QStringLiteral("a\rb")},
        {QStringLiteral("a\rb"), QStringLiteral("a\rb")},
        {QStringLiteral("a\r\r\nb"), QStringLiteral("a\r\rb")},
        {QStringLiteral("a\n\rb"), QStringLiteral("a\r\rb")},
        {QStringLiteral("a\n\nb"), QStringLiteral("a\r\rb")},
        {QStringLiteral("\r\na\r\n"), QStringLiteral("\ra\r")},
        {QStringLiteral("\r\n\r\n"), QStringLiteral("\r\r")},
        {QStringLiteral("\na\n"), QStringLiteral("\ra\r")},
        {QStringLiteral("\"a\"\r\n\fb"), QStringLiteral("\"\"a\"\"\r b")},
    };
    for (const auto& [texte, ligne] : cas) {
        const QString attendu = u'"' + ligne + u'"';
        // Works on a copy, since replace changes the string in place and the text is still needed.
        SCOPED_TRACE(QString(texte)
                         .replace(u'\r', QStringLiteral("<CR>"))
                         .replace(u'\n', QStringLiteral("<LF>"))
                         .toStdString());
        EXPECT_EQ(DB2CSV(texte, 1, QStringLiteral(",")), attendu);
        mrtDBRecord f = Film(QStringLiteral("T"));
        f.SetValue(QStringLiteral("Synopsis"), texte);
        // The same text goes into three columns, bare, with U+F900 at its end and with an accented
        // letter at its start, so that the position of the unusual letter varies too.
        f.SetValue(QStringLiteral("Commentaires"), QString(texte + QStringLiteral("\uF900")));
        f.SetValue(QStringLiteral("Bonus"), QString(QStringLiteral("\u00e9") + texte));
        OptionsCSV o;
        o.separateur = 1;
        // A plain split is enough here because no value of these cases holds a semicolon.
        const QStringList champs = QString::fromUtf8(LigneFilmCSV(f, o)).split(u';');
        ASSERT_EQ(champs.size(), 37);
        // Positions in the order of the export, not of the database: Synopsis is field 9,
        // Commentaires 12 and Bonus 20, counted from 0.
        EXPECT_EQ(champs[9], attendu);
        // The extra letter goes just before the closing quote, at size - 1, and in the next check
        // just after the opening one, at 1.
        EXPECT_EQ(champs[12], QString(attendu).insert(attendu.size() - 1, u'\uF900'));
        EXPECT_EQ(champs[20], QString(attendu).insert(1, u'\u00e9'));
    }
}

TEST(FilmsCSV, TitreAccentueDansLesQuatreEncodages) {
    struct Cas {
        EncodageCSV encodage;
        QByteArray titre;
    };
    // The same letter is two bytes in UTF-8 and one in the others, where Mac Roman gives it
    // another code than the two Western sets.
    const QList<Cas> cas{{EncodageCSV::UTF8, QByteArray("\xC3\xA9", 2)},
                         {EncodageCSV::ISOLatin1, QByteArray("\xE9", 1)},
                         {EncodageCSV::WindowsANSI, QByteArray("\xE9", 1)},
                         {EncodageCSV::MacRoman, QByteArray("\x8E", 1)}};
    for (const Cas& c : cas) {
        OptionsCSV o;
        o.encodage = c.encodage;
        const QByteArray ligne = LigneFilmCSV(Film(QStringLiteral("\u00e9")), o);
        // The ID, a zero date for the update stamp that the record lacks, then the title closed at
        // once by the next field: a byte too many after the letter would break the match.
        EXPECT_TRUE(ligne.startsWith(
            QByteArray(QByteArray("\"7\",\"0000-00-00 00:00:00\",\"") + c.titre + QByteArray("\",\"\","))))
            << ligne.toHex().toStdString();
        EXPECT_TRUE(ligne.endsWith("\n"));
        // The letter and its accent apart, as some systems write them: in an 8-bit encoding, its one byte.
        if (c.encodage != EncodageCSV::UTF8) {
            // An 8-bit set has the accented letter but not the accent alone, so the two must be
            // joined before they are encoded. UTF-8 can write both forms and is left out of this
            // check.
            const QByteArray apart = LigneFilmCSV(Film(QStringLiteral("e\u0301")), o);
            EXPECT_EQ(apart, ligne) << apart.toHex().toStdString();
        }
    }
    bool remplace = false;
    // Joining the letter and its accent is not a loss, so the flag stays false.
    EXPECT_EQ(EncoderCSV(QStringLiteral("Cafe\u0301"), EncodageCSV::WindowsANSI, &remplace),
              QByteArray("Caf\xE9"));
    EXPECT_FALSE(remplace);
    // The euro sign does not exist in ISO Latin-1: it becomes "?" and the flag is raised, while
    // the accented letter beside it is still joined and kept.
    EXPECT_EQ(EncoderCSV(QStringLiteral("e\u0301\u20ac"), EncodageCSV::ISOLatin1, &remplace),
              QByteArray("\xE9?"));
    EXPECT_TRUE(remplace);
    EXPECT_EQ(EncodageCSVNomme(QStringLiteral("macroman")), EncodageCSV::MacRoman);
    // The Windows set has the euro at 80 and the joined oe at 9C, codes that ISO Latin-1 keeps for
    // control characters. The flag may be left out of the call.
    EXPECT_EQ(EncoderCSV(QStringLiteral("\u20ac\u0153"), EncodageCSV::WindowsANSI),
              QByteArray("\x80\x9C", 2));
    EXPECT_EQ(EncoderCSV(QStringLiteral("\u20ac"), EncodageCSV::ISOLatin1), QByteArray("?"));
}

// Checks the quoting with a reader that is not the program's own, so that a mistake shared by the
// writer and the import would still show.
TEST(FilmsCSV, PythonLitTrenteSeptChampsParLigne) {
    QTemporaryDir dossier;
    // Each value holds something that would break the line if it were not quoted: commas, quotes,
    // line breaks, a decimal comma.
    mrtDBRecord f = Film(QStringLiteral("Titre, avec \"guillemets\""));
    f.SetValue(QStringLiteral("Synopsis"), QStringLiteral("ligne 1\nligne 2"));
    f.SetValue(QStringLiteral("Acteurs"), QStringLiteral("A\nB\nC"));
    f.SetValue(QStringLiteral("EntreePrix"), 12.5);
    for (int separateur : {0, 1}) {
        OptionsCSV o;
        o.separateur = separateur;
        o.encodage = EncodageCSV::WindowsANSI;
        // The heading line and the same film twice: three records, the second of which must end
        // properly for the third to be read.
        const QByteArray contenu = LigneEnteteFilmsCSV(o) + LigneFilmCSV(f, o) + LigneFilmCSV(f, o);
        const QString chemin = dossier.filePath(QStringLiteral("films.csv"));
        ASSERT_TRUE(FichiersExport::EcrireFichier(chemin, contenu).isEmpty());
        // The csv module splits at commas unless told otherwise, so the file with semicolons is
        // checked by counting instead.
        if (separateur == 0) {
            // 37 fields on each of three lines. A line break taken for the end of a record would
            // give more lines, an unquoted comma more fields.
            EXPECT_EQ(ChampsPython(chemin, QStringLiteral("cp1252")), QList<int>({37, 37, 37}));
            EXPECT_TRUE(contenu.startsWith("\"ID\",\"Date updated\",\"Title\","));
            EXPECT_TRUE(contenu.contains("\"A, B, C\""));
            EXPECT_TRUE(contenu.contains("\"12,50\""));
            EXPECT_TRUE(contenu.contains("\"ligne 1\rligne 2\""));
        } else {
            // 37 fields need 36 separators, on three lines: 108. The count holds because no value
            // here contains a semicolon.
            EXPECT_EQ(contenu.count(';'), 3 * 36);
        }
    }
}

// Prices are written as Qt's "0.00" pattern writes them: halfway values away from zero, no "-0.00" for a
// zero, Qt's own text for the huge and the non-numbers.
TEST(TextePrix, CommeLeMotifDeQt) {
    // 0.125 is exact in binary and so a true halfway value. 2.675 and 1.005 only look like one:
    // the nearest double lies just below, and they round down.
    QList<double> valeurs{0.125, -0.125, 12.125,       2.675,
                          1.005, 0.005,  -0.005,       -0.001,
                          0.0,   -0.0,   3.456,        9999999999999.99,
                          1e13,  -1e300, std::nan(""), std::numeric_limits<double>::infinity()};
    // Eighths from 500 to 1500: those of odd i end in 125, 375, 625 or 875 thousandths, true
    // halfway values at two decimals.
    for (int i = -4000; i <= 4000; ++i) {
        const double huitieme = i / 8.0 + 1000;
        // The two neighbouring doubles, just under and just over, show which side the rounding
        // takes. The other sweeps add negative, large and very small values, up to about 4.9e11
        // and down to 1.3e-7.
        valeurs << huitieme << std::nextafter(huitieme, 0.0) << std::nextafter(huitieme, 1e300) << i / 1000.0
                << i * 1.001 << i * 1.23456789e8 << i * 1.3e-7;
    }
    // The expected text comes from Qt itself rather than from a table, so thousands of values can
    // be checked.
    for (double v : valeurs)
        EXPECT_EQ(TextePrix(v).Vue(), QByteArray::number(v, 'f', 2)) << v;
}

TEST(EmpruntsCSV, SixOuSeptChamps) {
    // The ID of the line is the number given to the writer, 3, while the film's ID, 7, goes into
    // the sixth field. The zero date is written as it stands.
    mrtDBBorrower e;
    e.DateEmprunt = QStringLiteral("2024-01-02");
    e.DateRetour = QStringLiteral("0000-00-00");
    e.Emprunteur = QStringLiteral("Paul; \"P\"");
    e.IDFilm = QStringLiteral("7");
    OptionsCSV o;
    EXPECT_EQ(LigneEnteteEmpruntsCSV(o),
              "\"ID\",\"Date updated\",\"Lent to\",\"Lent date\",\"Return date\",\"Movie ID\"\n");
    // The title is given in both calls but written only under its option.
    EXPECT_EQ(LigneEmpruntCSV(3, e, QStringLiteral("Alien"), o),
              "\"3\",\"\",\"Paul; \"\"P\"\"\",\"2024-01-02\",\"0000-00-00\",\"7\"\n");
    // From here the line has a seventh field and semicolons; the one inside the borrower's name is
    // kept apart from them by the quotes.
    o.inclureTitre = true;
    o.separateur = 1;
    EXPECT_EQ(LigneEmpruntCSV(3, e, QStringLiteral("Alien"), o),
              "\"3\";\"\";\"Paul; \"\"P\"\"\";\"2024-01-02\";\"0000-00-00\";\"7\";\"Alien\"\n");
    // The heading must follow the same option as the lines, or the columns would no longer match.
    EXPECT_TRUE(LigneEnteteEmpruntsCSV(o).endsWith(";\"Title\"\n"));
}

TEST(FilmsXML, BienFormeDansLOrdreExact) {
    QTemporaryDir dossier;
    // The characters U+0001 and U+001F may not appear in XML 1.0, even as references, so they must
    // vanish and leave the two spaces around them. The space after \x1f also ends the escape,
    // which would otherwise take the "f" of "fin" as a third digit.
    mrtDBRecord f = Film(QStringLiteral("Tom & Jerry <1> \x01\x1f fin"));
    f.SetValue(QStringLiteral("Acteurs"), QStringLiteral("A\nB"));
    f.SetValue(QStringLiteral("EntreePrix"), 3.456);
    f.SetValue(QStringLiteral("SortiePrix"), 12.5);
    // French writes a decimal comma. The prices must keep their point whatever the default locale.
    QLocale::setDefault(QLocale(QLocale::French));
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    // The calls go in this order: the root is opened, the films follow, the root is closed, and
    // only then does Ok tell whether everything was written.
    EcrivainXML xml(&tampon);
    xml.Commencer(QStringLiteral("Marovinta_Films"));
    xml.EcrireFilm(f);
    // The element's name can be given by the caller; without it the film is a "film".
    xml.EcrireFilm(f, QStringLiteral("Film"));
    xml.Terminer();
    // Put back before the first ASSERT, which would leave the function and pass the French locale
    // on to the tests that follow.
    QLocale::setDefault(QLocale::c());
    ASSERT_TRUE(xml.Ok());
    const QString chemin = dossier.filePath(QStringLiteral("films.xml"));
    ASSERT_TRUE(FichiersExport::EcrireFichier(chemin, octets).isEmpty());
    // A second opinion where the tool is installed: with --noout it prints no document and only
    // its exit code is used.
    if (!QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty()) {
        EXPECT_EQ(QProcess::execute(QStringLiteral("xmllint"), {QStringLiteral("--noout"), chemin}), 0);
    }

    QXmlStreamReader r(octets);
    QStringList enfants;
    QStringList films;
    QHash<QString, QString> valeurs;
    // Depth 1 is the root, 2 a film, 3 a column.
    int profondeur = 0;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            ++profondeur;
            if (profondeur == 2)
                films << r.name().toString();
            // The columns are taken from the first film only; of the second, only the element's
            // name is checked.
            if (profondeur == 3 && films.size() == 1) {
                enfants << r.name().toString();
                valeurs[r.name().toString()] = r.readElementText();
                // readElementText has already consumed the closing tag, so no end element will
                // come for this column and the depth is lowered here.
                --profondeur;
            }
        } else if (r.isEndElement()) {
            --profondeur;
        }
    }
    ASSERT_FALSE(r.hasError()) << r.errorString().toStdString();
    EXPECT_EQ(films, QStringList({QStringLiteral("film"), QStringLiteral("Film")}));
    // Compared as one text, so that names, order and number are checked at once. Most of these
    // columns were not set on the record and must be written all the same. The order differs from
    // the database's: EntreePrix comes before EntreeDate.
    EXPECT_EQ(
        enfants.join(u','),
        QStringLiteral("ID,DateHeureMAJ,TitreVF,TitreVO,Genre,Pays,Annee,Duree,Note,Synopsis,Acteurs,"
                       "Realisateurs,Commentaires,Support,NombreSupport,Edition,Zone,Langues,SousTitres,"
                       "Audio,Bonus,EntreeType,EntreeSource,EntreePrix,EntreeDate,Sortie,SortieType,"
                       "SortieDestinataire,SortiePrix,SortieDate,PretEnCours,FilmVu,Reference,BAType,"
                       "BAChemin,MediaType,MediaChemin"));
    EXPECT_EQ(valeurs[QStringLiteral("TitreVF")], QStringLiteral("Tom & Jerry <1>  fin"));
    // The line feed was stored and a CR is read, which an XML reader gives only for a character
    // reference, as it turns a bare CR into a line feed.
    EXPECT_EQ(valeurs[QStringLiteral("Acteurs")], QStringLiteral("A\rB"));
    // Rounded to two decimals, with a point in spite of the French locale in force during the
    // writing.
    EXPECT_EQ(valeurs[QStringLiteral("EntreePrix")], QStringLiteral("3.46"));
    EXPECT_EQ(valeurs[QStringLiteral("SortiePrix")], QStringLiteral("12.50"));
    EXPECT_EQ(valeurs[QStringLiteral("ID")], QStringLiteral("7"));
}

// Long texts, where the plain runs are skipped many bytes at a time: what must be escaped or left out
// is found wherever it lies, also after a first accented letter.
TEST(FilmsXML, TextesLongs) {
    // With 21 letters before it, the special character lies at position 21, or 22 after the
    // accented letter: inside a block of 8 or 16 and not at its start.
    const QString a(21, u'a');
    const QString b(19, u'b');
    // U+FFFE and U+FFFF are forbidden in XML, U+FEFF and U+F8FF are allowed. All four begin with
    // the same byte, EF, in UTF-8, so that byte alone does not tell which must go. The last case
    // is a pair of surrogates that must stay together.
    const struct {
        QString texte, attendu;
    } cas[] = {
        {a + u'&' + b, a + u'&' + b},
        {u'\u00e9' + a + QChar(0xFFFE) + b, u'\u00e9' + a + b},
        {u'\u00e9' + a + QChar(0xFFFF) + b + QChar(0xFEFF), u'\u00e9' + a + b + QChar(0xFEFF)},
        {u'\u00e9' + a + QChar(0xF8FF) + b, u'\u00e9' + a + QChar(0xF8FF) + b},
        {u'\u00e9' + a + QChar(0x1) + b + u'<', u'\u00e9' + a + b + u'<'},
        {a + u'\r' + b + QStringLiteral("\U0001F600"), a + u'\r' + b + QStringLiteral("\U0001F600")},
    };
    for (const auto& c : cas) {
        QByteArray octets;
        QBuffer tampon(&octets);
        tampon.open(QIODevice::WriteOnly);
        EcrivainXML xml(&tampon);
        xml.Commencer(QStringLiteral("Marovinta_Films"));
        xml.EcrireFilm(Film(c.texte));
        xml.Terminer();
        QXmlStreamReader r(octets);
        QString titre;
        while (!r.atEnd()) {
            if (r.readNext() == QXmlStreamReader::StartElement && r.name() == QLatin1String("TitreVF"))
                titre = r.readElementText();
        }
        // A bare "&" or "<" or a forbidden character would stop the reader with an error.
        EXPECT_FALSE(r.hasError()) << c.texte.toStdString() << ": " << r.errorString().toStdString();
        EXPECT_EQ(titre, c.attendu) << c.texte.toStdString();
    }
}

TEST(FilmsXML, EmpruntAvecOuSansTitre) {
    // The dates are left unset: their elements must be written even so, as the count below shows.
    mrtDBBorrower e;
    e.Emprunteur = QStringLiteral("Zoé");
    e.IDFilm = QStringLiteral("7");
    for (bool titre : {false, true}) {
        QByteArray octets;
        QBuffer tampon(&octets);
        tampon.open(QIODevice::WriteOnly);
        EcrivainXML xml(&tampon);
        xml.Commencer(QStringLiteral("Marovinta_Emprunts"));
        xml.EcrireEmprunt(4, e, titre, QStringLiteral("Alien"));
        xml.Terminer();
        // The root, the loan and six columns close eight tags; the title adds a ninth. An empty
        // column written as a single self-closed tag would lower the count.
        EXPECT_EQ(octets.count("</"), titre ? 9 : 8);
        EXPECT_EQ(octets.contains("<TitreVF>Alien</TitreVF>"), titre);
        EXPECT_TRUE(octets.contains("<ID>4</ID>"));
        EXPECT_TRUE(octets.contains("Zo\xC3\xA9"));
    }
}

TEST(Affiches, NomEtTaille) {
    // Padded with zeros to five digits; a longer ID is not cut, so two films cannot share a name.
    EXPECT_EQ(FichiersExport::NomAffiche(7), QStringLiteral("Marovinta_00007.JPG"));
    EXPECT_EQ(FichiersExport::NomAffiche(123456), QStringLiteral("Marovinta_123456.JPG"));
    struct Cas {
        QSize source;
        bool reduire;
        int largeur, hauteur;
        QSize attendu;
    };
    // The picture keeps its proportions inside the box: 1000 by 1500 in 200 by 200 is limited by
    // its height, 1000 * 200 / 1500 = 133. A small picture is enlarged to the box. A side of 0
    // sets no limit, so 300 of height alone gives 200 by 300, and two zeros leave the size as it
    // is.
    const QList<Cas> cas{
        {{1000, 1500}, true, 200, 200, {133, 200}},    {{100, 150}, true, 200, 300, {200, 300}},
        {{400, 600}, true, 0, 300, {200, 300}},        {{400, 600}, true, 0, 0, {400, 600}},
        {{1000, 1500}, false, 200, 200, {1000, 1500}},
    };
    for (const Cas& c : cas) {
        QImage image(c.source, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QImage sortie = FichiersExport::AfficheAExporter(image, c.reduire, c.largeur, c.hauteur);
        EXPECT_EQ(sortie.size(), c.attendu) << c.source.width();
        EXPECT_EQ(sortie.format(), QImage::Format_RGB32);
    }
}

// A stored poster file, written without its picture where it may be, gives the bytes that its picture,
// decoded as the film's record takes it (the JPEG file kept beside it), gave: the file as it is, a
// reduced or flattened copy encoded, or nothing for a file that does not decode.
TEST(Affiches, LeFichierStockeSEcritCommeSonImage) {
    // A picture with transparency, which JPEG cannot hold: it has to be flattened on the way.
    QImage transparente(40, 60, QImage::Format_ARGB32);
    transparente.fill(QColor(255, 0, 0, 100));
    QImage gris(60, 40, QImage::Format_Grayscale8);
    gris.fill(90);
    const QByteArray jpeg = Commun::EncoderImage(testsupport::ImageBruit(100, 150), "JPG");
    // The same file turned a quarter by its metadata (an Exif orientation of 6).
    const QByteArray exif = QByteArray::fromHex("FFE10022") +
                            QByteArray("Exif\0\0MM\0*\0\0\0\x08\0\x01", 16) +
                            QByteArray::fromHex("011200030000000100060000") + QByteArray(4, '\0');
    // Whether a damaged file still gives a picture is left to Qt: the test compares with what Qt
    // decodes and does not state it here. The last entry starts like a JPEG but holds no picture,
    // so the first bytes alone must not decide.
    const struct {
        const char* nom;
        QByteArray fichier;
    } fichiers[] = {
        {"JPEG", jpeg},
        {"turned JPEG", jpeg.left(2) + exif + jpeg.mid(2)},
        {"grey JPEG", Commun::EncoderImage(gris, "JPG")},
        {"JPEG cut in its data", jpeg.left(jpeg.size() * 3 / 4)},
        {"JPEG cut in its header", jpeg.left(100)},
        {"PNG with transparency", Commun::EncoderImage(transparente, "PNG")},
        {"PNG", Commun::EncoderImage(gris, "PNG")},
        {"no picture", QByteArray(500, 'Q')},
        {"JPEG start only", QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(500, 'Q')},
    };
    // 100 by 150 is the size of the JPEG as stored and 150 by 100 its size once turned, so a box
    // that already fits is met in both orientations. The boxes with one zero limit a single side.
    const struct {
        bool mediaCenter, reduire;
        int largeur, hauteur;
    } options[] = {{true, false, 0, 0},    {false, false, 0, 0},  {false, true, 0, 0},
                   {false, true, 50, 0},   {false, true, 0, 300}, {false, true, 100, 150},
                   {false, true, 150, 100}};
    QTemporaryDir d;
    int n = 0;
    for (const auto& f : fichiers) {
        for (const auto& o : options) {
            SCOPED_TRACE(std::string(f.nom) + (o.mediaCenter ? " media centre " : " ") +
                         std::to_string(o.reduire) + ' ' + std::to_string(o.largeur) + 'x' +
                         std::to_string(o.hauteur));
            // As the picture of the record was written.
            std::optional<QByteArray> attendu;
            {
                QImage image;
                image.loadFromData(f.fichier);
                Commun::RetenirFichierJPEG(image, f.fichier);
                // The number goes up even when no file is written. The second file below takes the
                // same one, so a pair can be found by its number.
                const QString chemin = d.filePath(QStringLiteral("reference%1.jpg").arg(++n));
                if (!image.isNull()) {
                    const QImage sortie =
                        o.mediaCenter
                            ? image
                            : FichiersExport::AfficheAExporter(image, o.reduire, o.largeur, o.hauteur);
                    // An empty text means success, as with the other file writers here.
                    ASSERT_EQ(FichiersExport::EcrireAffiche(sortie, chemin), QString());
                    attendu = Lire(chemin);
                }
            }
            const FichiersExport::AfficheExport affiche = FichiersExport::AfficheExport::DuFichier(f.fichier);
            EXPECT_EQ(affiche.Presente(), attendu.has_value());
            const QString chemin = d.filePath(QStringLiteral("affiche%1.jpg").arg(n));
            // Three outcomes: no value when there is no picture to write, an empty text when the
            // file was written, and otherwise the reason of the failure.
            const std::optional<FichiersExport::Erreur> e =
                o.mediaCenter ? affiche.Ecrire(chemin)
                              : affiche.Ecrire(chemin, o.reduire, o.largeur, o.hauteur);
            ASSERT_EQ(e.has_value(), attendu.has_value());
            if (!e) {
                // Nothing to write must leave no file at all, not an empty one.
                EXPECT_FALSE(QFileInfo::exists(chemin));
                continue;
            }
            EXPECT_EQ(*e, QString());
            EXPECT_TRUE(Lire(chemin) == *attendu);
            // Without a reduction a stored JPEG is copied byte for byte, and a picture of another
            // format is encoded. So the file equals the stored one exactly when that one starts as
            // a JPEG does; those that do not decode have already left the loop.
            if (!o.reduire) {
                EXPECT_EQ(Lire(chemin) == f.fichier, f.fichier.startsWith("\xFF\xD8"));
            }
        }
    }
}

TEST(Fichiers, NomsLibres) {
    QTemporaryDir d;
    const QDir dir(d.path());
    // A folder is given as a full path, a .nfo as its bare name without the extension.
    EXPECT_EQ(FichiersExport::DossierDisponible(d.path(), QStringLiteral("Film")),
              dir.filePath(QStringLiteral("Film")));
    EXPECT_EQ(FichiersExport::NFODisponible(d.path(), QStringLiteral("Film")), QStringLiteral("Film"));
    dir.mkdir(QStringLiteral("Film"));
    // Leaves a gap on purpose: with Film and Film-2 taken, the first free number is 1, not the one
    // after the highest.
    dir.mkdir(QStringLiteral("Film-2"));
    EXPECT_EQ(FichiersExport::DossierDisponible(d.path(), QStringLiteral("Film")),
              dir.filePath(QStringLiteral("Film-1")));
    // A folder Film or a file Film.tbn does not take the name of a .nfo.
    FichiersExport::EcrireFichier(dir.filePath(QStringLiteral("Film.tbn")), "x");
    EXPECT_EQ(FichiersExport::NFODisponible(d.path(), QStringLiteral("Film")), QStringLiteral("Film"));
    // Only an existing .nfo takes the name for another .nfo.
    FichiersExport::EcrireFichier(dir.filePath(QStringLiteral("Film.nfo")), "x");
    EXPECT_EQ(FichiersExport::NFODisponible(d.path(), QStringLiteral("Film")), QStringLiteral("Film-1"));
    FichiersExport::EcrireFichier(dir.filePath(QStringLiteral("Autre")), "x");
    // A file takes the name as well as a folder would, since the two cannot share it.
    EXPECT_EQ(FichiersExport::DossierDisponible(d.path(), QStringLiteral("Autre")),
              dir.filePath(QStringLiteral("Autre-1")));
    EXPECT_TRUE(FichiersExport::DossierDisponible(dir.filePath(QStringLiteral("absent")), QStringLiteral("x"))
                    .isEmpty());
    // A name that means a folder of the system is refused with an empty text, which callers must
    // check before they build a path from it.
    EXPECT_TRUE(FichiersExport::NFODisponible(d.path(), QStringLiteral("..")).isEmpty());
}

TEST(Fichiers, DossierDate) {
    const QDateTime moment(QDate(2026, 1, 15), QTime(9, 30, 5));
    // The first attempt is the date and time alone. From the second on, the number follows in at
    // least two digits with an extension: 2 gives "02", 100 gives "100".
    EXPECT_EQ(FichiersExport::NomDossierDate(moment, 1), QStringLiteral("Marovinta_20260115093005"));
    EXPECT_EQ(FichiersExport::NomDossierDate(moment, 2), QStringLiteral("Marovinta_2026011509300502.data"));
    EXPECT_EQ(FichiersExport::NomDossierDate(moment, 100),
              QStringLiteral("Marovinta_20260115093005100.data"));
    QTemporaryDir d;
    // A file of the first name is a clash too.
    FichiersExport::EcrireFichier(QDir(d.path()).filePath(QStringLiteral("Marovinta_20260115093005")), "x");
    // The plain name is taken, so the first call ends at 02. It creates that folder, and this is
    // why the second call with the same moment ends at 03.
    const QString premier = FichiersExport::CreerDossierDate(d.path(), moment);
    const QString second = FichiersExport::CreerDossierDate(d.path(), moment);
    EXPECT_TRUE(premier.endsWith(QStringLiteral("Marovinta_2026011509300502.data")));
    EXPECT_TRUE(second.endsWith(QStringLiteral("Marovinta_2026011509300503.data")));
    EXPECT_TRUE(QFileInfo(second).isDir());
    // The folder that should hold it is missing: it is not created on the way, and the empty
    // result tells of the failure.
    EXPECT_TRUE(FichiersExport::CreerDossierDate(QDir(d.path()).filePath(QStringLiteral("absent")), moment)
                    .isEmpty());
}

// A dated export folder or a backup folder that cannot be made says why, in the interface's language:
// the folder cannot be written, or is missing; the message names the folder.
TEST(Fichiers, DossierImpossibleDitPourquoi) {
    const QDateTime moment(QDate(2026, 1, 15), QTime(9, 30, 5));
    // The test is skipped where the system does not let a folder be made read-only.
    testsupport::DossierLectureSeule lectureSeule;
    if (!lectureSeule.Pret())
        GTEST_SKIP() << "no folder can be made read-only here";
    QTemporaryDir d;
    const QString absent = QDir(d.path()).filePath(QStringLiteral("absent"));
    using Creer = QString (*)(const QString&, const QDateTime&, QString*);
    // The expected words are written out for each language; the French message also has its space
    // before the colon.
    struct Langue {
        const char* code;
        const char* lectureSeule;
        const char* message;
    };
    const Langue langues[] = {
        {"en", "the folder does not allow writing.", "%1 could not be written: %2"},
        {"fr", "le dossier n'autorise pas l'écriture.", "%1 n'a pas pu être écrit : %2"},
    };
    for (const Langue& l : langues) {
        SCOPED_TRACE(l.code);
        // Lasts for one turn of the loop, so the last check, after it, runs in the language the
        // test began with.
        const testsupport::ForcedLanguage force(QString::fromUtf8(l.code));
        // Both functions take the same arguments and must report a failure alike, so they go
        // through the same checks.
        for (const Creer creer :
             {Creer(&FichiersExport::CreerDossierDate), Creer(&FichiersExport::CreerDossierSauvegarde)}) {
            QString cause;
            EXPECT_TRUE(creer(lectureSeule.Dossier(), moment, &cause).isEmpty());
            EXPECT_EQ(cause, QString::fromUtf8(l.lectureSeule));
            // The message puts the folder and the cause together as they are given, without
            // looking at the disk: the path here is a mere example.
            EXPECT_EQ(FichiersExport::DossierImpossible(QStringLiteral("/mnt/cd"), cause),
                      QString::fromUtf8(l.message).arg(QStringLiteral("/mnt/cd"),
                                                       QString::fromUtf8(l.lectureSeule)));
            // A refusal leaves nothing behind in the folder.
            EXPECT_TRUE(
                QDir(lectureSeule.Dossier()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
            // Cleared so that the cause checked next cannot be the one left by the call before.
            cause.clear();
            EXPECT_TRUE(creer(absent, moment, &cause).isEmpty());
            // This cause is the system's own text and so the same in both languages, unlike the
            // one for a read-only folder.
            EXPECT_EQ(cause, QString::fromLocal8Bit(std::strerror(ENOENT)));
        }
    }
    EXPECT_EQ(
        FichiersExport::DossierImpossible(QStringLiteral("/mnt/cd"), QStringLiteral("Read-only file system")),
        QStringLiteral("/mnt/cd could not be written: Read-only file system"));
}

TEST(Fichiers, UnLienNEstJamaisEcrit) {
    QTemporaryDir d;
    const QDir dir(d.path());
    FichiersExport::EcrireFichier(dir.filePath(QStringLiteral("cible")), "garde");
    // On the test's systems this makes a symbolic link, and a plain write to it would change the
    // file it points to.
    QFile::link(dir.filePath(QStringLiteral("cible")), dir.filePath(QStringLiteral("lien.nfo")));
    // The result is the error's text, so "not empty" means that the write was refused.
    EXPECT_FALSE(FichiersExport::EcrireFichier(dir.filePath(QStringLiteral("lien.nfo")), "neuf").isEmpty());
    EXPECT_EQ(Lire(dir.filePath(QStringLiteral("cible"))), "garde");
}

TEST(Fichiers, DisquePleinGardeLAncienFichier) {
    MRT_REQUIRE_DISQUE_PLEIN(disque);
    const QString chemin = QDir(disque.Dossier()).filePath(QStringLiteral("films.xml"));
    // Written while there is still room: this is the content that must survive.
    ASSERT_TRUE(FichiersExport::EcrireFichier(chemin, "ancien").isEmpty());
    disque.Remplir();
    // A write made straight into the file would have emptied it before the room ran out. The old
    // content still being there means that a file is replaced only once the new one is complete.
    EXPECT_FALSE(FichiersExport::EcrireFichier(chemin, QByteArray(200000, 'x')).isEmpty());
    EXPECT_EQ(Lire(chemin), "ancien");
}

TEST(MediaCenter, NomsEtDossiers) {
    QTemporaryDir d;
    const QDir dir(d.path());
    OptionsMediaCenter o;
    // Without a folder per film, the files of all films share one place and their names must
    // differ there.
    o.createFolder = false;
    o.createISO = true;
    // The colon, the slash and the question mark each become an underscore, so the slash in
    // particular cannot make a subfolder.
    mrtDBRecord f = Film(QStringLiteral("Alien: le 8e / passager?"));
    QImage affiche(20, 30, QImage::Format_RGB32);
    affiche.fill(Qt::blue);
    f.SetValue(QStringLiteral("Affiche"), affiche);
    ResultatMediaCenter r = ExporterFilmMediaCenter(f, d.path(), o);
    EXPECT_TRUE(r.nfoEcrit && r.afficheEcrite) << r.erreurs.join(u'\n').toStdString();
    const QString base = QStringLiteral("Alien_ le 8e _ passager_");
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(base + QStringLiteral(".nfo"))));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(base + QStringLiteral(".tbn"))));
    EXPECT_EQ(QFileInfo(dir.filePath(base + QStringLiteral(".iso"))).size(), 0);
    // The same film again: the .nfo and the .tbn both take "-1", so that each description keeps
    // the poster of its own name.
    ExporterFilmMediaCenter(f, d.path(), o);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(base + QStringLiteral("-1.nfo"))));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(base + QStringLiteral("-1.tbn"))));
    // No working file may stay behind once the poster has its final name.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("tmp.tbn"))));

    // With a folder per film, the second goes into Title-1, named Title.
    QTemporaryDir d2;
    o.createFolder = true;
    f.SetValue(QStringLiteral("TitreVF"), QStringLiteral("Titre"));
    // Here the number goes on the folder, and the files inside keep the plain title.
    ExporterFilmMediaCenter(f, d2.path(), o);
    ExporterFilmMediaCenter(f, d2.path(), o);
    EXPECT_TRUE(QFileInfo::exists(QDir(d2.path()).filePath(QStringLiteral("Titre/Titre.nfo"))));
    EXPECT_TRUE(QFileInfo::exists(QDir(d2.path()).filePath(QStringLiteral("Titre-1/Titre.nfo"))));
}

// A film whose folder or file cannot be had says which and why, in the interface's language: the
// folder the system would not make (a path past its length limit, a folder that cannot be written), a
// name no file or folder may take.
TEST(MediaCenter, DossierOuNomImpossibleDitPourquoi) {
    QTemporaryDir d, p;
    testsupport::DossierLectureSeule lectureSeule;
    // An export folder whose path leaves no room for "/Titre" in the system's 4096.
    QString profond = QDir(p.path()).filePath(QStringLiteral("profond"));
    while (profond.size() < 4090)
        profond += u'/' + QString(std::min<qsizetype>(200, 4089 - profond.size()), u'p');
    ASSERT_EQ(profond.size(), 4090);
    // The deep folder itself can still be made. "/Titre" adds six characters and reaches 4096,
    // which leaves no place for the zero that ends a path.
    ASSERT_TRUE(QDir().mkpath(profond));
    // In these pairs the index is the language, 0 for English and 1 for French. The system's own
    // text is the same in both.
    const QString refus[] = {QStringLiteral("the name is not allowed for a file or folder"),
                             QStringLiteral("ce nom n'est pas permis pour un fichier ou un dossier")};
    const QString lecture[] = {QStringLiteral("the folder does not allow writing."),
                               QStringLiteral("le dossier n'autorise pas l'écriture.")};
    const QString systeme[] = {QString::fromLocal8Bit(std::strerror(ENAMETOOLONG)),
                               QString::fromLocal8Bit(std::strerror(ENAMETOOLONG))};
    enum Lieu { Ici, LectureSeule, Profond };
    const struct {
        QString titre;
        bool dossierParFilm;
        Lieu lieu;
        QString nom;           // the folder or file told, in the export folder
        const QString* causes; // English, French
    } cas[] = {
        {QStringLiteral("Titre"), true, Profond, QStringLiteral("Titre"), systeme},
        {QStringLiteral(".."), true, Ici, QStringLiteral(".."), refus},
        {QStringLiteral("-"), true, Ici, QStringLiteral("-"), refus},
        {QStringLiteral(".."), false, Ici, QStringLiteral("...nfo"), refus},
        {QStringLiteral("Titre"), true, LectureSeule, QStringLiteral("Titre"), lecture},
    };
    const char* const messages[] = {"%1 could not be written: %2", "%1 n'a pas pu être écrit : %2"};
    for (int langue = 0; langue < 2; ++langue) {
        const testsupport::ForcedLanguage force(langue == 0 ? QStringLiteral("en") : QStringLiteral("fr"));
        for (const auto& c : cas) {
            SCOPED_TRACE(c.nom.left(20).toStdString() + (c.dossierParFilm ? " dossier " : " fichier ") +
                         std::to_string(langue));
            // Skips this case alone; the others do not depend on a read-only folder.
            if (c.lieu == LectureSeule && !lectureSeule.Pret())
                continue;
            const QString exportation = c.lieu == LectureSeule ? lectureSeule.Dossier()
                                        : c.lieu == Profond    ? profond
                                                               : d.path();
            OptionsMediaCenter o;
            o.createFolder = c.dossierParFilm;
            const ResultatMediaCenter r = ExporterFilmMediaCenter(Film(c.titre), exportation, o);
            EXPECT_FALSE(r.nfoEcrit);
            // The whole message is compared: the full path in the system's separators, then the
            // cause, and no second error after it.
            EXPECT_EQ(r.erreurs.join(u'\n').toStdString(),
                      QString::fromUtf8(messages[langue])
                          .arg(QDir::toNativeSeparators(QDir(exportation).filePath(c.nom)), c.causes[langue])
                          .toStdString());
            // The cases share the same folders, so a file left by one would also show in the next.
            EXPECT_TRUE(QDir(exportation).isEmpty());
        }
    }
}

namespace {

// The names under `dossier`, relative to it, folders followed by "/"; hidden ones included.
QStringList Arborescence(const QString& dossier, const QString& prefixe = QString()) {
    QStringList l;
    // Hidden entries are listed so that a temporary file left behind cannot go unnoticed under a
    // name with a leading dot.
    for (const QFileInfo& i :
         QDir(dossier).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name)) {
        if (i.isDir()) {
            // The folder comes before its content, and the final slash lets the callers tell it
            // from a file.
            l << prefixe + i.fileName() + u'/';
            l << Arborescence(i.filePath(), prefixe + i.fileName() + u'/');
        } else {
            l << prefixe + i.fileName();
        }
    }
    return l;
}

// Every name fits in a file system's 255 bytes and reads back as written; no folder is left empty
// unless `videsPermis`.
void NomsTenables(const QString& dossier, bool videsPermis = false) {
    for (QString chemin : Arborescence(dossier)) {
        // Removed before the name is asked for: QFileInfo gives an empty file name for a path that
        // ends with a slash.
        if (chemin.endsWith(u'/'))
            chemin.chop(1);
        const QFileInfo info(QDir(dossier).filePath(chemin));
        const QString nom = info.fileName();
        SCOPED_TRACE(nom.toStdString());
        // The limit counts bytes: 128 Cyrillic letters are already 256.
        EXPECT_LE(QFile::encodeName(nom).size(), 255);
        // A cut between the two halves of a surrogate pair would not survive this trip to bytes
        // and back.
        EXPECT_EQ(QFile::decodeName(QFile::encodeName(nom)), nom);
        EXPECT_FALSE(nom.contains(QChar::ReplacementCharacter));
        if (info.isDir() && !videsPermis)
            EXPECT_FALSE(
                QDir(info.filePath()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    }
}

} // namespace

// A title too long for a file name (in bytes: a non-Latin script takes two or three a letter) is cut at
// a character's boundary so that its folder, its files and their temporary files fit; a short title
// keeps its names. Twice over, with and without a folder per film.
TEST(MediaCenter, TitreLongCoupeAuNomPossible) {
    const QString court = QStringLiteral("Titre court");
    // In bytes, 120 Cyrillic letters are 240 and fit. 126 are 252, which fits alone but not with
    // ".nfo", 256. 130 are 260, 90 Japanese letters 270, 70 emoji 280 and 90 letters with a
    // separate accent 270.
    const struct {
        const char* libelle;
        QString titre;
    } cas[] = {
        {"120 cyrilliques", QString(120, u'\u0434')},
        {"126 cyrilliques", QString(126, u'\u0434')},
        {"130 cyrilliques", QString(130, u'\u0434')},
        {"90 japonais", QString(90, u'\u6771')},
        {"70 emoji", QString::fromUtf8("\U0001F3AC").repeated(70)},
        {"90 accentuees", QString::fromUtf8("e\u0301").repeated(90)},
        {"court", court},
    };
    QImage image(20, 30, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (const auto& c : cas) {
        for (const bool dossierParFilm : {true, false}) {
            SCOPED_TRACE(std::string(c.libelle) + (dossierParFilm ? " dossier" : " fichier"));
            QTemporaryDir d;
            OptionsMediaCenter o;
            o.createFolder = dossierParFilm;
            o.createISO = true;
            mrtDBRecord f = Film(c.titre);
            f.SetValue(QStringLiteral("Affiche"), image);
            // The second export needs a number in the name, which must fit within the same limit
            // as the title and the extension.
            for (int fois = 0; fois < 2; ++fois) {
                const ResultatMediaCenter r = ExporterFilmMediaCenter(f, d.path(), o);
                EXPECT_TRUE(r.nfoEcrit);
                EXPECT_TRUE(r.afficheEcrite);
                EXPECT_TRUE(r.erreurs.isEmpty()) << r.erreurs.join(u'\n').toStdString();
            }
            const QStringList noms = Arborescence(d.path());
            // With a folder, each export makes the folder and three files, so 8 names for two;
            // without it 6. One more would be a forgotten temporary file.
            EXPECT_EQ(noms.size(), dossierParFilm ? 8 : 6) << noms.join(u'\n').toStdString();
            NomsTenables(d.path());
            for (const QString& nom : noms) {
                // Whole characters of the title, in the title's order.
                const QString racine = nom.section(u'/', 0, 0).section(u'.', 0, 0).section(u'-', 0, 0);
                EXPECT_TRUE(c.titre.startsWith(racine)) << nom.toStdString();
                EXPECT_FALSE(racine.isEmpty());
                // Counts in characters as a reader sees them: a cut between a letter and its
                // separate accent, or inside an emoji, is not at a boundary.
                QTextBoundaryFinder caracteres(QTextBoundaryFinder::Grapheme, c.titre);
                caracteres.setPosition(racine.size());
                EXPECT_TRUE(caracteres.isAtBoundary()) << nom.toStdString();
            }
            if (c.titre == court) {
                QStringList attendus;
                for (const QString& base : QStringList{court, court + QStringLiteral("-1")}) {
                    const QString dossier = dossierParFilm ? base + u'/' : QString();
                    if (dossierParFilm)
                        attendus << dossier;
                    // The number goes on the folder when there is one and the files keep the
                    // title; without a folder it goes on the files.
                    for (const char* ext : {".iso", ".nfo", ".tbn"})
                        attendus << dossier + (dossierParFilm ? court : base) + QLatin1String(ext);
                }
                // Both lists are sorted the same way, as the listing puts folders and files in an
                // order of its own.
                QStringList tries = noms;
                tries.sort();
                attendus.sort();
                EXPECT_EQ(tries, attendus);
            }
        }
    }
}

// The full backup's files are named from the profile: a long name is cut as a title is, a short one
// stays whole; each file can be written and the posters folder made.
TEST(Fichiers, NomsSauvegardeProfilLong) {
    for (const QString& langue : {QStringLiteral("en"), QStringLiteral("fr")}) {
        const testsupport::ForcedLanguage force(langue);
        // 200 Cyrillic letters are 400 bytes and must be cut; "Profil" must stay as it is.
        for (const QString& profil : {QString(200, u'\u0434'), QStringLiteral("Profil")}) {
            SCOPED_TRACE(langue.toStdString() + ' ' + std::to_string(profil.size()));
            const FichiersExport::NomsSauvegarde noms = FichiersExport::NomsSauvegardeProfil(profil);
            for (const QString& nom : {noms.films, noms.emprunts, noms.affiches}) {
                // The profile's part ends at the first underscore, which holds because neither of
                // the two profiles contains one.
                const QString racine = nom.section(u'_', 0, 0);
                EXPECT_TRUE(profil.startsWith(racine)) << nom.toStdString();
                EXPECT_FALSE(racine.isEmpty());
            }
            // The full names are checked for the short profile alone. The labels are read from the
            // program's texts because they change with the language.
            if (profil.size() < 10) {
                EXPECT_EQ(noms.films, QStringLiteral("Profil_Marovinta_") + lsCommuns::kLibelleFilms() +
                                          QStringLiteral(".XML"));
                EXPECT_EQ(noms.affiches, QStringLiteral("Profil_") + lsCommuns::kLibelleAffiches());
            }
            QTemporaryDir d;
            const QDir dir(d.path());
            // The names are tried on a real disk, which has the last word on what a name may be.
            EXPECT_EQ(FichiersExport::EcrireFichier(dir.filePath(noms.films), "films").toStdString(), "");
            EXPECT_EQ(FichiersExport::EcrireFichier(dir.filePath(noms.emprunts), "prets").toStdString(), "");
            EXPECT_TRUE(dir.mkdir(noms.affiches));
            // Two files and a folder: the three names must also differ from one another.
            EXPECT_EQ(Arborescence(d.path()).size(), 3);
            // The posters folder is empty here, which the check is told to accept.
            NomsTenables(d.path(), true);
        }
    }
}

TEST(MediaCenter, ACoteDuMedia) {
    QTemporaryDir d, medias;
    const QDir m(medias.path());
    FichiersExport::EcrireFichier(m.filePath(QStringLiteral("Alien.1979.mkv")), "film");
    // A link to the media file, so that the place the film names and the real file have different
    // names.
    QFile::link(m.filePath(QStringLiteral("Alien.1979.mkv")), m.filePath(QStringLiteral("Lien.mkv")));
    OptionsMediaCenter o;
    o.createISO = true;
    mrtDBRecord f = Film(QStringLiteral("Alien"));
    f.SetValue(QStringLiteral("MediaType"), QStringLiteral("Fichier"));
    f.SetValue(QStringLiteral("MediaChemin"), m.filePath(QStringLiteral("Lien.mkv")));
    ResultatMediaCenter r = ExporterFilmMediaCenter(f, d.path(), o);
    EXPECT_TRUE(r.nfoEcrit);
    // The description takes the name of the link, as the film gives it, and not that of the file
    // behind it.
    EXPECT_TRUE(QFileInfo::exists(m.filePath(QStringLiteral("Lien.nfo"))));
    f.SetValue(QStringLiteral("MediaChemin"), m.filePath(QStringLiteral("Alien.1979.mkv")));
    r = ExporterFilmMediaCenter(f, d.path(), o);
    EXPECT_TRUE(r.nfoEcrit);
    // Only the last extension is replaced: Alien.1979.mkv gives Alien.1979.nfo, so the year stays.
    EXPECT_TRUE(QFileInfo::exists(m.filePath(QStringLiteral("Alien.1979.nfo"))));
    // Asked for in the options, but not made beside a media file that exists.
    EXPECT_FALSE(QFileInfo::exists(m.filePath(QStringLiteral("Alien.1979.iso"))));
    // A film with a media file writes nothing into the export folder.
    EXPECT_TRUE(QDir(d.path()).isEmpty());

    // A link of the .nfo's name beside the media is refused and left as it is.
    QFile::remove(m.filePath(QStringLiteral("Alien.1979.nfo")));
    FichiersExport::EcrireFichier(m.filePath(QStringLiteral("autre")), "garde");
    QFile::link(m.filePath(QStringLiteral("autre")), m.filePath(QStringLiteral("Alien.1979.nfo")));
    QStringList journal;
    // Captures the log for the single export below. The function refers to the local list, so it
    // is taken away right after, before any check can leave the test.
    SystemLog::InstallerCapture([&journal](const QString& l) { journal << l; });
    r = ExporterFilmMediaCenter(f, d.path(), o);
    SystemLog::InstallerCapture({});
    EXPECT_FALSE(r.nfoEcrit);
    EXPECT_EQ(r.erreurs.size(), 1);
    // The file behind the link keeps its content: nothing was written through it.
    EXPECT_EQ(Lire(m.filePath(QStringLiteral("autre"))), "garde");
    ASSERT_EQ(journal.size(), 1);
    EXPECT_TRUE(journal[0].startsWith(QStringLiteral("Erreur à l'écriture de Alien.1979.nfo(")));
}

// The program's description and poster copy beside the media are its own as it wrote them: changed since,
// by hand or by a media centre, each is another's, listed, and kept unless the user says to replace it.
TEST(MediaCenter, UnFichierChangeDepuisNEstPlusDuProgramme) {
    QTemporaryDir d, medias;
    const QDir m(medias.path());
    FichiersExport::EcrireFichier(m.filePath(QStringLiteral("Film.mkv")), "film");
    mrtDBRecord f = Film(QStringLiteral("Film"));
    f.SetValue(QStringLiteral("MediaType"), QStringLiteral("Fichier"));
    f.SetValue(QStringLiteral("MediaChemin"), m.filePath(QStringLiteral("Film.mkv")));
    f.SetValue(QStringLiteral("Synopsis"), QStringLiteral("Le synopsis"));
    QImage affiche(20, 30, QImage::Format_RGB32);
    affiche.fill(Qt::blue);
    f.SetValue(QStringLiteral("Affiche"), affiche);
    // Both files take the media's name; each case below changes one of the two and expects the
    // other to stay the program's.
    const QString nfo = m.filePath(QStringLiteral("Film.nfo"));
    const QString tbn = m.filePath(QStringLiteral("Film.tbn"));
    QImage autre(30, 45, QImage::Format_RGB32);
    autre.fill(Qt::yellow);
    // One change per file. The edited plot matches up to its closing tag, so the outline, which
    // repeats the same text, stays as written: a change in a single place must be enough.
    const struct {
        const char* quoi;
        QString fichier;
        std::function<QByteArray(const QByteArray&)> changer;
    } cas[] = {
        {"another poster", tbn, [&](const QByteArray&) { return Commun::EncoderImage(autre, "JPG"); }},
        {"the plot edited", nfo,
         [](const QByteArray& o) { return QByteArray(o).replace("Le synopsis</plot>", "Mon texte</plot>"); }},
    };
    OptionsMediaCenter o;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        // Each turn starts by writing both files anew, which also removes the change left by the
        // turn before.
        o.replaceOthers = true;
        ResultatMediaCenter r = ExporterFilmMediaCenter(f, d.path(), o);
        ASSERT_TRUE(r.nfoEcrit && r.afficheEcrite) << r.erreurs.join(u'\n').toStdString();
        // As written, both are the program's.
        EXPECT_TRUE(FichiersDAutrui(f, d.path(), o, true).isEmpty());
        const QByteArray change = c.changer(Lire(c.fichier));
        // A replacement that finds nothing returns the text unchanged, and the checks below would
        // then prove nothing.
        ASSERT_NE(change, Lire(c.fichier));
        ASSERT_TRUE(FichiersExport::EcrireFichier(c.fichier, change).isEmpty());
        // Only the changed file is listed, not the whole pair.
        EXPECT_EQ(FichiersDAutrui(f, d.path(), o, true), QStringList{c.fichier});
        o.replaceOthers = false;
        r = ExporterFilmMediaCenter(f, d.path(), o);
        // The export reports the file it kept, under the same path as the list made beforehand.
        EXPECT_EQ(r.autresGardes, QStringList{c.fichier});
        EXPECT_EQ(Lire(c.fichier), change);
    }
}

// Another program's description kept beside the media: no poster copy of the program's is put beside it,
// which would seem that description's own, and the next run finds only the description to ask about.
TEST(MediaCenter, UneDescriptionGardeeNeRecoitPasDeCopieDAffiche) {
    QTemporaryDir d, medias;
    const QDir m(medias.path());
    FichiersExport::EcrireFichier(m.filePath(QStringLiteral("Film.mkv")), "film");
    const QString nfo = m.filePath(QStringLiteral("Film.nfo"));
    // A description that the program did not write, in the very place where the export would put
    // its own.
    FichiersExport::EcrireFichier(nfo, "<movie><title>Theirs</title></movie>");
    mrtDBRecord f = Film(QStringLiteral("Film"));
    f.SetValue(QStringLiteral("MediaType"), QStringLiteral("Fichier"));
    f.SetValue(QStringLiteral("MediaChemin"), m.filePath(QStringLiteral("Film.mkv")));
    QImage affiche(20, 30, QImage::Format_RGB32);
    affiche.fill(Qt::blue);
    f.SetValue(QStringLiteral("Affiche"), affiche);
    // The default options keep the files of others, as the checks below expect.
    OptionsMediaCenter o;
    // The second pass starts from what the first left: a poster copy put there would now be listed
    // too.
    for (int passe = 0; passe < 2; ++passe) {
        SCOPED_TRACE(passe);
        const ResultatMediaCenter r = ExporterFilmMediaCenter(f, d.path(), o);
        EXPECT_EQ(r.autresGardes, QStringList{nfo});
        EXPECT_FALSE(r.afficheEcrite);
        EXPECT_FALSE(QFileInfo::exists(m.filePath(QStringLiteral("Film.tbn"))));
        EXPECT_EQ(FichiersDAutrui(f, d.path(), o, true), QStringList{nfo});
    }
}

// A link whose kind does not match what is on disk is a link that does not exist: the film goes to
// its own folder in the export folder, without a message, and nothing beside the media is written or
// asked about (another program's .nfo where the link would put it included).
TEST(MediaCenter, LienDAutreNatureQueLeDisque) {
    // The kind the film gives and what is really on the disk; in both cases they disagree.
    struct Cas {
        const char* type;
        bool dossierSurLeDisque;
    };
    const Cas cas[] = {
        {"DOSSIER", false}, // a file film.avi
        {"FICHIER", true},  // a folder film.avi
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.type);
        QTemporaryDir d, medias;
        const QDir m(medias.path());
        const QString media = m.filePath(QStringLiteral("film.avi"));
        if (c.dossierSurLeDisque)
            ASSERT_TRUE(m.mkdir(QStringLiteral("film.avi")));
        else
            ASSERT_TRUE(FichiersExport::EcrireFichier(media, "film").isEmpty());
        // Another program's description, where a valid link would lead the export to write.
        ASSERT_TRUE(
            FichiersExport::EcrireFichier(m.filePath(QStringLiteral("film.nfo")), "<movie/>").isEmpty());
        // The media folder as text, "name=content" for a file and "name=entries" for a folder, so
        // that a new, missing or altered item shows.
        const auto contenu = [&m] {
            QStringList l;
            for (const QFileInfo& i :
                 QDir(m).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
                l << i.fileName() + u'=' +
                         (i.isDir() ? QDir(i.filePath())
                                          .entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
                                          .join(u',')
                                    : QString::fromUtf8(Lire(i.filePath())));
            return l;
        };
        const QStringList avant = contenu();
        mrtDBRecord f = Film(QStringLiteral("Titre"));
        f.SetValue(QStringLiteral("MediaType"), QString::fromLatin1(c.type));
        f.SetValue(QStringLiteral("MediaChemin"), media);
        const OptionsMediaCenter o;
        // Nothing to ask about: the list made beforehand must judge the link as the export does,
        // or the user would be asked about a file that is not touched.
        EXPECT_EQ(FichiersDAutrui(f, d.path(), o, true), QStringList());
        const ResultatMediaCenter r = ExporterFilmMediaCenter(f, d.path(), o);
        EXPECT_TRUE(r.nfoEcrit);
        EXPECT_EQ(r.erreurs.join(u'\n').toStdString(), "");
        // The same place as for a film without a media file, in a folder named from the title.
        EXPECT_TRUE(QFileInfo(QDir(d.path()).filePath(QStringLiteral("Titre/Titre.nfo"))).isFile());
        EXPECT_EQ(contenu(), avant);
    }
}

// A description past what the disk scan and the next export read is not written, and says so.
TEST(MediaCenter, UneDescriptionTropGrandePourEtreRelueNEstPasEcrite) {
    QTemporaryDir d;
    OptionsMediaCenter o;
    o.createFolder = false;
    mrtDBRecord f = Film(QStringLiteral("Titre"));
    // Written twice, as the outline and the plot.
    f.SetValue(QStringLiteral("Synopsis"), QString(2 * 1024 * 1024 + 1, u'x'));
    // Twice 2 MB and one letter is 4 MB and two bytes: the text alone passes the limit, whatever
    // surrounds it.
    const ResultatMediaCenter r = ExporterFilmMediaCenter(f, d.path(), o);
    EXPECT_FALSE(r.nfoEcrit);
    const QString nfo = QDir(d.path()).filePath(QStringLiteral("Titre.nfo"));
    EXPECT_EQ(r.erreurs,
              QStringList{nfo + QStringLiteral(" could not be written: the file would be larger than "
                                               "the program reads (4 MB at most)")});
    // Refused before the disk is touched, so not even a partial file remains.
    EXPECT_TRUE(QDir(d.path()).isEmpty());
    // Twice 4096 letters fewer than 2 MB leaves 8192 bytes under the limit for the rest of the
    // description.
    f.SetValue(QStringLiteral("Synopsis"), QString(2 * 1024 * 1024 - 4096, u'x'));
    EXPECT_TRUE(ExporterFilmMediaCenter(f, d.path(), o).nfoEcrit);
}

TEST(MediaCenter, Description) {
    mrtDBRecord f = Film(QStringLiteral("Titre"));
    f.SetValue(QStringLiteral("Duree"), qint64(105));
    f.SetValue(QStringLiteral("Realisateurs"), QStringLiteral("R1\nR2"));
    // Two names closed by a line break make three lines, the last one empty, and three actor
    // elements are expected below.
    f.SetValue(QStringLiteral("Acteurs"), QStringLiteral("A1\nA2\n"));
    f.SetValue(
        QStringLiteral("Commentaires"),
        QStringLiteral("note\r[XBMC-POSTERS]\rp1\rp2\r[/XBMC-POSTERS]\r[XBMC-FANARTS]\r\r[/XBMC-FANARTS]"));
    OptionsMediaCenter o;
    const QString nfo = QString::fromUtf8(DocumentNFO(f, QStringLiteral("Titre"), o));
    EXPECT_TRUE(nfo.contains(QStringLiteral("<runtime>105 mn</runtime>")));
    EXPECT_TRUE(nfo.contains(QStringLiteral("<director>R1, R2</director>")));
    EXPECT_EQ(nfo.count(QStringLiteral("<actor>")), 3);
    // The film's own Titre.tbn and the two addresses p1 and p2 of the posters block.
    EXPECT_EQ(nfo.count(QStringLiteral("<thumb>")), 3);
    EXPECT_TRUE(nfo.contains(QStringLiteral("<thumb>Titre.tbn</thumb>")));
    EXPECT_TRUE(nfo.contains(QStringLiteral("<thumb>p2</thumb>")));
    // The block of fan arts holds only line breaks, so no fanart element is written at all.
    EXPECT_FALSE(nfo.contains(QStringLiteral("fanart")));
    // What stands outside the blocks in the comments does not go into the description.
    EXPECT_FALSE(nfo.contains(QStringLiteral("note")));
    EXPECT_LT(nfo.indexOf(QStringLiteral("<outline>")), nfo.indexOf(QStringLiteral("<plot>")));
    // The addresses depend on the first option and the film's own poster on the second, so with
    // both off no thumb is left.
    o.includeMeta = false;
    o.includePoster = false;
    EXPECT_EQ(QString::fromUtf8(DocumentNFO(f, QStringLiteral("Titre"), o)).count(QStringLiteral("<thumb>")),
              0);
}

// The blocks of the comments give their lines as thumbs: the line breaks that frame a block are left
// out, any other character is kept.
TEST(MediaCenter, BlocsDesCommentaires) {
    struct Cas {
        const char* commentaires;
        QStringList affiches;
        QStringList fanarts;
    };
    // One break after the opening tag and one before the closing tag belong to the frame. "\r\r\r"
    // therefore keeps one break, which separates two empty lines, while "\r\r" keeps nothing and
    // gives no thumb. An empty line between two addresses stays. A block that is never closed
    // gives nothing, and the closed one inside it is still read.
    const Cas cas[] = {
        {"[XBMC-POSTERS]\rhttp://p1\rhttp://p2\r[/XBMC-POSTERS]", {"http://p1", "http://p2"}, {}},
        // As a scan stored them before the break was written.
        {"[XBMC-POSTERS]\rhttp://p1\rhttp://p2[/XBMC-POSTERS]", {"http://p1", "http://p2"}, {}},
        {"[XBMC-POSTERS]http://p1[/XBMC-POSTERS]", {"http://p1"}, {}},
        {"[XBMC-POSTERS]\nhttp://p1\n[/XBMC-POSTERS]", {"http://p1"}, {}},
        {"\r[XBMC-FANARTS]\rhttp://f1\rhttp://f2\r[/XBMC-FANARTS]", {}, {"http://f1", "http://f2"}},
        {"x[XBMC-FANARTS]\rhttp://f1[/XBMC-FANARTS]y", {}, {"http://f1"}},
        {"[XBMC-POSTERS]\ra\r\rb\r[/XBMC-POSTERS]", {"a", "", "b"}, {}},
        {"[XBMC-POSTERS]\r\r\r[/XBMC-POSTERS]", {"", ""}, {}},
        {"[XBMC-POSTERS]\r\r[/XBMC-POSTERS][XBMC-FANARTS]\r[/XBMC-FANARTS]", {}, {}},
        {"[XBMC-POSTERS]\r[/XBMC-POSTERS][XBMC-FANARTS][/XBMC-FANARTS]", {}, {}},
        {"[XBMC-POSTERS]\rp[XBMC-FANARTS]\rf\r[/XBMC-FANARTS]", {}, {"f"}},
    };
    OptionsMediaCenter o;
    // Leaves the film's own .tbn out, so that the thumbs read are exactly those of the blocks.
    o.includePoster = false;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.commentaires);
        mrtDBRecord f = Film(QStringLiteral("Titre"));
        f.SetValue(QStringLiteral("Commentaires"), QString::fromUtf8(c.commentaires));
        QDomDocument d;
        ASSERT_TRUE(bool(d.setContent(DocumentNFO(f, QStringLiteral("Titre"), o))));
        const QDomElement film = d.documentElement();
        QStringList affiches, fanarts;
        // Takes the film's direct children, so the thumbs of the fanart element are not counted
        // among the posters.
        for (QDomElement t = film.firstChildElement(QStringLiteral("thumb")); !t.isNull();
             t = t.nextSiblingElement(QStringLiteral("thumb")))
            affiches << t.text();
        const QDomElement fanart = film.firstChildElement(QStringLiteral("fanart"));
        // The element is there exactly when it has a thumb to hold.
        EXPECT_EQ(fanart.isNull(), c.fanarts.isEmpty());
        for (QDomElement t = fanart.firstChildElement(QStringLiteral("thumb")); !t.isNull();
             t = t.nextSiblingElement(QStringLiteral("thumb")))
            fanarts << t.text();
        EXPECT_EQ(affiches, c.affiches);
        EXPECT_EQ(fanarts, c.fanarts);
    }
}

TEST(VerificationOptions, TableDesFautes) {
    // The outputs are three pairs of a choice and a name: the films file, the loans file and the
    // posters folder.
    struct Cas {
        int page;
        SortiesPage sorties;
        bool ok;
        QStringList fautes;
    };
    const QString fichier = QStringLiteral("Marovinta_Movies.XML");
    // Page 0 without any output is refused without a message, while page 2 accepts even an empty
    // name and "/". The name of an output that is not chosen is ignored, and one made of spaces
    // passes. Faults come in the order films, loans, posters. Three empty names are three missing
    // names, not duplicates. Names are compared whole and without regard to case, accented letters
    // included, so "films", "films.xml" and "films.xml.bak" may go together.
    const QList<Cas> cas{
        {0, {}, false, {}},
        {2, {true, QString(), true, QStringLiteral("/"), false, {}}, true, {}},
        {1, {true, QString(), false, {}, false, {}}, false, {QStringLiteral("File name is required")}},
        {1,
         {false, {}, false, {}, true, QString()},
         false,
         {QStringLiteral("Poster folder name is required")}},
        {0,
         {true, QStringLiteral("-"), false, {}, false, {}},
         false,
         {QStringLiteral("Filemame ‘-’ is incorrect")}},
        {0,
         {true, QStringLiteral("a:b"), false, {}, false, {}},
         false,
         {QStringLiteral("Filemame ‘a:b’ is incorrect")}},
        {0,
         {true, QStringLiteral(".."), false, {}, false, {}},
         false,
         {QStringLiteral("Filemame ‘..’ is incorrect")}},
        {0,
         {false, {}, false, {}, true, QStringLiteral(".")},
         false,
         {QStringLiteral("Filemame ‘.’ is incorrect")}},
        {0, {true, QStringLiteral("   "), false, {}, false, {}}, true, {}},
        {0,
         {true, fichier, true, QStringLiteral("a/b"), true, QString()},
         false,
         {QStringLiteral("Filemame ‘a/b’ is incorrect"), QStringLiteral("Poster folder name is required")}},
        {0,
         {true, QString(), true, QString(), true, QString()},
         false,
         {QStringLiteral("File name is required"), QStringLiteral("File name is required"),
          QStringLiteral("Poster folder name is required")}},
        {0, {false, QStringLiteral("/"), true, fichier, false, {}}, true, {}},
        // One folder takes them all: a name given twice, whatever the case of its letters, is refused.
        {0,
         {true, QStringLiteral("export.xml"), true, QStringLiteral("export.xml"), false, {}},
         false,
         {QStringLiteral("File name ‘export.xml’ is already used in this export")}},
        {1,
         {true, QStringLiteral("films.xml"), true, QStringLiteral("Films.XML"), false, {}},
         false,
         {QStringLiteral("File name ‘Films.XML’ is already used in this export")}},
        {0,
         {true, QStringLiteral("Étés"), false, {}, true, QStringLiteral("éTÉS")},
         false,
         {QStringLiteral("File name ‘éTÉS’ is already used in this export")}},
        {0, {false, fichier, true, QStringLiteral("Lent.xml"), true, fichier}, true, {}},
        {0,
         {true, QStringLiteral("films.xml"), true, QStringLiteral("films.xml.bak"), true,
          QStringLiteral("films")},
         true,
         {}},
    };
    for (const Cas& c : cas) {
        const VerificationOptions v = VerifierOptions(c.page, c.sorties);
        EXPECT_EQ(v.ok, c.ok) << c.fautes.join(u'|').toStdString();
        // Compares the texts and their order, so a fault reported twice or under the wrong name
        // shows.
        EXPECT_EQ(v.fautes, c.fautes);
    }
}

TEST(Textes, Traduits) {
    // Passes the export's whole list of texts to the common translation check.
    testsupport::ExpectTranslated(lsExport::Entrees());
}
