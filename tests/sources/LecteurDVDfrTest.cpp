/*
 * Feeds DVDfr replies, from fixtures or built in place, to LecteurDVDfr and checks what comes out.
 * A search reply goes through liste() and gives rows of id and title; a detail reply goes through
 * detail(), which fills the caller's record and returns the cover address, the status and an
 * optional error. The two differ on failure: a list keeps the rows read before the fault, while a
 * detail leaves the record empty. Values are written as their elements are met, so many cases turn
 * on the order of elements in the reply. The last tests bound the size, depth and time of a read.
 */
#include "sources/LecteurDVDfr.h"

#include "SourcesTestSupport.h"

#include <QElapsedTimer>
#include <algorithm>
#include <ctime>

using namespace sourcestest;

namespace {

// Title of the errors checked here, both for unreadable replies and for errors the service
// reports. Only the detail text tells them apart: kIllisible for the former, the service's own
// codes and messages for the latter.
const QString kErreurDVDfr = QStringLiteral("Error searching DVDfr :");
const QString kIllisible = QStringLiteral("The file is empty or can not be read");

// Each call makes a new reader, so nothing can carry over from one case to the next.
ResultatListe liste(const QByteArray& octets) {
    LecteurDVDfr lecteur;
    return lecteur.LireListe(octets, ContexteLecture{});
}

// The record belongs to the caller, so a test can fill it beforehand and see what the read does
// with older values.
ResultatDetail detail(const QByteArray& octets, mrtDBRecord& record) {
    LecteurDVDfr lecteur;
    return lecteur.LireDetail(octets, ContexteLecture{}, record);
}

// A detail document made of the given sections.
QByteArray doc(const char* sections) {
    // The sections are inserted as raw markup and the header declares UTF-8, so they must be
    // well-formed XML in UTF-8 for a case to reach the rule it tests.
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><dvd>") + sections + "</dvd>";
}

} // namespace

TEST(LecteurDVDfrListeTest, BuildsEachRowFromItsFilm) {
    const ResultatListe r = liste(Fixture("dvdfr/recherche.xml"));
    ASSERT_FALSE(r.erreur.has_value());
    const QList<TitreTrouve> attendu{
        {"1001", U("Le Titre (Collector) (DVD) (2004, Anne Martin, Bruno Petit, Chloé Durand)")},
        {"1002", "Sans Noms (1999)"},
        {"1003", "Dernier (Denis Roux)"},
        // A film without an id writes into the row added last.
        {"1004", "Orphelin (2010)"},
    };
    // Stops the test on a wrong count, as the loop below indexes r.titres up to the expected size.
    ASSERT_EQ(r.titres.size(), attendu.size());
    for (qsizetype i = 0; i < attendu.size(); ++i) {
        EXPECT_EQ(r.titres[i].id, attendu[i].id) << i;
        EXPECT_EQ(r.titres[i].titre, attendu[i].titre) << i;
    }
    EXPECT_EQ(r.etat, QStringLiteral("4 title(s) found"));
}

// A reply without films is still a successful read: no error is set and the status gives a count
// of 0, where an unreadable reply ends with "End of analysis."
TEST(LecteurDVDfrListeTest, RepliesWithoutFilmsCountNone) {
    for (const char* f : {"dvdfr/recherche_vide.xml", "dvdfr/recherche_erreur.xml"}) {
        const ResultatListe r = liste(Fixture(f));
        EXPECT_FALSE(r.erreur.has_value()) << f;
        EXPECT_TRUE(r.titres.isEmpty()) << f;
        EXPECT_EQ(r.etat, QStringLiteral("0 title(s) found")) << f;
    }
}

