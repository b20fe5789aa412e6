#include "import/CSVParser.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// The events of a parse, written as the cases read: L1{a/b} a line, H1{...} headers, E1,2:message.
// An empty field is written ∅.
struct Journal {
    QStringList evenements;

    void brancher(CSVParser& p, bool avecEntetes = false) {
        p.newLine = [this](CSVParser&, qint64 l, const QList<QByteArray>& champs) {
            ajouter(u'L', l, champs);
        };
        if (avecEntetes)
            p.headers = [this](CSVParser&, qint64 l, const QList<QByteArray>& champs) {
                ajouter(u'H', l, champs);
            };
        p.csvError = [this](CSVParser&, qint64 l, qint64 c, const QString& m) {
            evenements << QStringLiteral("E%1,%2:%3").arg(l).arg(c).arg(m);
        };
    }
    void ajouter(QChar sorte, qint64 ligne, const QList<QByteArray>& champs) {
        QStringList t;
        for (const QByteArray& c : champs)
            t << (c.isEmpty() ? QStringLiteral("∅") : QString::fromLatin1(c));
        evenements << sorte + QString::number(ligne) + u'{' + t.join(u'/') + u'}';
    }
};

QStringList Analyser(const QByteArray& octets, const std::function<void(CSVParser&)>& regler = {},
                     bool avecEntetes = false) {
    CSVParser p;
    Journal j;
    j.brancher(p, avecEntetes);
    if (regler)
        regler(p);
    QByteArray donnees = octets;
    QBuffer tampon(&donnees);
    tampon.open(QIODevice::ReadOnly);
    p.parse(tampon);
    return j.evenements;
}

struct Cas {
    const char* nom;
    QByteArray octets; // Q is written " in the cases
    QStringList attendus;
};

} // namespace

