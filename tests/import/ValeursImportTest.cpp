/*
 * Checks how an imported field value is judged, how a refused one is reported, and that the
 * program's own exports pass without remark. A table drives Lire, which returns a verdict and
 * hands back the form to store; a second table ties column names to the kinds Lire judges by. The
 * remark test then builds the sentence shown for a refused value from its place, text and kind.
 * The last test joins the pieces: films and a loan are written as CSV and XML, read back through
 * the importers, and compared with what was put in.
 */
#include "ImportFixtures.h"
#include "support/RapportEnregistre.h"
#include "support/TestSupport.h"

#include "db/mrtDBBorrower.h"
#include "db/mrtDBRecord.h"
#include "export/EcrivainCSV.h"
#include "export/EcrivainXML.h"
#include "import/LectureCSV.h"
#include "import/LectureXML.h"
#include "import/ValeursImport.h"

#include <QBuffer>
#include <gtest/gtest.h>

using ValeursImport::Sorte;
using ValeursImport::Verdict;

namespace {

// Gives each verdict a word, so that a failed row of the table prints "read" against "unreadable"
// instead of two numbers.
const char* NomVerdict(Verdict v) {
    switch (v) {
    case Verdict::Tel:
        return "as it is";
    case Verdict::Lu:
        return "read";
    case Verdict::Illisible:
        return "unreadable";
    }
    // Reached only by a value outside the three enumerators; it also gives the function a result
    // on every path.
    return "?";
}

} // namespace

