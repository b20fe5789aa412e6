/*
 * Checks the reading half of mrtXML: OpenXML loads a file, then getters take a path, often with a
 * bloc or element number, and return the value or the caller's default. The expected answers for
 * the two data files are tables of queries run by one loop, so the same table can be replayed on
 * another layout of a file. Other tests write small files of their own to pin down number parsing,
 * empty elements and refused files. Taken together they separate three outcomes: a value, the
 * default when a path finds nothing usable, and mrtXMLException for misuse. An object must have
 * been through OpenXML before any query.
 */
#include "support/TestSupport.h"

#include "core/mrtXML.h"

#include <QFile>
#include <QFileDevice>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kDonnees = QStringLiteral(MRT_TEST_DATA "/core/");
// The default passed to most string getters. A result equal to it means that the getter fell back,
// so it has to differ from the texts expected from the files.
const QString d = QStringLiteral("d");

using Requete = std::function<QVariant(const mrtXML&)>;
// One query with its expected answer. QVariant lets strings, Booleans, integers and colours share
// a table, and `quoi` names the row in a failure.
struct Cas {
    const char* quoi;
    Requete requete;
    QVariant attendu;
};

// Uses EXPECT, so a wrong row is reported under its label and the rows after it still run.
void verifier(const mrtXML& xml, const std::vector<Cas>& cases) {
    for (const Cas& c : cases) {
        SCOPED_TRACE(c.quoi);
        EXPECT_EQ(c.requete(xml), c.attendu);
    }
}

QString S(const char* s) {
    return QString::fromUtf8(s);
}

// Queries on a preferences-like file: paths, blocs, defaults and value kinds.
std::vector<Cas> casProfils() {
    // Paths are looked for below the root, so one that begins with the root's own name finds
    // nothing. An absent element, an empty one and one that holds elements all give the default.
    // Text that is not a number is different: the port of bloc 1 reads as 0, not as the default
    // 20.
    return {
        {"version", [](auto& x) { return x.GetNodeStringValue(S("version"), d); }, S("3.11")},
        {"path from the root's name", [](auto& x) { return x.GetNodeStringValue(S("marovinta/version"), d); },
         d},
        {"two-step path", [](auto& x) { return x.GetNodeStringValue(S("scripts_internet/DVDfr"), d); },
         S("OUI")},
        {"first in document order", [](auto& x) { return x.GetNodeStringValue(S("nom"), d); }, S("Salon")},
        {"element holding elements", [](auto& x) { return x.GetNodeStringValue(S("profil"), d); }, d},
        {"empty element", [](auto& x) { return x.GetNodeStringValue(S("monnaie"), d); }, d},
        {"missing", [](auto& x) { return x.GetNodeStringValue(S("absent"), d); }, d},
        {"OUI", [](auto& x) { return x.GetNodeBooleanValue(S("scripts_internet/DVDfr"), false); }, true},
        {"non", [](auto& x) { return x.GetNodeBooleanValue(S("scripts_internet/IMDb"), true); }, false},
        {"missing Boolean", [](auto& x) { return x.GetNodeBooleanValue(S("absent"), true); }, true},
        {"integer", [](auto& x) { return x.GetNodeIntegerValue(S("database/port"), 20); }, qint64(3306)},
        {"missing integer", [](auto& x) { return x.GetNodeIntegerValue(S("absent"), 20); }, qint64(20)},
        {"colour", [](auto& x) { return x.GetNodeColorValue(S("couleur_fond"), Qt::blue); },
         QColor(255, 128, 0)},
        {"missing colour", [](auto& x) { return x.GetNodeColorValue(S("absent"), Qt::blue); },
         QColor(Qt::blue)},
        {"count of blocs", [](auto& x) { return x.CountSubnode(S("profil"), S("*")); }, qint64(2)},
        {"count under the root", [](auto& x) { return x.CountSubnode(S("profil"), S("marovinta")); },
         qint64(2)},
        {"count under a path", [](auto& x) { return x.CountSubnode(S("type"), S("profil/database")); },
         qint64(2)},
        {"count of nothing", [](auto& x) { return x.CountSubnode(S("absent"), S("*")); }, qint64(0)},
        {"second bloc", [](auto& x) { return x.GetSubnodeStringValue(1, S("profil"), S("nom"), d); },
         S("Bureau & cave")},
        {"sub-path in bloc",
         [](auto& x) { return x.GetSubnodeStringValue(0, S("profil"), S("preferences_generales/uuid"), d); },
         S("0F3C2B8E-1111-4A2B-9C3D-000000000001")},
        {"missing in bloc", [](auto& x) { return x.GetSubnodeStringValue(0, S("profil"), S("absent"), d); },
         d},
        {"only in the other bloc",
         [](auto& x) {
             return x.GetSubnodeStringValue(1, S("profil"), S("preferences_generales/monnaie"), d);
         },
         d},
        {"Boolean in bloc 0",
         [](auto& x) {
             // Blocs are numbered from 0. In this row and the next Boolean one the default is the
             // opposite of the expected value, so a lookup that found nothing would be noticed.
             return x.GetSubnodeBooleanValue(0, S("profil"), S("preferences_generales/afficher_affiches"),
                                             false);
         },
         true},
        {"Boolean in bloc 1",
         [](auto& x) {
             return x.GetSubnodeBooleanValue(1, S("profil"), S("preferences_generales/afficher_affiches"),
                                             true);
         },
         false},
        {"integer in bloc",
         [](auto& x) { return x.GetSubnodeIntegerValue(0, S("profil"), S("database/port"), 1); },
         qint64(3306)},
        {"not a number",
         [](auto& x) { return x.GetSubnodeIntegerValue(1, S("profil"), S("database/port"), 20); }, qint64(0)},
        {"one-field colour",
         [](auto& x) {
             // The text has a single field: it is taken as red, and the missing green and blue
             // count as 0.
             return x.GetSubnodeColorValue(1, S("profil"), S("preferences_generales/couleur_fond"), Qt::blue);
         },
         QColor(255, 0, 0)},
        {"count in bloc", [](auto& x) { return x.CountSubnodeBloc(S("profil"), S("database/*"), 1); },
         qint64(2)},
    };
}