// The title is followed by the edition and the medium, each in its own brackets, then by one
// bracket shared by the year and the stars: "T (E) (M) (Y, A, B, C)". Empty elements add nothing,
// and without a title the suffix keeps its leading space, as in " (1999)". A repeated edition
// replaces the one before, but an empty one does not clear it: A, B, then empty gives " (B)". The
// list ignores a vo title and children of stars that are not star.
TEST(LecteurDVDfrListeTest, SuffixesFollowWhatTheFilmHolds) {
    const struct {
        const char* film;
        const char* titre;
    } cas[] = {
        {"<id>1</id><titres><fr>T</fr></titres><edition>E</edition><media>M</media><annee>Y</annee>"
         "<stars><star>A</star><star>B</star><star>C</star></stars>",
         "T (E) (M) (Y, A, B, C)"},
        {"<id>1</id><titres><fr>T</fr></titres><edition>E</edition><media>M</media><annee>Y</annee>",
         "T (E) (M) (Y)"},
        {"<id>1</id><titres><fr>T</fr></titres><stars><star>A</star><star>B</star></stars>", "T (A, B)"},
        {"<id>1</id><titres><fr>T</fr></titres><edition/><media></media><annee/>", "T"},
        {"<id>1</id><annee>1999</annee>", " (1999)"},
        {"<id>1</id>", ""},
        {"<id>1</id><stars><acteur>X</acteur></stars><titres><vo>V</vo></titres>", ""},
        {"<id>1</id><edition>A</edition><edition>B</edition><edition/>", " (B)"},
    };
    for (const auto& c : cas) {
        // The names of the root and film elements do not matter to the list: r and f serve here,
        // dvds and dvd in the encoding test.
        const ResultatListe r = liste(QByteArray("<r><f>") + c.film + "</f></r>");
        ASSERT_EQ(r.titres.size(), 1) << c.film;
        EXPECT_EQ(r.titres[0].titre, QString::fromUtf8(c.titre)) << c.film;
    }
}

TEST(LecteurDVDfrListeTest, TitlesBeforeTheirIdGoToTheRowBefore) {
    // A row is created when its id is read. "Deux" comes before id 2, so it replaces "Un" in row
    // 1, and row 2 is then created and keeps an empty title.
    const ResultatListe r = liste("<r><f><id>1</id><titres><fr>Un</fr></titres></f><f><titres><fr>Deux</fr></"
                                  "titres><id>2</id></f></r>");
    ASSERT_EQ(r.titres.size(), 2);
    EXPECT_EQ(r.titres[0].titre, QStringLiteral("Deux"));
    EXPECT_EQ(r.titres[1].titre, QString());
    // Nowhere to write: no row yet.
    EXPECT_TRUE(liste("<r><f><titres><fr>Seul</fr></titres><annee>2000</annee></f></r>").titres.isEmpty());
}

// A reply that is no document adds no row; one that fails part way keeps the rows read before.
TEST(LecteurDVDfrListeTest, MalformedRepliesGiveTheErrorAndKeepTheRowsRead) {
    // Being well-formed is not enough: an HTML page parses but is refused. An empty fr or star
    // also fails the read, unlike an empty edition, media or annee, which is skipped. The failure
    // comes after the id has made its row, so the last case keeps both 1 and 2.
    const struct {
        QByteArray octets;
        QStringList ids; // the rows kept
    } cas[] = {
        {QByteArray(), {}},
        {"   ", {}},
        {"not xml at all", {}},
        {Fixture("dvdfr/recherche_tronquee.xml"), {}},
        {Fixture("dvdfr/recherche_id_vide.xml"), {"2001"}},
        {Fixture("dvdfr/detail_html.html"), {}},
        {"<html><body><h1>Maintenance</h1></body></html>", {}},
        {"<r><f><id>1</id><titres><fr/></titres></f></r>", {"1"}},
        {"<r><f><id>1</id></f><f><id>2</id><stars><star/></stars></f></r>", {"1", "2"}},
    };
    for (const auto& c : cas) {
        const ResultatListe r = liste(c.octets);
        ASSERT_TRUE(r.erreur.has_value()) << c.octets.constData();
        EXPECT_EQ(r.erreur->code, 0);
        EXPECT_EQ(r.erreur->titre, kErreurDVDfr);
        EXPECT_EQ(r.erreur->detail, kIllisible);
        QStringList ids;
        for (const TitreTrouve& t : r.titres)
            ids << t.id;
        EXPECT_EQ(ids, c.ids) << c.octets.constData();
        // The status does not count the rows kept, so a caller has to look at titres to know that
        // some were read.
        EXPECT_EQ(r.etat, QStringLiteral("End of analysis."));
    }
    // The row read before the failure keeps its title.
    const ResultatListe avant = liste(Fixture("dvdfr/recherche_id_vide.xml"));
    ASSERT_EQ(avant.titres.size(), 1);
    EXPECT_EQ(avant.titres.first().titre, QStringLiteral("Avant"));
}