// Each kind of field: what it keeps as it is, what it reads as what it plainly says, and what it cannot
// hold (then its empty value).
TEST(ValeursImport, TableDesValeurs) {
    // One row of the table: a text, the kind of field it is meant for, and what Lire must make of
    // it. The last two members have defaults, so a row names them only when the profile's formats
    // matter to it.
    struct Cas {
        // The kind decides as much as the text does: "01:37:00" becomes 97 as a runtime but is
        // kept untouched as free text, and "sorti" means OUI for Sortie while it is unreadable for
        // OuiNon.
        Sorte sorte;
        // Held as UTF-8, since some prices carry a euro sign or a no-break space. Blanks count
        // too: " 97 " is kept as it is for a runtime, whereas " 2005-05-12" is read and loses its
        // leading space.
        const char* texte;
        // For Tel the loop below does not look at forme, so the empty string those rows carry is
        // only a filler and not an expected result.
        Verdict verdict;
        const char* forme; // the stored form of a value read, the empty value of an unreadable one
        // Decides which number is the day: "12/05/2005" gives 2005-05-12 with this default,
        // 2005-12-05 with MM/JJ/AAAA, and is unreadable with AAAA-MM-JJ. The rows are filled by
        // position, so one that sets separateur has to spell out the format as well, even when it
        // is the default.
        const char* format = "JJ/MM/AAAA";
        // The profile's decimal separator, which changes the meaning of a comma in a price:
        // "0,500" is 0.500 with this default but unreadable with ".", while "1,500" with "." is a
        // grouped number and gives 1500.
        const char* separateur = ",";
    };
    // Limits are tested from both sides: years 1801 and 2099 are kept, 1800 and 2100 refused.
    // Seconds round to the nearest minute: 1:37:29 is 60 + 37 = 97, and 1:37:30 becomes 98. A date
    // has to exist in the calendar, so 29/02/2024 is read and 29/02/2023 is not. The lower limit
    // on years applies to the profile's format only: 12/05/1949 is refused, yet 1949-05-12,
    // already in the stored form, is kept.
    const Cas cas[] = {
        // Runtimes, in whole minutes below 9999.
        {Sorte::Minutes, "97", Verdict::Tel, ""},
        {Sorte::Minutes, " 97 ", Verdict::Tel, ""},
        {Sorte::Minutes, "97.5", Verdict::Tel, ""},
        {Sorte::Minutes, "0", Verdict::Tel, ""},
        {Sorte::Minutes, "", Verdict::Tel, ""},
        {Sorte::Minutes, "   ", Verdict::Lu, ""},
        {Sorte::Minutes, "01:37:00", Verdict::Lu, "97"},
        {Sorte::Minutes, "1:37", Verdict::Lu, "97"},
        {Sorte::Minutes, "1:37:30", Verdict::Lu, "98"},
        {Sorte::Minutes, "1:37:29", Verdict::Lu, "97"},
        {Sorte::Minutes, "1h37", Verdict::Lu, "97"},
        {Sorte::Minutes, "1H37", Verdict::Lu, "97"},
        {Sorte::Minutes, "1 h 37 min", Verdict::Lu, "97"},
        {Sorte::Minutes, "1h05mn", Verdict::Lu, "65"},
        {Sorte::Minutes, "2h", Verdict::Lu, "120"},
        {Sorte::Minutes, "2 heures", Verdict::Lu, "120"},
        {Sorte::Minutes, "1.5 h", Verdict::Lu, "90"},
        {Sorte::Minutes, "97 min", Verdict::Lu, "97"},
        {Sorte::Minutes, "120 mn", Verdict::Lu, "120"},
        {Sorte::Minutes, "97minutes", Verdict::Lu, "97"},
        {Sorte::Minutes, "9999", Verdict::Illisible, ""},
        {Sorte::Minutes, "-5", Verdict::Illisible, ""},
        {Sorte::Minutes, "1:75", Verdict::Illisible, ""},
        {Sorte::Minutes, "1:7", Verdict::Illisible, ""},
        {Sorte::Minutes, "1h75", Verdict::Illisible, ""},
        {Sorte::Minutes, "about 2 hours", Verdict::Illisible, ""},
        {Sorte::Minutes, "97 secondes", Verdict::Illisible, ""},
        {Sorte::Minutes, "97 min 12", Verdict::Illisible, ""},
        {Sorte::Minutes, "99999:00", Verdict::Illisible, ""},
        // Years.
        {Sorte::Annee, "1984", Verdict::Tel, ""},
        {Sorte::Annee, "0", Verdict::Tel, ""},
        {Sorte::Annee, "1801", Verdict::Tel, ""},
        {Sorte::Annee, "2099", Verdict::Tel, ""},
        {Sorte::Annee, "1800", Verdict::Illisible, ""},
        {Sorte::Annee, "2100", Verdict::Illisible, ""},
        {Sorte::Annee, "84", Verdict::Illisible, ""},
        {Sorte::Annee, "2010-05-01", Verdict::Lu, "2010"},
        {Sorte::Annee, "01/05/2010", Verdict::Lu, "2010"},
        {Sorte::Annee, "vers 1985", Verdict::Illisible, ""},
        {Sorte::Annee, "1984x", Verdict::Illisible, ""},
        {Sorte::Annee, "1984.0", Verdict::Tel, ""},
        {Sorte::Annee, "1984 (remaster)", Verdict::Tel, ""},
        {Sorte::Annee, "1984.5", Verdict::Illisible, ""},
        {Sorte::Annee, "1700 (remaster)", Verdict::Illisible, ""},
        // Ratings from 0 to 10; the writer cuts a fraction off.
        {Sorte::Note, "8", Verdict::Tel, ""},
        {Sorte::Note, "10", Verdict::Tel, ""},
        {Sorte::Note, "7.5", Verdict::Tel, ""},
        {Sorte::Note, "7,5", Verdict::Tel, ""},
        {Sorte::Note, "8/10", Verdict::Tel, ""},
        {Sorte::Note, "0", Verdict::Tel, ""},
        {Sorte::Note, "11", Verdict::Illisible, ""},
        {Sorte::Note, "-1", Verdict::Illisible, ""},
        {Sorte::Note, "***", Verdict::Illisible, ""},
        {Sorte::Note, "8/20", Verdict::Illisible, ""},
        // Numbers of media.
        {Sorte::Supports, "1", Verdict::Tel, ""},
        {Sorte::Supports, "0", Verdict::Tel, ""},
        {Sorte::Supports, "998", Verdict::Tel, ""},
        // The writer reads the number a count begins with, and takes 999 or more as 1.
        {Sorte::Supports, "999", Verdict::Tel, ""},
        {Sorte::Supports, "1000", Verdict::Tel, ""},
        {Sorte::Supports, "2 DVD", Verdict::Tel, ""},
        {Sorte::Supports, "1.5", Verdict::Illisible, ""},
        {Sorte::Supports, "2DVD", Verdict::Illisible, ""},
        {Sorte::Supports, "2 3", Verdict::Illisible, ""},
        {Sorte::Supports, "DVD", Verdict::Illisible, ""},
        // Dates: the stored form, year first, or the profile's own format.
        {Sorte::Date, "2005-05-12", Verdict::Tel, ""},
        {Sorte::Date, "2005-05-12 10:00:00", Verdict::Tel, ""},
        {Sorte::Date, "0000-00-00", Verdict::Tel, ""},
        {Sorte::Date, "", Verdict::Tel, ""},
        {Sorte::Date, " 2005-05-12", Verdict::Lu, "2005-05-12"},
        {Sorte::Date, "2024-3-5", Verdict::Lu, "2024-03-05"},
        {Sorte::Date, "1949-05-12", Verdict::Tel, ""},
        {Sorte::Date, "00/00/0000", Verdict::Lu, "0000-00-00"},
        {Sorte::Date, "12/05/2005", Verdict::Lu, "2005-05-12"},
        {Sorte::Date, "5/3/2024", Verdict::Lu, "2024-03-05"},
        {Sorte::Date, "12/05/2005", Verdict::Lu, "2005-12-05", "MM/JJ/AAAA"},
        {Sorte::Date, "12/31/2005", Verdict::Lu, "2005-12-31", "MM/JJ/AAAA"},
        {Sorte::Date, "12/31/2005", Verdict::Illisible, "0000-00-00"},
        {Sorte::Date, "12/05/2005", Verdict::Illisible, "0000-00-00", "AAAA-MM-JJ"},
        {Sorte::Date, "31/02/2020", Verdict::Illisible, "0000-00-00"},
        {Sorte::Date, "29/02/2024", Verdict::Lu, "2024-02-29"},
        {Sorte::Date, "29/02/2023", Verdict::Illisible, "0000-00-00"},
        {Sorte::Date, "12/05/1949", Verdict::Illisible, "0000-00-00"},
        // A spreadsheet's short form: two digits give a year of 1950 to 2049.
        {Sorte::Date, "12/05/05", Verdict::Lu, "2005-05-12"},
        {Sorte::Date, "09/03/00", Verdict::Lu, "2000-03-09"},
        {Sorte::Date, "9/3/49", Verdict::Lu, "2049-03-09"},
        {Sorte::Date, "09/03/50", Verdict::Lu, "1950-03-09"},
        {Sorte::Date, "31/12/99", Verdict::Lu, "1999-12-31"},
        {Sorte::Date, "03/09/00", Verdict::Lu, "2000-03-09", "MM/JJ/AAAA"},
        {Sorte::Date, "29/02/00", Verdict::Lu, "2000-02-29"},
        {Sorte::Date, "29/02/01", Verdict::Illisible, "0000-00-00"},
        {Sorte::Date, "31/04/00", Verdict::Illisible, "0000-00-00"},
        {Sorte::Date, "12/31/00", Verdict::Illisible, "0000-00-00"},
        {Sorte::Date, "12/05/5", Verdict::Illisible, "0000-00-00"},
        {Sorte::Date, "12/05/005", Verdict::Illisible, "0000-00-00"},
        {Sorte::Date, "12/05/05", Verdict::Illisible, "0000-00-00", "AAAA-MM-JJ"},
        {Sorte::Date, "05-05-12", Verdict::Illisible, "0000-00-00"},
        {Sorte::Date, "12.05.2005", Verdict::Illisible, "0000-00-00"},
        {Sorte::Date, "2005-13-01", Verdict::Illisible, "0000-00-00"},
        {Sorte::Date, "2005-05-12 soir", Verdict::Illisible, "0000-00-00"},
        {Sorte::Date, "12 May 2005", Verdict::Illisible, "0000-00-00"},
        {Sorte::Date, "12/05/2005abc", Verdict::Illisible, "0000-00-00"},
        // Prices: "." or the profile's separator, a currency sign around.
        {Sorte::Prix, "12.50", Verdict::Tel, ""},
        {Sorte::Prix, "-3", Verdict::Tel, ""},
        {Sorte::Prix, "12,50", Verdict::Lu, "12.50"},
        {Sorte::Prix, "12,50 €", Verdict::Lu, "12.50"},
        {Sorte::Prix, "$12.50", Verdict::Lu, "12.50"},
        {Sorte::Prix, "1.234,50", Verdict::Lu, "1234.50"},
        // Grouped without decimals, as a spreadsheet in French writes "# ##0" and "# ##0 €".
        {Sorte::Prix, "1\u00A0234", Verdict::Lu, "1234"},
        {Sorte::Prix, "1\u00A0234\u00A0€", Verdict::Lu, "1234"},
        {Sorte::Prix, "1\u202F234", Verdict::Lu, "1234"},
        {Sorte::Prix, "12 345 678", Verdict::Lu, "12345678"},
        {Sorte::Prix, "1.234.567", Verdict::Lu, "1234567"},
        {Sorte::Prix, "1 234.50", Verdict::Lu, "1234.50", "JJ/MM/AAAA", "."},
        {Sorte::Prix, "1 234", Verdict::Lu, "1234", "JJ/MM/AAAA", "."},
        {Sorte::Prix, "12,50", Verdict::Illisible, "", "JJ/MM/AAAA", "."},
        {Sorte::Prix, "0,500", Verdict::Illisible, "", "JJ/MM/AAAA", "."},
        {Sorte::Prix, "0,005 €", Verdict::Illisible, "", "JJ/MM/AAAA", "."},
        {Sorte::Prix, "1,500", Verdict::Lu, "1500", "JJ/MM/AAAA", "."},
        {Sorte::Prix, "1,234.50", Verdict::Lu, "1234.50", "JJ/MM/AAAA", "."},
        {Sorte::Prix, "0,500", Verdict::Lu, "0.500"},
        {Sorte::Prix, "0.500,5", Verdict::Illisible, ""},
        {Sorte::Prix, "0.1234567890123456", Verdict::Lu, "0.1234567890123456"},
        {Sorte::Prix, "-1e308", Verdict::Illisible, ""},
        {Sorte::Prix, "1e3", Verdict::Illisible, ""},
        {Sorte::Prix, "1234567890123456", Verdict::Illisible, ""},
        {Sorte::Prix, "douze", Verdict::Illisible, ""},
        {Sorte::Prix, "€", Verdict::Illisible, ""},
        // Flags.
        {Sorte::OuiNon, "OUI", Verdict::Tel, ""},
        {Sorte::OuiNon, "NON", Verdict::Tel, ""},
        {Sorte::OuiNon, "oui", Verdict::Lu, "OUI"},
        {Sorte::OuiNon, "Yes", Verdict::Lu, "OUI"},
        {Sorte::OuiNon, "1", Verdict::Lu, "OUI"},
        {Sorte::OuiNon, "false", Verdict::Lu, "NON"},
        {Sorte::OuiNon, "sorti", Verdict::Illisible, ""},
        {Sorte::OuiNon, "peut-être", Verdict::Illisible, ""},
        {Sorte::Sortie, "sorti", Verdict::Lu, "OUI"},
        {Sorte::Sortie, "non", Verdict::Lu, "NON"},
        {Sorte::Sortie, "x", Verdict::Illisible, ""},
        // Free text holds anything.
        {Sorte::Libre, "01:37:00", Verdict::Tel, ""},
    };
    // The checks in this loop do not stop the test, so one run reports every row that fails.
    for (const Cas& c : cas) {
        // Built anew for each row, so that a format or separator set by one row cannot leak into
        // the next.
        ValeursImport::Formes formes;
        formes.formatDate = QLatin1String(c.format);
        formes.separateur = QLatin1String(c.separateur);
        // A marker that no row expects. If Lire refused "-5" without clearing forme, the marker
        // would remain and the comparison with the empty value would fail; starting from an empty
        // string would hide that.
        QString forme = QStringLiteral("(unchanged)");
        // The verdict is the return value; the form to store comes back through the last argument.
        const Verdict v = ValeursImport::Lire(c.sorte, QString::fromUtf8(c.texte), formes, forme);
        // Identifies the row in a failure message. The brackets make leading and trailing blanks
        // visible, and the format and separator tell apart rows that share the same text.
        const std::string trace = std::string("[") + c.texte + "] kind " + std::to_string(int(c.sorte)) +
                                  " " + c.format + " " + c.separateur;
        // Compares the characters of the two names and not their addresses, as a plain comparison
        // of char pointers would.
        EXPECT_STREQ(NomVerdict(v), NomVerdict(c.verdict)) << trace;
        if (c.verdict != Verdict::Tel) {
            EXPECT_EQ(forme, QString::fromUtf8(c.forme)) << trace;
        }
    }
}