// Queries on a media-centre information file: indexed elements, repeated groups, attributes.
std::vector<Cas> casFilm() {
    // Two ways of numbering meet here. GetNodeStringValueIndexed counts from 1 and gives the
    // default outside the range, as positions 0 and 4 show for three elements. The bloc getters
    // count blocs and elements from 0. The counts also depend on the parent: 3 "thumb" under
    // "movie" and 2 under "fanart" make the 5 found under "*".
    return {
        {"accented text", [](auto& x) { return x.GetNodeStringValue(S("title"), d); }, S("L'Été meurtrier")},
        {"text and CDATA", [](auto& x) { return x.GetNodeStringValue(S("notes"), d); },
         S("Tourné à <Carpentras> & ailleurs")},
        {"count under root", [](auto& x) { return x.CountSubnode(S("thumb"), S("movie")); }, qint64(3)},
        {"count by path", [](auto& x) { return x.CountSubnode(S("fanart/thumb"), S("*")); }, qint64(2)},
        {"count everywhere", [](auto& x) { return x.CountSubnode(S("thumb"), S("*")); }, qint64(5)},
        {"position 1", [](auto& x) { return x.GetNodeStringValueIndexed(S("thumb"), 1, d, S("movie")); },
         S("http://example.invalid/poster1.jpg")},
        {"position 2", [](auto& x) { return x.GetNodeStringValueIndexed(S("thumb"), 2, d, S("movie")); },
         S("http://example.invalid/banner1.jpg")},
        {"empty position", [](auto& x) { return x.GetNodeStringValueIndexed(S("thumb"), 3, d, S("movie")); },
         d},
        {"position 0", [](auto& x) { return x.GetNodeStringValueIndexed(S("thumb"), 0, d, S("movie")); }, d},
        {"past the last", [](auto& x) { return x.GetNodeStringValueIndexed(S("thumb"), 4, d, S("movie")); },
         d},
        {"element 0 of bloc",
         [](auto& x) { return x.GetSubnodeBlocStringValue(0, S("fanart"), S("thumb"), d); },
         S("http://example.invalid/fanart1.jpg")},
        {"element 1 of bloc",
         [](auto& x) { return x.GetSubnodeBlocStringValue(1, S("fanart"), S("thumb"), d); },
         S("http://example.invalid/fanart2.jpg")},
        {"integer element",
         [](auto& x) { return x.GetSubnodeBlocIntegerValue(1, S("streamdetails"), S("audio/channels"), 0); },
         qint64(6)},
        {"element of a chosen bloc",
         [](auto& x) { return x.GetSubnodeIndexedBlocStringValue(0, S("actor"), S("name"), 1, d); },
         S("Alain Souchon")},
        {"repeated element of a bloc",
         [](auto& x) {
             // The first number picks the element inside the bloc and the last one picks the bloc:
             // 1 and 0 mean the second audio/language of the first "streamdetails". In the "actor"
             // rows it is the other way round, 0 and 1, for the first match in the second actor.
             return x.GetSubnodeIndexedBlocStringValue(1, S("streamdetails"), S("audio/language"), 0, d);
         },
         S("eng")},
        {"empty element of a chosen bloc",
         [](auto& x) { return x.GetSubnodeIndexedBlocStringValue(0, S("actor"), S("role"), 1, d); }, d},
        {"attribute",
         [](auto& x) {
             return x.GetSubnodeIndexedBlocStringAttribute(0, S("fanart"), S("thumb"), 0, S("preview"), d);
         },
         S("p1.jpg")},
        {"absent attribute",
         [](auto& x) {
             // The element exists but lacks the attribute, which gives the default and not an
             // exception.
             return x.GetSubnodeIndexedBlocStringAttribute(1, S("fanart"), S("thumb"), 0, S("preview"), d);
         },
         d},
        {"attribute of nothing",
         [](auto& x) {
             // When no element matches at all, this getter gives the default whatever the number,
             // here 5. GetSubnodeBlocStringValue throws in the same situation, and so does this
             // getter when elements match but the number is past the last one.
             return x.GetSubnodeIndexedBlocStringAttribute(5, S("fanart"), S("absent"), 0, S("preview"), d);
         },
         d},
        {"//movie/ position", [](auto& x) { return x.GetSubnodeStringValueIndexed(S("thumb"), 2); },
         S("http://example.invalid/banner1.jpg")},
        {"//movie/ empty", [](auto& x) { return x.GetSubnodeStringValueIndexed(S("thumb"), 3); }, QString()},
    };
}