TEST(LecteurDVDfrDetailTest, ReadsEveryFieldOfTheDisc) {
    mrtDBRecord record;
    // An old value in a field the reply does not fill must go: Commentaires is expected empty
    // below.
    record.SetValue(QStringLiteral("Commentaires"), QStringLiteral("from an earlier film"));
    const ResultatDetail r = detail(Fixture("dvdfr/detail.xml"), record);
    ASSERT_TRUE(r.lu);
    EXPECT_FALSE(r.erreur.has_value());
    // The edition is folded into TitreVF, so Edition itself stays empty and is named in
    // champsDecoches. People and bonuses are separated by a carriage return, audio tracks,
    // subtitles and languages by ", ", genres and countries by " / ". Langues holds a language
    // once whatever its case: "français" in the last audio track adds nothing after "Français".
    AttendreChamps(record, {
                               {"TitreVF", "Le Titre (Collector)"},
                               {"TitreVO", "The Title"},
                               {"Edition", ""},
                               {"Synopsis", "Première ligne seconde ligne avec été."},
                               {"Realisateurs", "Anne Martin\rPaul Leroy"},
                               {"Acteurs", "Bruno Petit\rChloé Durand\rDenis Roux"},
                               {"BAChemin", "https://trailers.example.test/u3"},
                               {"BAType", "URL"},
                               {"Bonus", "Making of\rScènes coupées\ravec commentaires\rEntretien écrit"},
                               {"SousTitres", "Français, Anglais"},
                               {"Audio", "DD 5.1 Français, DTS Anglais, DD 2.0 Anglais, DD 2.0 français"},
                               {"Langues", "Français, Anglais"},
                               {"Annee", "2004"},
                               {"Genre", "Drame / Policier"},
                               {"Pays", "France / Italie"},
                               {"Commentaires", ""},
                           });
    EXPECT_EQ(record.GetValue(QStringLiteral("Duree")).toLongLong(), 95);
    EXPECT_EQ(r.urlAffiche, QStringLiteral("https://covers.example.test/1001.jpg"));
    // A single cover is given in urlAffiche; the list of several covers stays empty.
    EXPECT_TRUE(r.urlsAffiches.isEmpty());
    EXPECT_EQ(r.champsDecoches, QStringList{QStringLiteral("Edition")});
    EXPECT_EQ(r.etat, QStringLiteral("End of analysis."));
}