TEST(ValeursImport, SortesDesColonnes) {
    // Some kinds do not follow from the column's name. DateRetour is set apart from the other
    // dates because an unreadable one has its own outcome, a loan not returned. Sortie is apart
    // from FilmVu because it also accepts "sorti". DateHeureMAJ and PretEnCours count as free
    // text, so no value in them is refused.
    const std::pair<const char*, Sorte> cas[] = {
        {"Duree", Sorte::Minutes},          {"Annee", Sorte::Annee},       {"Note", Sorte::Note},
        {"NombreSupport", Sorte::Supports}, {"EntreeDate", Sorte::Date},   {"SortieDate", Sorte::Date},
        {"DateEmprunt", Sorte::Date},       {"DateRetour", Sorte::Retour}, {"EntreePrix", Sorte::Prix},
        {"SortiePrix", Sorte::Prix},        {"FilmVu", Sorte::OuiNon},     {"Sortie", Sorte::Sortie},
        {"PretEnCours", Sorte::Libre},      {"TitreVF", Sorte::Libre},     {"DateHeureMAJ", Sorte::Libre},
    };
    // Both kinds are compared as integers, which the test library can print; the column name is
    // added to say which pair failed.
    for (const auto& [colonne, sorte] : cas)
        EXPECT_EQ(int(ValeursImport::SorteColonne(QString::fromLatin1(colonne))), int(sorte)) << colonne;
}