TEST(mrtXMLLecture, PreferencesLikeFile) {
    mrtXML xml;
    ASSERT_TRUE(xml.OpenXML(kDonnees + S("profils.xml")));
    verifier(xml, casProfils());
}

TEST(mrtXMLLecture, LayoutWhitespaceDoesNotMatter) {
    QFile source(kDonnees + S("profils.xml"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QString texte = QString::fromUtf8(source.readAll());
    // Removes blanks that stand alone between two tags, so "</a>\n  <b>" becomes "</a><b>". Blanks
    // next to other text are not touched. The same table must then hold, which shows that layout
    // text does not disturb positions or counts.
    texte.replace(QRegularExpression(S(">\\s+<")), S("><"));
    QTemporaryDir dossier;
    QFile compact(dossier.filePath(S("compact.xml")));
    ASSERT_TRUE(compact.open(QIODevice::WriteOnly));
    compact.write(texte.toUtf8());
    // Closing flushes the buffered bytes; OpenXML reads the file by its name and could otherwise
    // find it incomplete.
    compact.close();

    mrtXML xml;
    ASSERT_TRUE(xml.OpenXML(compact.fileName()));
    verifier(xml, casProfils());
}

TEST(mrtXMLLecture, MediaCentreFile) {
    mrtXML xml;
    ASSERT_TRUE(xml.OpenXML(kDonnees + S("film-infos.xml")));
    verifier(xml, casFilm());
}

TEST(mrtXMLLecture, MisuseThrows) {
    // These are errors of the caller, kept apart from data that is merely absent. The file has two
    // "profil" blocs, so 0 and 1 are valid while 2 and -1 throw, whereas a path missing inside a
    // valid bloc gives the default. The root cannot be used as a bloc, and a path with an unclosed
    // bracket throws instead of matching nothing.
    const std::vector<std::pair<const char*, Requete>> cases = {
        {"bloc past the last", [](auto& x) { return x.GetSubnodeStringValue(2, S("profil"), S("nom"), d); }},
        {"negative bloc", [](auto& x) { return x.GetSubnodeIntegerValue(-1, S("profil"), S("nom"), 0); }},
        {"bloc of nothing", [](auto& x) { return x.GetSubnodeBooleanValue(0, S("absent"), S("nom"), true); }},
        {"root as bloc", [](auto& x) { return x.GetSubnodeStringValue(0, S("marovinta"), S("version"), d); }},
        {"element past the last",
         [](auto& x) { return x.GetSubnodeBlocStringValue(1, S("profil"), S("nom"), d); }},
        {"element of nothing",
         [](auto& x) { return x.GetSubnodeBlocStringValue(0, S("profil"), S("absent"), d); }},
        {"attribute past the last",
         [](auto& x) {
             return x.GetSubnodeIndexedBlocStringAttribute(1, S("profil"), S("nom"), 0, S("a"), d);
         }},
        {"count in a missing bloc", [](auto& x) { return x.CountSubnodeBloc(S("profil"), S("nom"), 2); }},
        {"//movie/ with no match", [](auto& x) { return x.GetSubnodeStringValueIndexed(S("thumb"), 1); }},
        {"//movies/movie/ with no match",
         [](auto& x) { return x.GetSubnodeStringValueIndexed1(S("nom"), 1); }},
        {"unreadable path", [](auto& x) { return x.GetNodeStringValue(S("version["), d); }},
    };
    mrtXML xml;
    // One document serves all the rows: the queries take it as const, and an exception must leave
    // it fit for the next one.
    ASSERT_TRUE(xml.OpenXML(kDonnees + S("profils.xml")));
    for (const auto& [quoi, requete] : cases) {
        SCOPED_TRACE(quoi);
        EXPECT_THROW(requete(xml), mrtXMLException);
    }
}

// Before any OpenXML even a getter with a default throws, so forgetting to open a file is not
// mistaken for an absent element.
TEST(mrtXMLLecture, QueriesBeforeOpeningThrow) {
    mrtXML xml;
    EXPECT_THROW(xml.GetNodeStringValue(S("version"), d), mrtXMLException);
    EXPECT_THROW(xml.GetNodeBooleanValue(S("version"), true), mrtXMLException);
    EXPECT_THROW(xml.GetNodeStringValueIndexed(S("thumb"), 1, d, S("movie")), mrtXMLException);
    EXPECT_THROW(xml.CountSubnode(S("profil"), S("*")), mrtXMLException);
    EXPECT_THROW(xml.GetSubnodeStringValue(0, S("profil"), S("nom"), d), mrtXMLException);
    // A built document is not the one queried.
    xml.CreateXML(S("marovinta"));
    xml.AddNodeStringValue(S("version"), S("1"));
    EXPECT_THROW(xml.GetNodeStringValue(S("version"), d), mrtXMLException);
}

TEST(mrtXMLLecture, NumbersAndColoursAreReadFromTheStartOfTheText) {
    struct Case {
        const char* texte;
        qint64 entier;
        QColor couleur;
    };
    // Reading skips leading blanks, takes a sign and digits, and stops at the first other
    // character: "12.9" gives 12 and "abc" gives 0. Twenty nines exceed a qint64 and give its
    // maximum. Colour fields are read the same way and then limited to 0..255, so "300,-4,12.7"
    // gives 255, 0, 12. An empty field counts as 0 and a fourth field is ignored.
    const Case cases[] = {
        {"12abc", 12, QColor(12, 0, 0)},
        {"abc", 0, QColor(0, 0, 0)},
        {"-5", -5, QColor(0, 0, 0)},
        {"+3", 3, QColor(3, 0, 0)},
        {"  7", 7, QColor(7, 0, 0)},
        {"12.9", 12, QColor(12, 0, 0)},
        {"99999999999999999999", std::numeric_limits<qint64>::max(), QColor(255, 0, 0)},
        {"255,128,0", 255, QColor(255, 128, 0)},
        {"0,128,255,7", 0, QColor(0, 128, 255)},
        {"300,-4,12.7", 300, QColor(255, 0, 12)},
        {",,9", 0, QColor(0, 0, 9)},
    };
    QTemporaryDir dossier;
    mrtXML ecriture;
    ecriture.CreateXML(S("r"));
    // Every element has the same name, so a row is found again by its rank: the order of writing
    // must stay that of the table.
    for (const Case& c : cases)
        ecriture.AddNodeStringValue(S("v"), S(c.texte));
    ASSERT_TRUE(ecriture.WriteXML(dossier.filePath(S("n.xml"))));

    mrtXML xml;
    ASSERT_TRUE(xml.OpenXML(dossier.filePath(S("n.xml"))));
    int position = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texte);
        // Positions in brackets start at 1, as in XPath, so the first row is read with "v[1]".
        const QString chemin = S("v[%1]").arg(position++);
        // No row expects 20 or blue, so this also shows that text without a usable number is read
        // as 0 and does not bring back the default.
        EXPECT_EQ(xml.GetNodeIntegerValue(chemin, 20), c.entier);
        EXPECT_EQ(xml.GetNodeColorValue(chemin, Qt::blue), c.couleur);
        EXPECT_EQ(xml.GetNodeColorValue(chemin, Qt::blue).alpha(), 255);
    }
}