// Order decides the titles. An fr title writes both TitreVF and TitreVO, so a vo read before it is
// overwritten, while a non-empty vo read after it stays. An edition is appended to the TitreVF of
// that moment: read before the title it is lost, and with no title at all it leaves "
// (Collector)". Element names are matched without regard to case.
TEST(LecteurDVDfrDetailTest, SectionsTable) {
    const struct {
        // For the stars, the "Original voices :" line is written only when the first non-empty
        // name is a voice. Voices after an actor simply join the list, an actor after voices stays
        // under that line, and a voice without a name does not bring it. The type is compared
        // without regard to case, and a second stars section continues the same list.
        const char* sections;
        // For the audio, a non-empty code adds an entry made of the code, a space and the last
        // language read. That language carries over to later tracks and even later audiotracks
        // sections, so Z becomes "Z Angl"; with none read yet the entry ends in a space, as in "DD
        // ". Two codes in one track give two entries.
        const char* champ;
        // Langues skips a language whose text is already contained in the field: after "Anglais",
        // "Angl" adds nothing. For the year, "0" and "inconnue" are dropped and do not clear a
        // year read before, while "1999-2000" is kept whole.
        const char* valeur;
    } cas[] = {
        {"", "TitreVF", ""},
        {"<titres><fr>Le Titre</fr></titres>", "TitreVO", "Le Titre"},
        {"<titres><vo>The Title</vo><fr>Le Titre</fr></titres>", "TitreVO", "Le Titre"},
        {"<titres><fr>Le Titre</fr><vo/></titres>", "TitreVO", "Le Titre"},
        {"<edition>Collector</edition><titres><fr>Le Titre</fr></titres>", "TitreVF", "Le Titre"},
        {"<edition>Collector</edition>", "TitreVF", " (Collector)"},
        {"<titres><fr>T</fr></titres><edition/>", "TitreVF", "T"},
        {"<TITRES><FR>Majuscules</FR></TITRES>", "TitreVF", "Majuscules"},
        {"<synopsis/>", "Synopsis", ""},
        {"<stars><star type=\"Acteur\">B</star><star type=\"Acteur\">C</star>"
         "<star type=\"Voix en VO\">D</star></stars>",
         "Acteurs", "B\rC\rD"},
        {"<stars><star type=\"Voix en VO\">D</star><star type=\"voix en vo\">E</star></stars>", "Acteurs",
         "Original voices :\rD\rE"},
        {"<stars><star type=\"Voix en VO\">D</star><star type=\"Acteur\">B</star></stars>", "Acteurs",
         "Original voices :\rD\rB"},
        {"<stars><star type=\"Voix en VO\"/><star type=\"Acteur\">B</star></stars>", "Acteurs", "B"},
        {"<stars><star type=\"Acteur\">A</star></stars><stars><star type=\"Acteur\">B</star></stars>",
         "Acteurs", "A\rB"},
        {"<bandesAnnonces><bandeAnnonce/><bandeAnnonce url=\"\"/></bandesAnnonces>", "BAType", ""},
        {"<listeBonus><bonus>a\nb</bonus></listeBonus>", "Bonus", "a\rb"},
        {"<categories><pays>France</pays><Categorie>Drame</Categorie></categories>", "Genre", "Drame"},
        {"<annee>0</annee>", "Annee", ""},
        {"<annee/>", "Annee", ""},
        {"<annee>inconnue</annee>", "Annee", ""},
        {"<annee>1999-2000</annee>", "Annee", "1999-2000"},
        {"<annee>2004</annee><annee>0</annee>", "Annee", "2004"},
        {"<audiotracks><track><code>DD</code></track></audiotracks>", "Audio", "DD "},
        {"<audiotracks><track><langue>A</langue><code>X</code></track><track><code>Y</code></track></"
         "audiotracks>",
         "Audio", "X A, Y A"},
        {"<audiotracks><track><langue>A</langue><langue>B</langue><code>X</code></track></audiotracks>",
         "Audio", "X B"},
        {"<audiotracks><track><langue>Anglais</langue><code>X</code></track></audiotracks>"
         "<audiotracks><track><langue>Angl</langue><code>Y</code></track><track><code>Z</code></track></"
         "audiotracks>",
         "Audio", "X Anglais, Y Angl, Z Angl"},
        {"<audiotracks><track><langue>Anglais</langue></track><track><langue>Angl</langue></track></"
         "audiotracks>",
         "Langues", "Anglais"},
        {"<audiotracks><track><langue>A</langue><code/><code>X</code></track></audiotracks>", "Audio", "X A"},
        {"<audiotracks><track><code>X</code><code>X</code></track></audiotracks>", "Audio", "X , X "},
        {"<inconnu><fr>x</fr></inconnu>", "TitreVF", ""},
    };
    for (const auto& c : cas) {
        // The record is new for each case, so an expected empty value cannot come from the case
        // before.
        mrtDBRecord record;
        const ResultatDetail r = detail(doc(c.sections), record);
        EXPECT_TRUE(r.lu) << c.sections;
        EXPECT_EQ(Champ(record, c.champ), U(c.valeur)) << c.sections;
    }
}

// The whole text must be a number the field can hold: "95 min", 1e300 and a run of 23 digits all
// read back as 0, just like an empty element. When the element is repeated, the last one counts.
TEST(LecteurDVDfrDetailTest, DurationTakesTheRecordsConversion) {
    const struct {
        const char* section;
        qint64 minutes;
    } cas[] = {{"<duree>95</duree>", 95},
               {"<duree/>", 0},
               {"<duree>95 min</duree>", 0},
               {"<duree>1e300</duree>", 0},
               {"<duree>99999999999999999999999</duree>", 0},
               {"<duree>90</duree><duree>100</duree>", 100}};
    for (const auto& c : cas) {
        mrtDBRecord record;
        detail(doc(c.section), record);
        EXPECT_EQ(record.GetValue(QStringLiteral("Duree")).toLongLong(), c.minutes) << c.section;
    }
}

