/*
 * Tests a reader that works on bytes already in memory: a text index with one title per line, and
 * the text sheet of one film. The helpers follow the two steps of a lookup: chercher() filters the
 * index lines by keywords, titres() reduces the rows to their text, and fiche() turns a chosen row
 * into the key from which the cover address is built. Tables then drive the static conversions on
 * their own: title decoding, running time, cover address and title case. Each test makes its own
 * readers and records, so no reading depends on an earlier test.
 */
#include "sources/LecteurMovieCovers.h"

#include "SourcesTestSupport.h"

#include <QUrl>

using namespace sourcestest;

namespace {

// Has no trailing slash, because the expected cover addresses below are formed by appending
// "/getjpg.html/..." to it.
const QString kBase = QStringLiteral("https://mc.example.test");

// Sets the keywords and nothing else: reading the index needs neither the base address nor the
// detail key that fiche() supplies.
ResultatListe chercher(const QString& motsCles, const QByteArray& index) {
    ContexteLecture c;
    c.motsCles = motsCles;
    LecteurMovieCovers lecteur;
    return lecteur.LireListe(index, c);
}

QStringList titres(const ResultatListe& r) {
    QStringList l;
    for (const TitreTrouve& t : r.titres) {
        // An index row carries no identifier, so its text alone must be enough to find the sheet
        // and the cover later.
        EXPECT_TRUE(t.id.isEmpty());
        l.append(t.titre);
    }
    return l;
}

ResultatDetail fiche(const QByteArray& octets, mrtDBRecord& record, const QString& ligneChoisie) {
    LecteurMovieCovers lecteur;
    ContexteLecture c;
    c.baseMovieCovers = kBase;
    // The key is set before LireDetail because the cover name comes from the chosen row, not from
    // the sheet's bytes. The row "AMANTS DU PONT-NEUF (LES)" ends as
    // "LES%20AMANTS%20DU%20PONT-NEUF.jpg" in urlAffiche. The row is passed with an empty
    // identifier, as the index gives it.
    c.cleDetail = lecteur.CleDetail({QString(), ligneChoisie});
    return lecteur.LireDetail(octets, c, record);
}

} // namespace