TEST(mrtXMLLecture, UnreadableFilesAreLoggedOnce) {
    QTemporaryDir dossier;
    // Nested far deeper than any file of the program: refused at once, not read for minutes.
    const int niveaux = 100000;
    QFile profond(dossier.filePath(S("profond.xml")));
    ASSERT_TRUE(profond.open(QIODevice::WriteOnly));
    // The readable "version" comes before the deep nesting, so a reader that kept what it had
    // parsed before refusing would still answer "3.11" below. The tags are balanced: depth is the
    // sole reason for the refusal.
    ASSERT_TRUE(profond.write("<marovinta><version>3.11</version>" + QByteArray("<a>").repeated(niveaux) +
                              QByteArray("</a>").repeated(niveaux) + "</marovinta>") > 0);
    profond.close();
    struct Case {
        QString chemin;
        QString nom;
    };
    // Each row pairs the path to open with the name expected in the log, which is the last part of
    // the path and not the whole of it. The third row opens a directory.
    const Case cases[] = {
        {kDonnees + S("absent.xml"), S("absent.xml")},
        {kDonnees + S("tronque.xml"), S("tronque.xml")},
        {dossier.path(), QFileInfo(dossier.path()).fileName()},
        {profond.fileName(), S("profond.xml")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chemin.toStdString());
        mrtXML xml;
        // A good document is loaded first, so that the checks at the end of the loop can tell
        // whether a failed opening really discards it.
        ASSERT_TRUE(xml.OpenXML(kDonnees + S("profils.xml")));
        // Created after the successful opening, so the lines counted below come from the failing
        // one.
        testsupport::LogCapture log;
        EXPECT_FALSE(xml.OpenXML(c.chemin));
        ASSERT_EQ(log.lines().size(), 1);
        // The pattern is anchored and so must match the whole line: the message, the file name,
        // then a number in brackets. The name is escaped because its dots and the characters of a
        // temporary directory's name could have a meaning in a regular expression.
        EXPECT_TRUE(QRegularExpression(QRegularExpression::anchoredPattern(S("Erreur à l'ouverture de ") +
                                                                           QRegularExpression::escape(c.nom) +
                                                                           S("\\(\\d+\\)")))
                        .match(log.lines().first())
                        .hasMatch())
            << log.lines().first().toStdString();
        // Nothing of the earlier document nor of the broken one is left to read.
        EXPECT_EQ(xml.GetNodeStringValue(S("version"), d), d);
        // After a failed opening a count is 0 and a getter gives its default, where an object that
        // was never opened throws. Code that ignores the result of OpenXML therefore reads
        // defaults.
        EXPECT_EQ(xml.CountSubnode(S("profil"), S("*")), 0);
    }
    testsupport::LogCapture log;
    mrtXML xml;
    // Repeated on an object that had no document before, and with the exact code: a missing file
    // is reported with Qt's OpenError.
    EXPECT_FALSE(xml.OpenXML(kDonnees + S("absent.xml")));
    EXPECT_EQ(log.lines(),
              QStringList(S("Erreur à l'ouverture de absent.xml(%1)").arg(QFileDevice::OpenError)));
}