// The last acceptable address wins. A refused one does not clear an address taken before: http
// followed by ftp keeps the http one, and the status then stays plain.
TEST(LecteurDVDfrDetailTest, CoverIsRequestedOnlyForAWebAddress) {
    const struct {
        const char* sections;
        const char* url;
    } cas[] = {
        {"<cover>http://a.test/1.jpg</cover>", "http://a.test/1.jpg"},
        {"<cover/>", ""},
        {"<cover>http://a.test/1.jpg</cover><cover>https://a.test/2.jpg</cover>", "https://a.test/2.jpg"},
        {"<cover>file:///etc/passwd</cover>", ""},
        {"<cover>javascript:alert(1)</cover>", ""},
        {"<cover>/relative/path.jpg</cover>", ""},
        {"<cover>http://a.test/1.jpg</cover><cover>ftp://a.test/2.jpg</cover>", "http://a.test/1.jpg"},
    };
    for (const auto& c : cas) {
        mrtDBRecord record;
        const ResultatDetail r = detail(doc(c.sections), record);
        EXPECT_EQ(r.urlAffiche, QLatin1String(c.url)) << c.sections;
        // A cover refused and none asked for: the status says why.
        const QString refusee = QString::fromUtf8(c.sections).section(u'>', 1).section(u'<', 0, 0);
        // refusee is the text between the first ">" and the next "<" of the case, for instance
        // "/relative/path.jpg". It is empty for an empty cover element, which therefore expects
        // the plain status: nothing was refused.
        EXPECT_EQ(r.etat,
                  !*c.url && !refusee.isEmpty()
                      ? QStringLiteral("End of analysis. Only http and https addresses can be requested: ") +
                            refusee
                      : QStringLiteral("End of analysis."))
            << c.sections;
    }
}

// An error sent by the service does not stop the read: lu stays true and TitreVF is filled. A
// caller must therefore look at erreur even when lu is true.
TEST(LecteurDVDfrDetailTest, ServiceErrorsAreShownAndTheValuesStillRead) {
    mrtDBRecord record;
    const ResultatDetail r = detail(Fixture("dvdfr/detail_erreur.xml"), record);
    EXPECT_TRUE(r.lu);
    ASSERT_TRUE(r.erreur.has_value());
    // The service's own codes, 1 and 7, appear only in the detail text, one "code : message" line
    // per error; the code of the error itself stays 0.
    EXPECT_EQ(r.erreur->code, 0);
    EXPECT_EQ(r.erreur->titre, kErreurDVDfr);
    EXPECT_EQ(r.erreur->detail, QStringLiteral("1 : Not found\n7 : Quota reached\n"));
    EXPECT_EQ(Champ(record, "TitreVF"), QStringLiteral("Partiel"));

    // A message without a code is no error to show.
    mrtDBRecord autre;
    const ResultatDetail sansCode = detail(doc("<error><message>Seul</message></error>"), autre);
    EXPECT_TRUE(sansCode.lu);
    EXPECT_FALSE(sansCode.erreur.has_value());
}

TEST(LecteurDVDfrDetailTest, MalformedDocumentsFailWithNothingHalfApplied) {
    // The cases cover an empty reply, text that is not XML, HTML pages, a detail reply cut after
    // 600 bytes and a fixture that is refused as well. The HTML page written here is well-formed
    // and has its root in capitals, so it is turned down for what it is, not for its syntax.
    const QByteArray cas[] = {
        QByteArray(),
        "plain text",
        Fixture("dvdfr/detail_html.html"),
        "<?xml version=\"1.0\"?><HTML><body><h1>Maintenance</h1></body></HTML>",
        Fixture("dvdfr/detail.xml").left(600),
        Fixture("dvdfr/detail_code_sans_message.xml"),
    };
    for (const QByteArray& octets : cas) {
        mrtDBRecord record;
        // The title set beforehand must not survive a failed read, or the film before would pass
        // for the one asked for. AttendreVide below checks this.
        record.SetValue(QStringLiteral("TitreVF"), QStringLiteral("from before"));
        const ResultatDetail r = detail(octets, record);
        EXPECT_FALSE(r.lu);
        ASSERT_TRUE(r.erreur.has_value());
        EXPECT_EQ(r.erreur->code, 0);
        EXPECT_EQ(r.erreur->titre, kErreurDVDfr);
        EXPECT_EQ(r.erreur->detail, kIllisible);
        EXPECT_TRUE(r.urlAffiche.isEmpty());
        EXPECT_EQ(r.etat, QStringLiteral("End of analysis."));
        AttendreVide(record);
    }
}