TEST(LecteurMovieCoversTest, DecodeIDMC) {
    // A group in parentheses that closes the text may move to the front. "(LES)" is followed by a
    // space there, "(L')" is not, giving "L'AMOUR". The last group alone is looked at: "A (B) C
    // (LA)" keeps "(B)", and "TITRE (LES) (2001)" stays whole because "(2001)" does not move.
    // Unpaired parentheses leave the text as it is. The space is added even when one side is
    // empty, hence "LA " and " X".
    const struct {
        const char* cellule;
        const char* id;
    } cas[] = {
        {"AMANTS DU PONT-NEUF (LES)", "LES AMANTS DU PONT-NEUF"},
        {"AMOUR (L')", "L'AMOUR"},
        {"TITRE (1895)", "1895 TITRE"},
        {"ALIEN (1979)", "ALIEN (1979)"},
        {"TITRE (FRENCH)", "TITRE (FRENCH)"},
        {"TITRE", "TITRE"},
        {"A (B) C (LA)", "LA A (B) C"},
        {"TITRE (LES) (2001)", "TITRE (LES) (2001)"},
        {"(LA)", "LA "},
        {"TITRE)", "TITRE)"},
        {"", ""},
        {"TITRE (LA", "TITRE (LA"},
        {"X ()", " X"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(LecteurMovieCovers::DecodeIDMC(U(c.cellule)), U(c.id)) << c.cellule;
}

TEST(LecteurMovieCoversTest, IndexSearchMatchesEveryKeyword) {
    const QByteArray index = Fixture("moviecovers/movies.txt");
    // Words of one character do not count, which is why "a b c" lists the whole index and "tom  &"
    // searches for "tom" alone. Two characters do count: "le parrain" drops the plain "PARRAIN"
    // that "parrain" finds. Order, case and accents do not matter, and a keyword may match inside
    // a word, as "alien" does in "ALIENS". Rows keep the order of the index.
    const struct {
        const char* motsCles;
        QStringList trouves;
    } cas[] = {
        {"le parrain", {"PARRAIN (LE)", "PARRAIN II (LE) (1974)"}},
        {"parrain", {"PARRAIN (LE)", "PARRAIN", "PARRAIN II (LE) (1974)"}},
        {"2 fast", {"2 FAST 2 FURIOUS"}},
        {"Amélie", {"AMELIE POULAIN"}},
        {"alien", {"ALIENS"}},
        {"tom jerry", {"TOM & JERRY"}},
        {"tom  &", {"TOM & JERRY"}},
        {"furious 2", {"2 FAST 2 FURIOUS"}},
        {"absent", {}},
    };
    for (const auto& c : cas) {
        const ResultatListe r = chercher(U(c.motsCles), index);
        EXPECT_EQ(titres(r), c.trouves) << c.motsCles;
        EXPECT_FALSE(r.erreur.has_value());
        // The second number stays at 9 whatever the keywords keep: it counts the lines of the
        // index, not the matches.
        EXPECT_EQ(r.etat, QStringLiteral("%1 title(s) found - 9 line(s) read").arg(c.trouves.size()))
            << c.motsCles;
    }
    // Without a keyword that counts, every line is listed.
    for (const char* aucun : {"", "a b c", " "})
        EXPECT_EQ(chercher(U(aucun), index).titres.size(), 9) << aucun;
}

TEST(LecteurMovieCoversTest, IndexLinesAndCounts) {
    // A final line break does not open another line, but a blank line in the middle is counted and
    // listed, so "A\n\nB\n" gives 3. An empty index still counts as one empty line: it is listed
    // when there is no keyword and rejected by "xx".
    const struct {
        QByteArray index;
        const char* motsCles;
        qsizetype rangs;
        const char* etat;
    } cas[] = {
        {QByteArray(), "", 1, "1 title(s) found - 1 line(s) read"},
        {QByteArray(), "xx", 0, "0 title(s) found - 1 line(s) read"},
        {"A\r\nB\r\n", "", 2, "2 title(s) found - 2 line(s) read"},
        {"A\nB", "", 2, "2 title(s) found - 2 line(s) read"},
        {"A\n\nB\n", "", 3, "3 title(s) found - 3 line(s) read"},
    };
    for (const auto& c : cas) {
        const ResultatListe r = chercher(QLatin1String(c.motsCles), c.index);
        EXPECT_EQ(r.titres.size(), c.rangs) << c.index.constData();
        EXPECT_EQ(r.etat, QLatin1String(c.etat)) << c.index.constData();
    }
    // The counts above would also pass if a carriage return stayed at the end of each title, so
    // the texts are compared here.
    EXPECT_EQ(titres(chercher(QString(), "A\r\nB\r\n")), QStringList({"A", "B"}));
}

// A web page (the site's maintenance or consent page) is no index: no title, an error that says so.
TEST(LecteurMovieCoversTest, AnHtmlPageIsNoIndex) {
    // The first two pages hold a line containing ALIEN, so a reader that merely matched lines
    // would return a title. The page must be recognised after leading blanks, in either case, and
    // when the tag has attributes.
    for (const QByteArray& page : {QByteArray("<!DOCTYPE html>\n<html><body>ALIEN</body></html>\n"),
                                   QByteArray("\r\n  <HTML>\nALIEN\n"), QByteArray("<html lang=\"fr\">")}) {
        const ResultatListe r = chercher(QStringLiteral("alien"), page);
        EXPECT_TRUE(r.titres.isEmpty()) << page.constData();
        // Must stop the test here, since the next lines dereference the optional error.
        ASSERT_TRUE(r.erreur.has_value()) << page.constData();
        EXPECT_EQ(r.erreur->titre, u"Error searching MovieCovers");
        EXPECT_EQ(r.erreur->detail, u"The reply is a web page, not the list of titles.");
        EXPECT_EQ(r.etat, u"End of analysis.");
    }
}

TEST(LecteurMovieCoversTest, FilmSheetFillsTheFoundValues) {
    mrtDBRecord record;
    const ResultatDetail r =
        fiche(Fixture("moviecovers/fiche.txt"), record, QStringLiteral("AMANTS DU PONT-NEUF (LES)"));
    ASSERT_TRUE(r.lu);
    EXPECT_FALSE(r.erreur.has_value());
    // Several people in one field are separated by a carriage return, while the accented text
    // shows that the sheet's encoding is decoded.
    AttendreChamps(record, {
                               {"TitreVF", "Les Amants Du Pont-Neuf"},
                               {"Realisateurs", "Leos Carax\rJean-Yves Escoffier"},
                               {"Annee", "1991"},
                               {"Pays", "France"},
                               {"Genre", "Drame/Comédie"},
                               {"Acteurs", "Juliette Binoche\rDenis Lavant\rKlaus-Michael Grüber"},
                               {"Synopsis", "Deux vagabonds sur le Pont-Neuf à Paris."},
                               {"TitreVO", "The Lovers On The Bridge"},
                               {"Edition", ""},
                               {"Commentaires", ""},
                           });
    EXPECT_EQ(record.GetValue(QStringLiteral("Duree")).toLongLong(), 125);
    EXPECT_EQ(r.urlAffiche, kBase + QStringLiteral("/getjpg.html/LES%20AMANTS%20DU%20PONT-NEUF.jpg"));
    // The comparison covers the order of the names as well as their presence. Edition and
    // Commentaires, both empty in the record above, are among them.
    EXPECT_EQ(r.champsDecoches, QStringList({"Edition", "Bonus", "Commentaires", "Langues", "SousTitres",
                                             "Audio", "BAChemin"}));
    EXPECT_EQ(r.etat, QStringLiteral("End of analysis."));
}

TEST(LecteurMovieCoversTest, ShortAndEmptySheets) {
    mrtDBRecord courte;
    ASSERT_TRUE(fiche(Fixture("moviecovers/fiche_courte.txt"), courte, QStringLiteral("UN TITRE")).lu);
    EXPECT_EQ(Champ(courte, "TitreVO"), QString());
    EXPECT_EQ(Champ(courte, "Synopsis"), QStringLiteral("Court."));
    EXPECT_EQ(courte.GetValue(QStringLiteral("Duree")).toLongLong(), 95);

    mrtDBRecord vide;
    // An empty reply is a sheet without values, not an error: lu stays true, unlike the web pages
    // of the next test.
    const ResultatDetail r = fiche(QByteArray(), vide, QStringLiteral("AMOUR (L')"));
    ASSERT_TRUE(r.lu);
    AttendreVide(vide);
    // The cover address exists although the sheet is empty, because it depends on the row: "AMOUR
    // (L')" becomes "L'AMOUR", whose apostrophe is not escaped.
    EXPECT_EQ(r.urlAffiche, kBase + QStringLiteral("/getjpg.html/L'AMOUR.jpg"));
}

TEST(LecteurMovieCoversTest, AnHtmlPageIsNoSheet) {
    for (const QByteArray& page :
         {Fixture("moviecovers/fiche_html.txt"), QByteArray("<HTML>"), QByteArray("<Html>\r\nTitre\r\n"),
          QByteArray("<!DOCTYPE html>\n<html>\n<head><title>Maintenance</title></head>\n</html>\n"),
          QByteArray("<html lang=\"fr\">\n<body>Titre</body>\n</html>"), QByteArray(" <html>\nTitre\n"),
          QByteArray("\r\n\t\n<HTML>\nTitre\n")}) {
        mrtDBRecord record;
        // Gives the record an old value, so that a reader refusing the page without emptying the
        // record would fail the AttendreVide check below.
        record.SetValue(QStringLiteral("TitreVF"), QStringLiteral("before"));
        const ResultatDetail r = fiche(page, record, QStringLiteral("TITRE"));
        EXPECT_FALSE(r.lu);
        ASSERT_TRUE(r.erreur.has_value());
        EXPECT_EQ(r.erreur->detail, u"The reply is a web page, not the movie's sheet.");
        EXPECT_TRUE(r.urlAffiche.isEmpty());
        AttendreVide(record);
    }
}

TEST(LecteurMovieCoversTest, RunningTimes) {
    // Hours count 60 minutes: "1H35" is 60 + 35 = 95. A missing part is zero, so "H45" is 45, and
    // a number without H is taken as minutes. What follows a second H is ignored, which leaves
    // "1H30H15" at 90. Text without a number, and an hour count too large for an int, give 0.
    const struct {
        const char* ligne;
        int minutes;
    } cas[] = {{"1H35", 95}, {"2H", 120},     {"H45", 45},     {"95", 95},          {"1h30", 90},
               {"", 0},      {"inconnue", 0}, {"1H30H15", 90}, {"99999999999H", 0}, {" 1H 5", 65}};
    for (const auto& c : cas)
        EXPECT_EQ(LecteurMovieCovers::Duree(QLatin1String(c.ligne)), c.minutes) << c.ligne;
}

TEST(LecteurMovieCoversTest, CoverAddressStaysOnTheSitePath) {
    // The identifier must remain one path segment, so "/", "?" and "#" are escaped:
    // "A/../../B?x#y" cannot climb out of the cover path or start a query. "%" itself becomes
    // "%25", while "&", the apostrophe and parentheses stay as they are. A slash ending the base
    // is not doubled. An empty base, a base that is not a web address or an empty identifier gives
    // an empty address.
    const struct {
        const char* base;
        const char* id;
        const char* adresse;
    } cas[] = {
        {"https://mc.example.test", "TOM & JERRY", "https://mc.example.test/getjpg.html/TOM%20&%20JERRY.jpg"},
        {"https://mc.example.test/", "A/../../B?x#y",
         "https://mc.example.test/getjpg.html/A%2F..%2F..%2FB%3Fx%23y.jpg"},
        {"https://mc.example.test", "50%", "https://mc.example.test/getjpg.html/50%25.jpg"},
        {"https://mc.example.test", "ONE \"TWO\"", "https://mc.example.test/getjpg.html/ONE%20%22TWO%22.jpg"},
        {"https://mc.example.test", "<A>|B^{C}`",
         "https://mc.example.test/getjpg.html/%3CA%3E%7CB%5E%7BC%7D%60.jpg"},
        {"https://mc.example.test", "L'ETE (1)", "https://mc.example.test/getjpg.html/L'ETE%20(1).jpg"},
        {"", "TITRE", ""},
        {"file:///srv", "TITRE", ""},
        {"https://mc.example.test", "", ""},
    };
    for (const auto& c : cas) {
        const QString adresse =
            LecteurMovieCovers::AdresseCouverture(QLatin1String(c.base), QLatin1String(c.id));
        EXPECT_EQ(adresse, QLatin1String(c.adresse)) << c.id;
        // The rows that expect no address have nothing to parse, and an empty QUrl would fail the
        // validity check.
        if (adresse.isEmpty())
            continue;
        // The address is one a request can be built from as it stands, and still names one file
        // under the site's cover path.
        const QUrl url(adresse, QUrl::StrictMode);
        EXPECT_TRUE(url.isValid()) << c.id << " " << url.errorString().toStdString();
        EXPECT_EQ(url.host(), u"mc.example.test") << c.id;
        EXPECT_TRUE(url.path(QUrl::FullyEncoded).startsWith(u"/getjpg.html/")) << c.id;
        // The two slashes are those around "getjpg.html". Counting in the encoded form keeps an
        // escaped "%2F" from being taken for a separator, while a raw slash from the identifier
        // would make the count 3.
        EXPECT_EQ(url.path(QUrl::FullyEncoded).count(u'/'), 2) << c.id;
        EXPECT_TRUE(url.query().isEmpty() && url.fragment().isEmpty()) << c.id;
    }
}

TEST(LecteurMovieCoversTest, TitleCase) {
    // A hyphen and a carriage return start a new word, an apostrophe does not: "l'AMOUR" becomes
    // "L'amour". A letter after a digit is lowered too, as in "2nd".
    const struct {
        const char* texte;
        const char* attendu;
    } cas[] = {{"LE PARRAIN", "Le Parrain"}, {"l'AMOUR", "L'amour"}, {"JEAN-LUC\rANNE", "Jean-Luc\rAnne"},
               {"2ND TIME", "2nd Time"},     {"ÉTÉ", "Été"},         {"", ""}};
    for (const auto& c : cas)
        EXPECT_EQ(LecteurMovieCovers::CasseTitre(U(c.texte)), U(c.attendu)) << c.texte;
}