TEST(mrtXMLLecture, NoFileShowsTheAlert) {
    QStringList alertes;
    testsupport::LogCapture log;
    // The function given to the constructor receives the alert. An empty path is told through it
    // and leaves no line in the log, unlike a file that cannot be read.
    mrtXML xml([&](const QString& message) { alertes << message; });
    EXPECT_FALSE(xml.OpenXML(QString()));
    EXPECT_EQ(alertes, QStringList(S("Fichier XML non spécifié")));
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST(mrtXMLLecture, ReopeningReplacesTheDocument) {
    mrtXML xml;
    ASSERT_TRUE(xml.OpenXML(kDonnees + S("profils.xml")));
    // Asks for a bloc before reopening, so that blocs remembered from the first file would show up
    // in the last check of this test.
    EXPECT_EQ(xml.GetSubnodeStringValue(1, S("profil"), S("nom"), d), S("Bureau & cave"));
    ASSERT_TRUE(xml.OpenXML(kDonnees + S("film-infos.xml")));
    EXPECT_EQ(xml.GetNodeStringValue(S("version"), d), d);
    EXPECT_EQ(xml.CountSubnode(S("thumb"), S("movie")), 3);
    // The blocs found in the first document are not those of the second.
    EXPECT_THROW(xml.GetSubnodeStringValue(0, S("profil"), S("nom"), d), mrtXMLException);
}

TEST(mrtXMLLecture, SeveralPathsReadInOneWalkGiveWhatTheSingleGettersGive) {
    mrtXML xml;
    ASSERT_TRUE(xml.OpenXML(kDonnees + S("profils.xml")));
    const QStringList chemins{S("version"),
                              S("scripts_internet/DVDfr"),
                              S("scripts_internet/IMDb"),
                              S("database/port"),
                              S("couleur_fond"),
                              S("nom"),
                              S("monnaie"),
                              S("absent"),
                              S("marovinta/version")};
    // The answers are found by the rank of the path in the list, not by its name. The single
    // getters serve as the reference, so the list mixes found, empty and absent paths with one
    // that begins with the root's name.
    const mrtXMLLot lot = xml.GetNodeValues(chemins);
    for (qsizetype k = 0; k < chemins.size(); ++k) {
        SCOPED_TRACE(chemins[k].toStdString());
        EXPECT_EQ(lot.StringValue(k, d), xml.GetNodeStringValue(chemins[k], d));
        EXPECT_EQ(lot.BooleanValue(k, true), xml.GetNodeBooleanValue(chemins[k], true));
        EXPECT_EQ(lot.IntegerValue(k, 20), xml.GetNodeIntegerValue(chemins[k], 20));
        EXPECT_EQ(lot.ColorValue(k, Qt::blue), xml.GetNodeColorValue(chemins[k], Qt::blue));
    }
    // Valid ranks run from 0 to size - 1; the size itself gives the default and does not throw.
    EXPECT_EQ(lot.StringValue(chemins.size(), d), d); // past the last path: the default

    const QStringList sousChemins{S("nom"),
                                  S("database/type"),
                                  S("database/port"),
                                  S("couleur_fond"),
                                  S("preferences_generales/afficher_affiches"),
                                  S("absent"),
                                  S("database")};
    // Both blocs are compared because they differ: the port of bloc 0 is 3306, while that of bloc
    // 1 is not a number and must read as 0 here too.
    for (qint64 bloc : {0, 1}) {
        SCOPED_TRACE(bloc);
        const mrtXMLLot b = xml.GetSubnodeValues(bloc, S("profil"), sousChemins);
        for (qsizetype k = 0; k < sousChemins.size(); ++k) {
            SCOPED_TRACE(sousChemins[k].toStdString());
            EXPECT_EQ(b.StringValue(k, d), xml.GetSubnodeStringValue(bloc, S("profil"), sousChemins[k], d));
            EXPECT_EQ(b.BooleanValue(k, true),
                      xml.GetSubnodeBooleanValue(bloc, S("profil"), sousChemins[k], true));
            EXPECT_EQ(b.IntegerValue(k, 20),
                      xml.GetSubnodeIntegerValue(bloc, S("profil"), sousChemins[k], 20));
        }
    }
    // Reading in one walk is as strict as the single getters: a bloc past the last and a path that
    // cannot be parsed both throw.
    EXPECT_THROW(xml.GetSubnodeValues(2, S("profil"), sousChemins), mrtXMLException);
    EXPECT_THROW(xml.GetNodeValues({S("version[")}), mrtXMLException);
}

// StringValueOuVide tells an element found empty (read as empty) from a path that matches nothing (the
// default); StringValue gives the default for both.
TEST(mrtXMLLecture, AnEmptyElementReadsAsEmptyWhereAskedFor) {
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath(S("vides.xml"));
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // "vide" and "plein" stand both under the root and inside "bloc", with "x" and "z" as the
    // texts of "plein", so the two queries below show which one was reached.
    f.write("<racine><vide></vide><court/><blanc>   </blanc><plein>x</plein><fils><b>y</b></fils>"
            "<bloc><vide></vide><plein>z</plein></bloc></racine>");
    f.close();
    mrtXML xml;
    ASSERT_TRUE(xml.OpenXML(fichier));
    const struct {
        const char* chemin;
        // Text made of blanks alone counts as empty, so "blanc" gives "". "fils" was found too but
        // holds an element and no text of its own: it gives the default, like the absent path.
        QString ouVide;
    } cas[] = {{"vide", ""}, {"court", ""}, {"blanc", ""}, {"plein", "x"}, {"absent", d}, {"fils", d}};
    QStringList chemins;
    for (const auto& c : cas)
        chemins << S(c.chemin);
    const mrtXMLLot lot = xml.GetNodeValues(chemins);
    for (qsizetype k = 0; k < chemins.size(); ++k) {
        SCOPED_TRACE(cas[k].chemin);
        EXPECT_EQ(lot.StringValueOuVide(k, d), cas[k].ouVide);
        // StringValue must still agree with the single getter, which gives the default for the
        // empty elements as well.
        EXPECT_EQ(lot.StringValue(k, d), xml.GetNodeStringValue(chemins[k], d));
    }
    const mrtXMLLot bloc = xml.GetSubnodeValues(0, S("bloc"), {S("vide"), S("plein"), S("absent")});
    // The empty "vide" of the bloc gives an empty string, although the default passed is not
    // empty.
    EXPECT_EQ(bloc.StringValueOuVide(0, d), QString());
    EXPECT_EQ(bloc.StringValueOuVide(1, d), S("z"));
    EXPECT_EQ(bloc.StringValueOuVide(2, d), d);
    // A lot built without any query holds no path, so rank 0 is already past its end and gives the
    // default.
    EXPECT_EQ(mrtXMLLot().StringValueOuVide(0, d), d);
}

} // namespace