// Trailers follow the rule of the covers: only http and https addresses are kept, and a refused
// one leaves the address taken before it, as the smb case shows.
TEST(LecteurDVDfrDetailTest, TrailerIsKeptOnlyForAWebAddress) {
    const struct {
        const char* sections;
        const char* url;
    } cas[] = {
        {R"(<bandesAnnonces><bandeAnnonce url="https://a.test/ba.mp4"/></bandesAnnonces>)",
         "https://a.test/ba.mp4"},
        {R"(<bandesAnnonces><bandeAnnonce url="file:///etc/passwd"/></bandesAnnonces>)", ""},
        {"<bandesAnnonces><bandeAnnonce url=\"javascript:alert(1)\"/></bandesAnnonces>", ""},
        {R"(<bandesAnnonces><bandeAnnonce url="http://a.test/1"/><bandeAnnonce url="smb://h/x"/>)"
         R"(</bandesAnnonces>)",
         "http://a.test/1"},
    };
    for (const auto& c : cas) {
        mrtDBRecord record;
        ASSERT_TRUE(detail(doc(c.sections), record).lu) << c.sections;
        EXPECT_EQ(Champ(record, "BAChemin"), QLatin1String(c.url)) << c.sections;
        // BAType goes with BAChemin: it is "URL" when an address was kept and empty otherwise, so
        // a refused trailer leaves no type without an address.
        EXPECT_EQ(Champ(record, "BAType"), QLatin1String(*c.url ? "URL" : "")) << c.sections;
    }
}

// In the literal below, the "a" of "Réalisateur" is written \x61 because a hexadecimal escape
// takes in all the hex digits that follow: \xe9 and a plain "a" would be read as one escape.
TEST(LecteurDVDfrDetailTest, TheDeclaredEncodingIsHonoured) {
    // "Été" and "Réalisateur" in Latin-1.
    const QByteArray latin1 =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><dvd><titres><fr>\xc9t\xe9</fr>"
        "</titres><stars><star type=\"R\xe9\x61lisateur\">Andr\xe9</star></stars></dvd>";
    mrtDBRecord record;
    ASSERT_TRUE(detail(latin1, record).lu);
    // The director also proves that attributes are decoded: the star reaches Realisateurs only if
    // its type is read as "Réalisateur".
    AttendreChamps(record, {{"TitreVF", "Été"}, {"Realisateurs", "André"}});
    LecteurDVDfr lecteur;
    const ResultatListe r =
        lecteur.LireListe("<?xml version=\"1.0\" "
                          "encoding=\"ISO-8859-1\"?><dvds><dvd><id>1</id><titres><fr>No\xebl</fr></titres>"
                          "</dvd></dvds>",
                          ContexteLecture{});
    ASSERT_EQ(r.titres.size(), 1);
    EXPECT_EQ(r.titres.first().titre, U("Noël"));
}

// A reply that says UTF-8 but holds a Latin-1 byte here and there keeps its other values: each bad byte
// reads as a replacement character. Bytes in the encoding a reply names are read in it, as above.
TEST(LecteurDVDfrDetailTest, BadBytesInAUtf8ReplyLoseOnlyThemselves) {
    // XML without a declared encoding is read as UTF-8, so the three openings must give the same
    // result.
    for (const QByteArray declaration : {QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"),
                                         QByteArray("<?xml version=\"1.0\"?>"), QByteArray()}) {
        // \xc9 and \xe9 would each begin a longer UTF-8 sequence, but "t" and "<" cannot continue
        // one, so each becomes U+FFFD. The pair \xc3\xaa is valid and still reads as "ê" in the
        // same reply.
        const QByteArray octets = declaration + "<dvd><titres><fr>\xc9t\xe9</fr></titres>"
                                                "<synopsis>Un r\xc3\xaave</synopsis></dvd>";
        mrtDBRecord record;
        const ResultatDetail r = detail(octets, record);
        ASSERT_TRUE(r.lu) << declaration.toStdString();
        AttendreChamps(record, {{"TitreVF", "\uFFFDt\uFFFD"}, {"Synopsis", "Un rêve"}});
    }
    // Bytes that no declared encoding reads stay refused.
    mrtDBRecord record;
    // Here titres is also never closed, so replacing the bad bytes cannot make the document
    // well-formed.
    EXPECT_FALSE(
        detail("<?xml version=\"1.0\" encoding=\"UTF-8\"?><dvd><titres><fr>\xc9t\xe9</fr></dvd>", record).lu);
}

// A reply of the size a transfer may bring but made of millions of tiny elements would take gigabytes as a
// tree: it is refused as unreadable.
TEST(LecteurDVDfrDetailTest, AReplyOfMoreElementsThanAnyRealOneIsRefused) {
    // 1,200,000 elements of 4 bytes make only 4.8 MB, and they are all siblings: neither the byte
    // size nor the depth is extreme, only the number of elements.
    const QByteArray octets =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><dvds>" + QByteArray("<a/>").repeated(1200000) + "</dvds>";
    const ResultatListe r = liste(octets);
    EXPECT_TRUE(r.titres.isEmpty());
    ASSERT_TRUE(r.erreur.has_value());
    EXPECT_EQ(r.erreur->detail, kIllisible);
    mrtDBRecord record;
    EXPECT_FALSE(
        detail("<?xml version=\"1.0\"?><dvd>" + QByteArray("<a/>").repeated(1200000) + "</dvd>", record).lu);
}

TEST(LecteurDVDfrDetailTest, ADeeplyNestedReplyIsRefusedQuickly) {
    // Far deeper than any real reply: refused before a tree is built (a tree took tens of seconds).
    const int profondeur = 100000;
    // Opening and closing tags together take 7 bytes a level, about 700 kB for 100,000 levels, so
    // a limit on the size of a reply would not stop it.
    QByteArray profond = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><dvd>";
    profond += QByteArray("<a>").repeated(profondeur) + QByteArray("</a>").repeated(profondeur) + "</dvd>";
    QElapsedTimer chrono;
    chrono.start();
    mrtDBRecord record;
    const ResultatDetail r = detail(profond, record);
    const ResultatListe l = liste(profond);
    // The bound covers both reads, detail and list, in milliseconds.
    EXPECT_LT(chrono.elapsed(), 5000) << "a generous bound that only catches the old slowness";
    EXPECT_FALSE(r.lu);
    ASSERT_TRUE(r.erreur.has_value());
    EXPECT_EQ(r.erreur->detail, kIllisible);
    AttendreVide(record);
    EXPECT_TRUE(l.erreur.has_value());
    EXPECT_TRUE(l.titres.isEmpty());
    // Real replies nest a few levels: a section a few dozen deep still reads.
    mrtDBRecord peu;
    // The 40 levels sit inside the dvd root and have an unknown name: they are passed over without
    // making the read fail.
    EXPECT_TRUE(
        detail(doc(QByteArray(QByteArray("<x>").repeated(40) + QByteArray("</x>").repeated(40)).constData()),
               peu)
            .lu);
}

TEST(LecteurDVDfrDetailTest, ManyStarsReadInLinearTime) {
    // Each star once rebuilt the whole field: 200,000 took most of a minute. Ten times the stars must take
    // about ten times as long, not a hundred. Both reads are timed by this thread's processor time, which
    // a busy machine or a sanitizer slows alike, not by the clock on the wall.
    const auto tempsProcesseur = [] {
        // This clock counts only the time the calling thread spends on the processor. Seconds and
        // nanoseconds are both brought to milliseconds, the unit of the bounds below.
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
    };
    const auto lire = [&](int n, mrtDBRecord& record) {
        QByteArray stars = "<stars>";
        for (int i = 0; i < n; ++i)
            stars += "<star type=\"Acteur\">A" + QByteArray::number(i) + "</star>";
        stars += "</stars>";
        const QByteArray page = doc(stars.constData());
        // The clock starts once the page is built, so making the test data is not counted, only
        // the read.
        const double debut = tempsProcesseur();
        EXPECT_TRUE(detail(page, record).lu);
        return tempsProcesseur() - debut;
    };
    const int n = 200000;
    mrtDBRecord petit, record;
    const double dixieme = lire(n / 10, petit);
    const double tout = lire(n, record);
    // The limit of 40 lies between the factor 10 of a linear read and the 100 of a quadratic one.
    // With 80 ms for a tenth it allows 3,200 ms, where linear takes about 800 and quadratic about
    // 8,000. The floor of 50 ms keeps a very short first read from making the limit too tight: at
    // least 2,000 ms are allowed.
    EXPECT_LT(tout, 40 * std::max(dixieme, 50.0)) << dixieme << " ms for a tenth, " << tout << " ms for all";
    const QString acteurs = Champ(record, "Acteurs");
    EXPECT_TRUE(acteurs.startsWith(QStringLiteral("A0\rA1\r")));
    EXPECT_TRUE(acteurs.endsWith(QStringLiteral("\rA199999")));
    // 200,000 names need 199,999 separators. Along with the checks on both ends, this shows that
    // the speed was not gained by dropping names.
    EXPECT_EQ(acteurs.count(u'\r'), n - 1);
}