// The parser's edge cases, bytes in, events out (comma separator, double-quote enclosure).
TEST(CSVParser, TableDesCas) {
    const QString parasite = QStringLiteral("An error occured reading field %1 of line %2");
    const QString nonFerme = QStringLiteral(
        "Unterminated quote on line %1 field %2\rThe lines from %1 to the end of the file were not read.");
    const QList<Cas> cas{
        {"fichier vide", "", {}},
        {"deux lignes", "a,b\nc\n", {"L1{a/b}", "L2{c}"}},
        {"sans fin de ligne", "a,b\nc", {"L1{a/b}", "L2{c}"}},
        {"champ vide final", "a,b,\n", {"L1{a/b/∅}"}},
        {"champ vide final au bout", "a,b,", {"L1{a/b/∅}"}},
        {"trois vides", ",,\n", {"L1{∅/∅/∅}"}},
        {"ligne vide au milieu", "a\n\nb\n", {"L1{a}", "L2{∅}", "L3{b}"}},
        {"un seul LF", "\n", {"L1{∅}"}},
        {"CR", "a\rb", {"L1{a}", "L2{b}"}},
        {"LF", "a\nb", {"L1{a}", "L2{b}"}},
        {"CR LF", "a\r\nb", {"L1{a}", "L2{b}"}},
        {"LF CR", "a\n\rb", {"L1{a}", "L2{∅}", "L3{b}"}},
        {"CR CR", "a\r\rb", {"L1{a}", "L2{∅}", "L3{b}"}},
        {"CR final", "a\r", {"L1{a}"}},
        {"séparateur entouré", "\"a,b\",c\n", {"L1{a,b/c}"}},
        {"saut de ligne entouré", "\"a\r\nb\"\nc\n", {"L1{a\r\nb}", "L2{c}"}},
        {"guillemet doublé", "\"x\"\"y\"", {"L1{x\"y}"}},
        {"champ entouré vide", "\"\"", {"L1{∅}"}},
        // After a closing enclosure, other bytes go on unenclosed to the separator or line end; an
        // enclosure among them is a stray one.
        {"fermeture suivie d'un octet", "\"Crocodile\" Dundee\nHeat\n", {"L1{Crocodile Dundee}", "L2{Heat}"}},
        {"fermeture suivie d'octets puis séparateur",
         "1,\"Weird\" Al,1999\n2,\"Heat\",1995\n",
         {"L1{1/Weird Al/1999}", "L2{2/Heat/1995}"}},
        {"fermeture suivie d'octets au bout", "\"a\"b", {"L1{ab}"}},
        {"fermeture suivie d'octets puis CR", "\"a\"b\rc", {"L1{ab}", "L2{c}"}},
        {"fermeture suivie d'un guillemet parasite",
         "\"ab\"cd\",e\n",
         {"E1,1:" + parasite.arg(1).arg(1), "L1{e}"}},
        {"guillemet non fermé", "\"ab", {"E1,1:" + nonFerme.arg(1).arg(1)}},
        {"guillemet non fermé champ 2", "a,\"", {"E1,2:" + nonFerme.arg(1).arg(2)}},
        {"guillemet non fermé sur plusieurs lignes",
         "a\n\"b\nc,d\ne\n",
         {"L1{a}", "E2,1:" + nonFerme.arg(2).arg(1)}},
        {"guillemet non fermé au-delà de 4 Mo",
         '"' + QByteArray(CSVParser::kTailleMaxLigne + 1, 'x') + "\nfin\n",
         {"E1,1:Line 1 is longer than 4 MB.", "E1,1:" + nonFerme.arg(1).arg(1)}},
        {"blanc avant guillemet", " \"a\",b\n", {"E1,1:" + parasite.arg(1).arg(1), "L1{b}"}},
        {"guillemet parasite", "a,b\"c,d\n", {"E1,2:" + parasite.arg(2).arg(1), "L1{a/d}"}},
        {"parasite puis séparateur", "a,b\",d\n", {"E1,2:" + parasite.arg(2).arg(1), "L1{a/d}"}},
        {"parasite en fin de ligne", "a,b\"c\nd\n", {"E1,2:" + parasite.arg(2).arg(1), "L1{a}", "L2{d}"}},
        {"parasite CR LF", "a,b\"c\r\nd\n", {"E1,2:" + parasite.arg(2).arg(1), "L1{a}", "L2{d}"}},
        {"parasite seul champ", "b\"c\nd\n", {"E1,1:" + parasite.arg(1).arg(1), "L2{d}"}},
        {"parasite au bout", "ab\"", {"L1{ab}"}},
        {"parasite puis fin", "a,b\"cd", {"E1,2:" + parasite.arg(2).arg(1), "L1{a}"}},
        {"NUL et BOM",
         QByteArray("\xEF\xBB\xBF"
                    "a\0b, c \n",
                    11),
         {QString::fromLatin1(QByteArray("L1{\xEF\xBB\xBF"
                                         "a\0b/ c }",
                                         14))}},
        {"lignes inégales", "a\nb,c,d\n", {"L1{a}", "L2{b/c/d}"}},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(Analyser(c.octets), c.attendus) << c.nom;
}

TEST(CSVParser, SeparateurEtEchappement) {
    const auto pointVirgule = [](CSVParser& p) { p.fieldseparator = ";"; };
    EXPECT_EQ(Analyser("a;b,c\n", pointVirgule), QStringList{"L1{a/b,c}"});
    EXPECT_EQ(Analyser("a;b:c\n", [](CSVParser& p) { p.fieldseparator = ";:"; }), QStringList{"L1{a/b:c}"});
    const auto barre = [](CSVParser& p) { p.FieldsEscapedBy = "\\"; };
    EXPECT_EQ(Analyser("a\\b\n", barre), QStringList{"L1{ab}"});
    EXPECT_EQ(Analyser("a\\\\b\n", barre), QStringList{"L1{a\\b}"});
    EXPECT_EQ(Analyser("a\\,b\n", barre), QStringList{"L1{a/b}"});
}

TEST(CSVParser, EntetesEtArret) {
    EXPECT_EQ(Analyser(
                  "a\nb\n", [](CSVParser& p) { p.treatFirstLineAsHeaders = true; }, true),
              (QStringList{"H1{a}", "L2{b}"}));
    // Without a headers handler, line 1 reaches nobody; an empty first line is line 1.
    EXPECT_EQ(Analyser("a\nb\n", [](CSVParser& p) { p.treatFirstLineAsHeaders = true; }),
              QStringList{"L2{b}"});
    EXPECT_EQ(Analyser("\nb\n"), (QStringList{"L1{∅}", "L2{b}"}));

    CSVParser p;
    QStringList lignes;
    p.newLine = [&](CSVParser& parser, qint64 l, const QList<QByteArray>&) {
        lignes << QString::number(l);
        parser.bStop = true;
    };
    QByteArray donnees("a\nb\nc\n");
    QBuffer tampon(&donnees);
    tampon.open(QIODevice::ReadOnly);
    EXPECT_EQ(p.parse(tampon), CSVParser::Fin::Arretee);
    EXPECT_EQ(lignes, QStringList{"1"});
    // The next parse reads again from its start.
    p.newLine = [&](CSVParser&, qint64 l, const QList<QByteArray>&) { lignes << QString::number(l); };
    tampon.seek(0);
    EXPECT_EQ(p.parse(tampon), CSVParser::Fin::Complete);
    EXPECT_EQ(lignes, (QStringList{"1", "1", "2", "3"}));
}

TEST(CSVParser, FichierIntrouvableUnSeulEvenement) {
    QTemporaryDir dossier;
    CSVParser p;
    Journal j;
    j.brancher(p);
    EXPECT_EQ(p.parse(dossier.filePath("absent.csv")), CSVParser::Fin::Ouverture);
    ASSERT_EQ(j.evenements.size(), 1);
    EXPECT_EQ(j.evenements[0],
              "E0,0:Error opening the file.\rThe file absent.csv may be locked by another application.\rThe "
              "file '" +
                  dossier.filePath("absent.csv") +
                  "' could not be opened: " + QString::fromLocal8Bit(std::strerror(ENOENT)));
    // A folder is no file either.
    j.evenements.clear();
    EXPECT_EQ(p.parse(dossier.path()), CSVParser::Fin::Ouverture);
    ASSERT_EQ(j.evenements.size(), 1);
    EXPECT_TRUE(j.evenements[0].endsWith("\r'" + dossier.path() + "' is a folder, not a file."))
        << j.evenements[0].toStdString();
    // A device would never end; a named pipe no program writes to reads at once as empty.
    j.evenements.clear();
    EXPECT_EQ(p.parse(QStringLiteral("/dev/zero")), CSVParser::Fin::Ouverture);
    ASSERT_EQ(j.evenements.size(), 1);
    EXPECT_TRUE(j.evenements[0].endsWith("\rThe file '/dev/zero' could not be opened: it is not a regular "
                                         "file (a pipe, a device or a link to one)"))
        << j.evenements[0].toStdString();
    j.evenements.clear();
    const QString tube = dossier.filePath("tube.csv");
    ASSERT_EQ(mkfifo(QFile::encodeName(tube).constData(), 0600), 0);
    EXPECT_EQ(p.parse(tube), CSVParser::Fin::Complete);
    EXPECT_TRUE(j.evenements.isEmpty()) << j.evenements.join(u'|').toStdString();
}

// A large file goes through blocks: a CR LF split by a block end is still one line end.
TEST(CSVParser, LigneACheval) {
    QByteArray octets(65535, 'x');
    octets += "\r\ny\n";
    const QStringList e = Analyser(octets);
    ASSERT_EQ(e.size(), 2);
    EXPECT_EQ(e[1], QStringLiteral("L2{y}"));
}

// A field cut by a block end, plain or enclosed, its doubled enclosure on either side of the cut, is
// read whole; and a line's fields never keep bytes of the longer fields of the line before.
TEST(CSVParser, ChampACheval) {
    const QList<std::pair<const char*, QByteArray>> champs{
        {"plain", "abcdefgh"}, {"enclosed", "\"ab,cd\nef\""}, {"doubled", "\"abc\"\"def\""}};
    for (const auto& [nom, champ] : champs) {
        for (int coupe = 1; coupe < champ.size(); ++coupe) {
            SCOPED_TRACE(
                QStringLiteral("%1, cut after %2 bytes").arg(QLatin1String(nom)).arg(coupe).toStdString());
            // Line 1 fills the first block up to the cut inside line 2's second field.
            QByteArray octets = "long1,long2,long3\n";
            const qsizetype remplissage = CSVParser::kBlocLecture - octets.size() - 3 - coupe;
            octets += QByteArray(remplissage - 1, 'p') + "\n";
            octets += "a1," + champ + ",z\n";
            octets += "b,c\n";
            ASSERT_EQ(octets.indexOf(champ) + coupe, CSVParser::kBlocLecture);
            const QStringList e = Analyser(octets);
            ASSERT_EQ(e.size(), 4);
            const QString attendu =
                QString::fromLatin1(champ.startsWith('"') ? champ.sliced(1).chopped(1) : champ)
                    .replace(QStringLiteral("\"\""), QStringLiteral("\""));
            EXPECT_EQ(e[2], QStringLiteral("L3{a1/%1/z}").arg(attendu));
            EXPECT_EQ(e[3], QStringLiteral("L4{b/c}"));
        }
    }
}

// A stop asked in the middle of one endless line is seen within a block, whatever the line holds:
// the parse ends there, the line is not delivered and nothing after it is read.
TEST(CSVParser, ArretDansUneLigneSansFin) {
    constexpr qint64 kLigne = 8 << 20;
    const QList<std::pair<const char*, QByteArray>> cas{
        {"separators", QByteArray(kLigne, ',')},
        {"plain bytes", QByteArray(kLigne, 'x')},
        {"a quoted field", '"' + QByteArray(kLigne, 'x')},
        {"a broken field", "a\"" + QByteArray(kLigne, 'x')},
        {"quotes", QByteArray(kLigne, '"')},
    };
    for (const auto& [nom, ligne] : cas) {
        SCOPED_TRACE(nom);
        QByteArray octets = "a,b\n" + ligne + "\nc,d\n";
        QBuffer source(&octets);
        source.open(QIODevice::ReadOnly);
        CSVParser p;
        Journal j;
        j.brancher(p);
        int demandes = 0;
        p.arretDemande = [&](CSVParser&) { return ++demandes == 2; };
        EXPECT_EQ(p.parse(source), CSVParser::Fin::Arretee);
        EXPECT_EQ(demandes, 2);
        // The bytes taken from the input: three blocks, the third dropped on the stop.
        EXPECT_EQ(source.pos(), 3 * CSVParser::kBlocLecture);
        EXPECT_EQ(j.evenements.filter(QRegularExpression(QStringLiteral("^L"))), QStringList{"L1{a/b}"});
    }
}

// A line past a cap is left out with an error that says which cap it passed: the number of its fields
// (however short the line) or its size as read. A line at both caps is delivered.
TEST(CSVParser, UneLigneHorsLimitesDitCeQuElleDepasse) {
    constexpr qint64 kChamps = CSVParser::kChampsMaxLigne;
    constexpr qint64 kOctets = CSVParser::kTailleMaxLigne;
    const QByteArray champ(40, 'x');
    struct Cas {
        const char* nom;
        QByteArray ligne;
        QString erreur; // none: the line is delivered
        qint64 champs;  // of the delivered line
    };
    const QList<Cas> cas{
        {"a million fields in 2 MB", QByteArray("x,").repeated(1000000),
         QStringLiteral("E1,%1:Line 1 has more than %2 fields.").arg(kChamps + 1).arg(kChamps), 0},
        {"one field a byte past 4 MB", QByteArray(kOctets + 1, 'x'),
         QStringLiteral("E1,1:Line 1 is longer than 4 MB."), 0},
        {"one field of 4 MB", QByteArray(kOctets, 'x'), QString(), 1},
        {"as many fields as allowed, 4 MB in all",
         QByteArray(champ + ',').repeated(kChamps - 1) + champ + QByteArray(kOctets - 41 * kChamps + 1, 'y'),
         QString(), kChamps},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QByteArray octets = c.ligne + "\nfin\n";
        QBuffer source(&octets);
        source.open(QIODevice::ReadOnly);
        CSVParser p;
        QStringList evenements;
        p.newLine = [&](CSVParser&, qint64 l, const QList<QByteArray>& champs) {
            evenements << QStringLiteral("L%1:%2").arg(l).arg(champs.size());
        };
        p.csvError = [&](CSVParser&, qint64 l, qint64 n, const QString& m) {
            evenements << QStringLiteral("E%1,%2:%3").arg(l).arg(n).arg(m);
        };
        EXPECT_EQ(p.parse(source), CSVParser::Fin::Complete);
        const QString premier = c.erreur.isEmpty() ? QStringLiteral("L1:%1").arg(c.champs) : c.erreur;
        EXPECT_EQ(evenements.join(u'|').toStdString(),
                  QString(premier + QStringLiteral("|L2:1")).toStdString());
    }
}