// The line that names a value: where it stood, the value on one line and cut when long, what was
// wanted; in both languages.
TEST(ValeursImport, Remarques) {
    // Left at its defaults for the first two remarks: the date wording below, with both 31/12/2005
    // and 2005-12-31, depends on that.
    ValeursImport::Formes formes;
    // The place is built apart from the remark, as finished text. It can therefore be reused
    // further down with another kind, although it still says "Runtime".
    const QString lieu = ValeursImport::LieuCSV(4, 8, QStringLiteral("Runtime"));
    EXPECT_EQ(
        ValeursImport::Remarque(lieu, u"deux heures", Sorte::Minutes, formes),
        QStringLiteral("Line 4, column 8 (Runtime): \"deux heures\" is not a runtime in minutes (such as 97, "
                       "1:37 or 1h37); the field is imported as if it were empty."));
    // Year first is accepted with hyphens only, so a value with slashes is a fitting example of a
    // refused date. An XML place counts movies and names the element, where a CSV place gives line
    // and column.
    EXPECT_EQ(
        ValeursImport::Remarque(ValeursImport::LieuFilmXML(3, QStringLiteral("EntreeDate")), u"2005/05/12",
                                Sorte::Date, formes),
        QStringLiteral("Movie 3, element EntreeDate: \"2005/05/12\" is not a date written like 31/12/2005 "
                       "or 2005-12-31; the field is imported as if it were empty."));
    // From here on the profile's date format is the stored form itself, so the next remark must
    // offer a single example of a date and not two.
    formes.formatDate = QStringLiteral("AAAA-MM-JJ");
    formes.separateur = QStringLiteral(".");
    // The end of the sentence depends on the kind: an unreadable return date says that the loan
    // counts as not returned, where the other kinds here say the field is taken as empty.
    EXPECT_EQ(
        ValeursImport::Remarque(ValeursImport::LieuPretXML(2, QStringLiteral("DateRetour")), u"hier",
                                Sorte::Retour, formes),
        QStringLiteral("Loan 2, element DateRetour: \"hier\" is not a date written like 2005-12-31; the "
                       "loan is imported as not returned."));
    // The value holds "%2" on purpose: were the sentence filled in one placeholder after another,
    // that text could be mistaken for a placeholder and replaced. The line break has to come out
    // as a space, since a remark takes one line. The sample amount is 12.50 because the separator
    // was set to "." above.
    EXPECT_EQ(
        ValeursImport::Remarque(
            ValeursImport::LieuFichier(QStringLiteral("Film.nfo"), QStringLiteral("rating")), u"%2 a\nb",
            Sorte::Prix, formes),
        QStringLiteral("Film.nfo, element rating: \"%2 a b\" is not an amount such as 12.50; the field is "
                       "imported as if it were empty."));
    // Far longer than what a remark quotes, to force the cut.
    const QString longue = ValeursImport::Remarque(lieu, QString(500, u'x'), Sorte::Note, formes);
    // Bounds the whole sentence, place and explanation included, so the 500 characters cannot have
    // been copied in full.
    EXPECT_LT(longue.size(), 200);
    // Sixty characters are kept, then an ellipsis (U+2026) stands inside the closing quote to show
    // that the value goes on.
    EXPECT_TRUE(longue.contains(QString(60, u'x') + QChar(0x2026) + u'"'));
    // An emoji that the cut would split is left out whole.
    const QString emoji = ValeursImport::Remarque(lieu, QString(QString(59, u'x') + QString::fromUtf8("🎬🎬")),
                                                  Sorte::Note, formes);
    // Each emoji takes two UTF-16 units. After 59 letters the first one fills units 60 and 61, so
    // a cut at 60 would leave half a character; the cut has to fall back to 59.
    EXPECT_TRUE(emoji.contains(QString(59, u'x') + QChar(0x2026) + u'"')) << emoji.toStdString();

    // Forced last, because the remarks above are compared with their English wording.
    testsupport::ForcedLanguage fr(QStringLiteral("fr"));
    EXPECT_EQ(
        ValeursImport::Remarque(ValeursImport::LieuCSV(4, 9, QStringLiteral("Note")), u"onze", Sorte::Note,
                                formes),
        QStringLiteral("Ligne 4, colonne 9 (Note) : « onze » n'est pas une note de 0 à 10 ; le champ est "
                       "importé comme s'il était vide."));
}

// What the program's own CSV and XML exports write reads back with no value named and none changed: a
// new film's defaults, a film with every kind of value, under both decimal separators.
TEST(ValeursImport, LesExportsDuProgrammeSeRelisentSansRemarque) {
    // The first film is left as constructed and stands for a new film with its defaults; only the
    // second one is filled in.
    QList<mrtDBRecord> films(2);
    // The loan below points to this number through IDFilm, and the final check looks the loan up
    // by it.
    films[1].SetValue(QStringLiteral("ID"), qint64(2));
    // The values mix text, integers and decimals, as the writers have to turn each into text. In
    // Acteurs a carriage return separates two names, and the second name contains a comma of its
    // own; Realisateurs holds a single name with a comma. These show whether a reader splits names
    // in the wrong place.
    const std::pair<const char*, QVariant> valeurs[] = {{"TitreVF", QStringLiteral("Alien")},
                                                        {"Annee", QStringLiteral("1979")},
                                                        {"Duree", qint64(117)},
                                                        {"Note", qint64(8)},
                                                        {"NombreSupport", qint64(2)},
                                                        {"EntreeDate", "2020-05-04"},
                                                        {"EntreePrix", 12.5},
                                                        {"Sortie", "OUI"},
                                                        {"SortieDate", "2021-01-31"},
                                                        {"SortiePrix", 3.0},
                                                        {"FilmVu", "OUI"},
                                                        {"Acteurs", "Gene Kelly\rSammy Davis, Jr."},
                                                        {"Realisateurs", "Coen, Joel"}};
    for (const auto& [colonne, valeur] : valeurs)
        films[1].SetValue(QLatin1String(colonne), valeur);
    // A loan still running: its return date is 0000-00-00, which the table above lists as a date
    // kept as it is and so must raise no remark.
    mrtDBBorrower pret;
    pret.Emprunteur = QStringLiteral("Ann");
    pret.DateEmprunt = QStringLiteral("2024-01-01");
    pret.DateRetour = QStringLiteral("0000-00-00");
    pret.IDFilm = QStringLiteral("2");
    // Shared by all the rounds, which write to the same file names; the folder is deleted at the
    // end of the test.
    QTemporaryDir dossier;
    // The price 12.5 is what this loop is about: the export and the import are given the same
    // separator, and the value has to survive with either.
    for (const char* separateur : {",", "."}) {
        SCOPED_TRACE(separateur);
        OptionsCSV options;
        options.separateurDecimal = QLatin1String(separateur);
        // The films file starts with its heading line, which the import is told to skip further
        // down.
        QByteArray csv = LigneEnteteFilmsCSV(options), pretsCSV;
        QByteArray xml, pretsXML;
        // The buffers write straight into the two byte arrays, which are declared first so that
        // they outlive them.
        QBuffer f(&xml), p(&pretsXML);
        f.open(QIODevice::WriteOnly);
        p.open(QIODevice::WriteOnly);
        EcrivainXML ecrivain(&f), ecrivainPrets(&p);
        // Commencer opens the document under its root name before any record is written, and
        // Terminer closes it after the last one.
        ecrivain.Commencer(QStringLiteral("Marovinta_Films"));
        ecrivainPrets.Commencer(QStringLiteral("Marovinta_Emprunts"));
        // Both formats are produced from the same records in the same order, so a single set of
        // checks serves the two readings.
        for (const mrtDBRecord& film : films) {
            csv += LigneFilmCSV(film, options);
            ecrivain.EcrireFilm(film);
        }
        pretsCSV = LigneEnteteEmpruntsCSV(options) + LigneEmpruntCSV(1, pret, QString(), options);
        ecrivainPrets.EcrireEmprunt(1, pret, false, QString());
        // Both documents are finished before their bytes go to disk; without this the XML files
        // could be cut short.
        ecrivain.Terminer();
        ecrivainPrets.Terminer();

        ParametresImport parametres;
        // Must match the separator used for writing: with "." set here, a price written as "12,5"
        // would be unreadable and would raise a remark.
        parametres.separateurDecimal = QLatin1String(separateur);
        // Needed because the CSV files begin with column names, which would otherwise be taken for
        // data.
        parametres.Ignore1stLine = true;
        for (const bool enXML : {false, true}) {
            SCOPED_TRACE(enXML ? "XML" : "CSV");
            parametres.MoviePath =
                EcrireFichier(dossier.path(), enXML ? "films.xml" : "films.csv", enXML ? xml : csv);
            parametres.BorrowingPath =
                EcrireFichier(dossier.path(), enXML ? "prets.xml" : "prets.csv", enXML ? pretsXML : pretsCSV);
            // The data, the report and the parsers are new for each reading, so films or remarks
            // left by the CSV round cannot count in the XML round.
            DonneesImport d;
            RapportEnregistre rapport;
            CSVParser a, b;
            if (enXML)
                XMLImport(parametres, d, rapport);
            else
                CSVImport(parametres, d, rapport, a, b);
            // A value that could not be held would leave a line in the report. Comparing with an
            // empty list, and not just its size, prints the offending lines on failure.
            EXPECT_EQ(rapport.Textes(), QStringList());
            // Stops the test here if a film is lacking, since the next line reads index 1.
            ASSERT_EQ(d.FilmsImport.size(), 2);
            const FicheFilmImport& alien = d.FilmsImport[1];
            EXPECT_EQ(alien.Valeur("Duree"), QStringLiteral("117"));
            EXPECT_EQ(alien.Valeur("EntreeDate"), QStringLiteral("2020-05-04"));
            // Compared as a number, so that "12.5" and "12.50" would both pass; what matters is
            // the amount.
            EXPECT_DOUBLE_EQ(alien.Valeur("EntreePrix").toDouble(), 12.5);
            EXPECT_EQ(alien.Valeur("FilmVu"), QStringLiteral("OUI"));
            // A name that holds ", " stays one name.
            EXPECT_EQ(alien.Valeur("Acteurs"), QStringLiteral("Gene Kelly\rSammy Davis, Jr."));
            EXPECT_EQ(alien.Valeur("Realisateurs"), QStringLiteral("Coen, Joel"));
            // Loans are looked up by the film's number as text, the "2" given to IDFilm above. A
            // loan filed under another number would leave this count at 0.
            EXPECT_EQ(d.EmpruntsImport.value("2").size(), 1);
        }
    }
}
