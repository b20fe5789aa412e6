// The byte scanner of the XML import against Qt's stream reader: every file, sound or not, must read
// to the same films, loans, counters, messages and progress through both.
#include "ImportFixtures.h"
#include "support/RapportEnregistre.h"

#include "db/mrtDBBorrower.h"
#include "db/mrtDBRecord.h"
#include "export/EcrivainXML.h"
#include "import/BalayeurXML.h"
#include "import/LectureXML.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace {

// Everything a reading left, one line an item, to compare two readings.
QStringList Releve(const DonneesImport& d, const RapportEnregistre& rapport, const QStringList& autresNoms) {
    // Each line carries a label and its position, so the first unequal line of two records tells
    // which film, loan or message differs. The opening line holds the error and the totals, which
    // makes a reading that stopped early show at once.
    QStringList l;
    l << QStringLiteral("erreur %1 films %2 affiches %3 prets %4 lus %5")
             .arg(d.PreProcessError)
             .arg(d.MovieCount)
             .arg(d.PosterCount)
             .arg(d.BorrowingCount)
             .arg(d.FilmsImport.size());
    // Writes the fields of one film or loan. The number of fields comes first because the loops
    // after it print only columns and the names in autresNoms: a field kept under some other name
    // would still change this count.
    const auto champs = [&](const QString& tete, const auto& valeurs, int nombre) {
        l << tete + QStringLiteral(" champs %1").arg(valeurs.size());
        // Slots are walked in column order and only those present are written, so an absent field
        // and a field holding an empty text give different records.
        for (int slot = 0; slot < nombre; ++slot)
            if (valeurs.A(slot))
                l << tete + QStringLiteral(" %1 = [%2]").arg(slot).arg(valeurs.Valeur(slot));
        for (const QString& nom : autresNoms)
            if (valeurs.contains(nom))
                l << tete + QStringLiteral(" %1 = [%2]").arg(nom, valeurs.value(nom));
    };
    for (qsizetype i = 0; i < d.FilmsImport.size(); ++i) {
        const FicheFilmImport& f = d.FilmsImport[i];
        champs(QStringLiteral("film %1").arg(i), f.valeurs, ChampsFilm::kNombre);
        l << QStringLiteral("film %1 affiche %2 coche %3").arg(i).arg(int(f.affiche)).arg(f.Importer.Lire());
    }
    // The loans are grouped by key; sorting the keys makes the order of the lines independent of
    // the order in which the container gives them.
    QStringList cles = d.EmpruntsImport.keys();
    cles.sort();
    for (const QString& cle : cles) {
        const QList<FicheEmpruntImport>& prets = d.EmpruntsImport[cle];
        for (qsizetype i = 0; i < prets.size(); ++i)
            champs(QStringLiteral("pret %1/%2").arg(cle).arg(i), prets[i].valeurs, ChampsEmprunt::kNombre);
    }
    // Messages and progress are written in the order they were reported, so the same messages in
    // another order count as a difference.
    for (const MessageProcess& m : rapport.Messages())
        l << QStringLiteral("message %1 %2").arg(m.Icon).arg(m.Message);
    for (const ProgressionProcess& p : rapport.Progressions())
        l << QStringLiteral("progression %1/%2 %3").arg(p.valeur).arg(p.maximum).arg(p.texte);
    l << QStringLiteral("regards %1").arg(rapport.Regards());
    return l;
}

// The element names of the files that are no column's, whose fields are kept aside.
QStringList AutresNoms(const QList<QByteArray>& fichiers) {
    // The set drops repeated names, and the sort at the end gives both readings the same list in
    // the same order.
    QSet<QString> noms;
    // Takes what follows "<" up to a blank or one of the excluded marks. As "/", "!" and "?" are
    // excluded, closing tags, comments and instructions give nothing: "<a:film x='1'>" gives
    // "a:film", "</film>" gives no match. It works on raw text, so faulty files can be searched
    // too; a name found inside a comment only costs a useless lookup.
    static const QRegularExpression balise(QStringLiteral("<([^\\s<>/!?=\"']+)"));
    for (const QByteArray& octets : fichiers)
        for (const QRegularExpressionMatch& m : balise.globalMatch(QString::fromUtf8(octets)))
            if (ChampsFilm::Table().Slot(m.captured(1)) < 0 && ChampsEmprunt::Table().Slot(m.captured(1)) < 0)
                noms.insert(m.captured(1));
    QStringList l = noms.values();
    l.sort();
    return l;
}

// What the scanner reports of a file, event by event.
class Journal : public BalayeurXML::Visiteur {
public:
    // The positions are part of the journal, so an offset counted from the start of a piece
    // instead of the start of the file would show as soon as the piece size changes.
    void Debut(qint64 position) override { lignes << QStringLiteral("debut %1").arg(position); }
    // Both arguments are views on text held elsewhere. arg() copies them into the line, so the
    // journal keeps nothing that depends on the scanner's buffers after the call.
    bool Champ(QLatin1String nom, QStringView texte) override {
        lignes << QStringLiteral("champ %1 [%2]").arg(nom, texte);
        return true;
    }
    bool ChampTropLong(QLatin1String nom) override {
        lignes << QStringLiteral("trop long %1").arg(nom);
        return true;
    }
    void Fin(qint64 position) override { lignes << QStringLiteral("fin %1").arg(position); }
    bool Apres() override {
        lignes << QStringLiteral("apres");
        return true;
    }

    QStringList lignes;
};

// Holds the temporary folder and the comparisons the tests are built from. MemeLecture compares
// the complete import through both readers, MemesMorceaux compares the scanner with itself at
// several piece sizes, and Rapide tells whether the scanner accepts a file. The last is needed
// beside the first: a file the scanner refuses is read by the stream reader on both sides, and
// equal results then say little about the scanner.
struct BalayeurXMLTest : ::testing::Test {
    QString ecrire(const char* nom, const QByteArray& octets) {
        return EcrireFichier(dossier.path(), QLatin1String(nom), octets);
    }

    // Reads `films` (and `prets`, unless null) through both readers; the first line that differs.
    ::testing::AssertionResult MemeLecture(const QByteArray& films, const QByteArray& prets = {},
                                           int arret = -1, ParametresImport p = {}) {
        // The parameters are received by value, so setting the paths here leaves the caller's copy
        // as it was.
        p.MoviePath = ecrire("films.xml", films);
        if (!prets.isNull())
            p.BorrowingPath = ecrire("emprunts.xml", prets);
        // The names of both files go into one list, so an unknown element of the loans file is
        // looked for in the loans even when no film has it.
        return MemeLecture(p, AutresNoms({films, prets}), arret);
    }
    ::testing::AssertionResult MemeLecture(const ParametresImport& p, const QStringList& autresNoms,
                                           int arret) {
        // Index 0 receives the stream reader's record, the reference, and index 1 that of the
        // automatic choice.
        QStringList releves[2];
        for (const VoieLectureXML voie : {VoieLectureXML::Flux, VoieLectureXML::Auto}) {
            RapportEnregistre rapport;
            // 0 is a stop point of its own, which is why "no stop" is written -1 and the test is
            // not on a positive number. The report is new for each reader, so the second does not
            // start with the stops or messages of the first.
            if (arret >= 0)
                rapport.ArreterApres(arret);
            DonneesImport d;
            XMLImport(p, d, rapport, voie);
            releves[voie == VoieLectureXML::Auto] = Releve(d, rapport, autresNoms);
        }
        const QStringList& flux = releves[0];
        const QStringList& octets = releves[1];
        // Runs to the end of the longer list. value() gives an empty string past the end, so a
        // line only one reader produced is reported against "[]" instead of being passed over or
        // read out of bounds.
        for (qsizetype i = 0; i < std::max(flux.size(), octets.size()); ++i)
            if (flux.value(i) != octets.value(i))
                return ::testing::AssertionFailure()
                       << "line " << i << ": stream reader [" << flux.value(i).toStdString() << "], scanner ["
                       << octets.value(i).toStdString() << "]";
        return ::testing::AssertionSuccess();
    }
    // The scanner reads the file in pieces of any size as in pieces of 1 MB: a token, a character, a line
    // end cut between two pieces reads the same.
    ::testing::AssertionResult MemesMorceaux(const QByteArray& octets, const QList<qsizetype>& morceaux,
                                             const char* nom = "Film") {
        // The file is written once and then read again for each size, so the piece size is the
        // only thing that changes between two journals.
        const QString chemin = ecrire("morceaux.xml", octets);
        const auto journal = [&](qsizetype morceau) {
            Journal j;
            // Starting at -1 keeps a counter that was never written apart from a true count of
            // zero.
            qint64 enfants = -1, elements = -1;
            const BalayeurXML::Issue issue = BalayeurXML::Lire(chemin, nom, j, enfants, morceau);
            const BalayeurXML::Issue compte = BalayeurXML::Compter(chemin, nom, enfants, elements, morceau);
            // The verdicts and counters are added after the events, as the last line. Two readings
            // with the same events but another outcome therefore still differ, and when the events
            // differ, the first wrong one is reported rather than its effect on the totals.
            j.lignes << QStringLiteral("issue %1 %2 enfants %3 elements %4")
                            .arg(int(issue))
                            .arg(int(compte))
                            .arg(enfants)
                            .arg(elements);
            return j.lignes;
        };
        // The reference is the scanner's own piece size, not the stream reader: this check says
        // that cutting changes nothing, while MemeLecture says that the result is right.
        const QStringList attendu = journal(BalayeurXML::kMorceau);
        for (const qsizetype morceau : morceaux) {
            const QStringList lu = journal(morceau);
            for (qsizetype i = 0; i < std::max(lu.size(), attendu.size()); ++i)
                if (lu.value(i) != attendu.value(i))
                    return ::testing::AssertionFailure()
                           << "pieces of " << morceau << ", line " << i << ": [" << lu.value(i).toStdString()
                           << "] instead of [" << attendu.value(i).toStdString() << "]";
        }
        return ::testing::AssertionSuccess();
    }
    // Whether the scanner reads the file itself.
    bool Rapide(const QByteArray& octets, const char* nom = "Film") {
        // Only the verdict matters here; the two counters are there because the call requires
        // them. The element name must suit the file: "Film" by default, "Emprunt" for loans.
        qint64 enfants = 0, elements = 0;
        return BalayeurXML::Compter(ecrire("seul.xml", octets), nom, enfants, elements) ==
               BalayeurXML::Issue::Lu;
    }

    QTemporaryDir dossier;
};

// The films and loans files as the export writes them, with texts of every kind.
std::pair<QByteArray, QByteArray> Export() {
    // Each title exercises one difficulty: accents, characters to escape including "]]>",
    // three-byte and four-byte UTF-8, the three kinds of line end, blank text, null text, outer
    // spaces, blanks outside ASCII and a control character. The other fields draw from the same
    // list at shifted positions.
    const QStringList titres{
        QStringLiteral("Le Samouraï"),
        QStringLiteral("Tom & Jerry <1> \"q\" 'a' ]]> fin"),
        QStringLiteral("千と千尋の神隠し"),
        QStringLiteral("Emoji \U0001F600 \U0001F3AC"),
        QStringLiteral("ligne 1\nligne 2\r\nligne 3\rfin"),
        QStringLiteral("   "),
        QString(),
        QStringLiteral(" espaces autour "),
        QStringLiteral("\u00A0\u3000"),
        QStringLiteral("tab\tbell\x07 nul"),
    };
    // The buffers write into these two arrays, which are declared first so that they outlive them.
    QByteArray films, prets;
    QBuffer f(&films), p(&prets);
    f.open(QIODevice::WriteOnly);
    p.open(QIODevice::WriteOnly);
    EcrivainXML xf(&f), xp(&p);
    xf.Commencer(QStringLiteral("Marovinta_Films"));
    xp.Commencer(QStringLiteral("Marovinta_Emprunts"));
    for (qsizetype i = 0; i < titres.size(); ++i) {
        mrtDBRecord film;
        film.SetValue(QStringLiteral("ID"), qint64(i + 1));
        film.SetValue(QStringLiteral("TitreVF"), titres[i]);
        // The shift by 3 puts two different texts in each film, and the modulo wraps round the ten
        // titles: film 0 takes the emoji of index 3, film 7 takes index 0.
        film.SetValue(QStringLiteral("TitreVO"), titres[(i + 3) % titres.size()]);
        film.SetValue(QStringLiteral("Acteurs"), QStringLiteral("Alain Delon\nFrançois Périer"));
        film.SetValue(QStringLiteral("EntreePrix"), 12.5 + double(i));
        film.SetValue(QStringLiteral("Annee"), qint64(1960 + i));
        // The element name changes case: indices 0, 3, 6 and 9 give "Film", the others "film". The
        // mutation test relies on this order when it looks for "</Film>" and then "</film>" to
        // find the end of the second film.
        xf.EcrireFilm(film, i % 3 ? QStringLiteral("film") : QStringLiteral("Film"));
        mrtDBBorrower pret;
        // The borrower is null for index 2, and also for index 5, where the shift by one reaches
        // the null title.
        pret.Emprunteur = i == 2 ? QString() : titres[(i + 1) % titres.size()];
        pret.DateEmprunt = QStringLiteral("2024-01-01");
        pret.DateRetour = QStringLiteral("0000-00-00");
        pret.DateHeureMAJ = QStringLiteral("2024-01-01 10:00:00");
        // The loans point at films 1 to 4 in turn, so several share a film: indices 0 and 8 both
        // give 1. Index 4 has no film at all.
        pret.IDFilm = i == 4 ? QString() : QString::number(i % 4 + 1);
        xp.EcrireEmprunt(i + 10, pret, i % 2, titres[i]);
    }
    // Both writers are finished before the arrays are returned, so the result holds the end of
    // each document.
    xf.Terminer();
    xp.Terminer();
    return {films, prets};
}

} // namespace

// The export, the test fixture with its posters, and each stop point read the same.
TEST_F(BalayeurXMLTest, LExportDuProgramme) {
    const auto [films, prets] = Export();
    // Checked before any comparison: without it, a scanner that refused the export would go
    // unnoticed, since the stream reader would then do both readings.
    EXPECT_TRUE(Rapide(films));
    EXPECT_TRUE(Rapide(prets, "Emprunt"));
    // Pieces of one byte put a cut between every two bytes, inside the multi-byte characters as
    // well. The sizes after it move the cuts along the file, so that a token is met whole, cut
    // once or cut several times.
    EXPECT_TRUE(MemesMorceaux(films, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 16, 31, 64}));
    EXPECT_TRUE(MemesMorceaux(prets, {1, 2, 3, 7}, "Emprunt"));
    EXPECT_TRUE(MemeLecture(films, prets));
    // Each stop point from 0 to 11 must leave the same partial result, not only the same complete
    // one.
    for (int arret = 0; arret < 12; ++arret)
        EXPECT_TRUE(MemeLecture(films, prets, arret)) << "stop after " << arret;
    ParametresImport vu;
    vu.ForceFilmVu = true;
    EXPECT_TRUE(MemeLecture(films, prets, -1, vu));

    ParametresImport fixture = ParametresXML();
    EXPECT_TRUE(MemeLecture(fixture, {}, -1));
    // Without a loans path the import has films only; this is combined with a stop after 1, where
    // little has been read yet.
    fixture.BorrowingPath.reset();
    EXPECT_TRUE(MemeLecture(fixture, {}, 1));
}

// Sound files of every form XML allows in them: the scanner reads those it knows, the others it leaves
// to the stream reader, and the result is the same.
TEST_F(BalayeurXMLTest, FichiersBienFormes) {
    // One plain film that most cases place beside the form under test, so that a reader giving up
    // too early loses a film and shows it.
    const QByteArray film = "<film><ID>1</ID><TitreVF>a</TitreVF></film>";
    const QByteArray pret = "<Emprunt><ID>1</ID><DateEmprunt>d</DateEmprunt><DateRetour>r</DateRetour>"
                            "<Emprunteur>e</Emprunteur><IDFilm>1</IDFilm></Emprunt>";
    // The flag is the expected verdict of the scanner. It is checked in both directions: a form it
    // should read but refuses fails the test just as a form it should refuse but reads.
    struct Cas {
        const char* nom;
        QByteArray films;
        bool rapide;
    };
    const QList<Cas> cas{
        {"déclaration", "<?xml version=\"1.0\"?><r>" + film + "</r>", true},
        {"déclaration complète",
         "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n<r>" + film + "</r>\n", true},
        {"déclaration espacée", "<?xml  version = \"1.0\"\tencoding=\"UTF-8\"\n?><r>" + film + "</r>", true},
        {"déclaration sans codage", "<?xml version=\"1.0\" standalone=\"no\"?><r>" + film + "</r>", true},
        {"BOM", "\xEF\xBB\xBF<r>" + film + "</r>", true},
        {"BOM et déclaration", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><r>" + film + "</r>",
         true},
        {"sans déclaration", "<r>" + film + "</r>", true},
        {"commentaires et instructions partout",
         "<!-- a --><?p x?><r><!-- b --><?q?>" + film +
             "<film><!-- c --><?r y ?><TitreVF>a<!-- d -->b<?s?>c</TitreVF><!----></film></r><!-- e "
             "--><?t?>\n",
         true},
        {"commentaires piégeux",
         "<r><!-- - -> --><film><TitreVF>a<!--<film>--></TitreVF></film><!-- é 中 --></r>", true},
        {"CDATA",
         "<r><film><TitreVF><![CDATA[<a> & ]] ]>]]]]><![CDATA[]]>b</TitreVF><![CDATA[x]]>"
         "<Genre><![CDATA[ ]]></Genre><Pays><x><![CDATA[n]]></x>p</Pays></film></r>",
         true},
        {"entités",
         "<r><film><TitreVF>&lt;&gt;&amp;&apos;&quot;</TitreVF><TitreVO>&#65;&#x41;&#x1F600;&#0065;"
         "&#x00e9;&#233;</TitreVO><Genre>&#13;</Genre><Pays>a&#13;&#10;b&#xD;c</Pays><Note>&#x20;</Note>"
         "<Duree>&#9;&#xA0;</Duree><Annee>&#x10FFFF;&#xFFFD;</Annee></film></r>",
         true},
        {"attributs",
         "<r a=\"1>2\" b='x \"y\"'><film c = '&amp;&#60;' d=\"é\"><TitreVF e='' f=\"&quot;\">a</TitreVF>"
         "<Genre\n g\t=\n'1'\n/></film><film h='>'/></r>",
         true},
        {"éléments imbriqués",
         "<r><film><TitreVF>a<b>x<c/>y<TitreVF>z</TitreVF></b>c</TitreVF><x><TitreVO>t</TitreVO></x></film></"
         "r>",
         true},
        {"paragraphes et sauts de ligne",
         "<r><film><TitreVF><p>a</p><P>b</P></TitreVF><TitreVO>x<br/>y<BR />z</TitreVO><Genre><div>d</div>"
         "\n <div> e </div>f<b>g</b></Genre><Pays><br/><p/>p<br/></Pays><Note><li>1</li><li><i>2</i></li>"
         "</Note><Duree><h1>t</h1><tr>r</tr><h7>s</h7><pre>q</pre></Duree></film></r>",
         true},
        {"champs blancs",
         "<r><film><TitreVF> \n\t</TitreVF><TitreVO/><Genre></Genre><Pays>\xC2\xA0</Pays>"
         "<Note>\xE3\x80\x80</Note><Duree>&#x2003;</Duree><Annee> 1 </Annee></film></r>",
         true},
        {"fins de ligne",
         "<r>\r\n<film>\r\n<TitreVF>a\r\nb\rc\r\r\nd</TitreVF>\r<TitreVO><![CDATA[x\r\ny\rz]]></TitreVO>"
         "<Genre a='\r\n'>\r</Genre></film>\r\n</r>\r\n",
         true},
        {"noms",
         "<r><film>a</film><Film/><FILM><TitreVF>c</TitreVF></FILM><fIlM/><Films>x</Films>"
         "<Film_><TitreVF>d</TitreVF></Film_><film.a/><_x/></r>",
         true},
        {"champs hors des colonnes et en double",
         "<r><film><Autre>x</Autre><TitreVF>a</TitreVF><TitreVF>b</TitreVF><Autre>y</Autre>"
         "<titrevf>c</titrevf><A-b.c_d>e</A-b.c_d><Vide> </Vide></film></r>",
         true},
        {"textes non ASCII",
         "<r><film><TitreVF>Été à Paris — ½ ü ß</TitreVF><TitreVO>東京物語 한국어 العربية</TitreVO>"
         "<Genre>\xF0\x9F\x98\x80\xF0\x9F\x8E\xAC \xF4\x8F\xBF\xBF \xEF\xBF\xBD \xC2\x85 "
         "\x7F</Genre></film></r>",
         true},
        {"racine vide", "<r/>", true},
        {"racine sans film", "<r><!-- a --><x/></r>", true},
        {"films vides", "<r><film/><film></film><film> </film></r>", true},
        {"texte entre les champs", "<r><film>t<TitreVF>a</TitreVF>&amp;<![CDATA[c]]></film></r>", true},
        {"crochets", "<r><film><TitreVF>]] ] ]]]a]</TitreVF></film></r>", true},
        {"valeurs écrites à la main",
         "<r><film><Duree>01:37:00</Duree><EntreeDate>12/05/2005</EntreeDate><EntreePrix>12,50 €</EntreePrix>"
         "<FilmVu>yes</FilmVu><Note>8/10</Note></film><film><Duree>deux heures</Duree><Annee>vers "
         "1985</Annee>"
         "<Note>onze</Note><Note>&#x37;</Note><NombreSupport>beaucoup</NombreSupport><EntreeDate>"
         "2005/05/12</EntreeDate><SortiePrix>douze</SortiePrix><Sortie>x</Sortie><SortieDate><![CDATA[hier]]>"
         "</SortieDate><FilmVu>vu</FilmVu></film><film><Duree> 1h30 </Duree><Annee>&#32;</Annee></film></r>",
         true},
        {"mille et une valeurs",
         "<r>" + QByteArray("<film><Duree>x</Duree><Duree>97</Duree><Note>y</Note></film>").repeated(1001) +
             "</r>",
         true},
        {"longs textes",
         []() -> QByteArray {
             // Each mark at each place of an eight-byte word, after runs of every length.
             QByteArray f = "<r><film>";
             // The number goes on from one mark to the next, so the 320 elements, T0 to T319, have
             // distinct names and each value is compared under its own.
             int k = 0;
             for (const QByteArray& marque :
                  {QByteArray("&amp;"), QByteArray("\t"), QByteArray("\n"), QByteArray("\r\n"),
                   QByteArray("]"), QByteArray("\xC3\xA9"), QByteArray("\x7F"), QByteArray("<!---->")})
                 for (int n = 0; n < 40; ++n) {
                     // For n = 13 and the first mark this gives <T13>, thirteen "a", "&amp;", two
                     // "b" (13 % 11) and </T13>. The tail has its own cycle, so the distance from
                     // the mark to the closing tag varies separately from the distance before it.
                     const QByteArray nom = "T" + QByteArray::number(k++);
                     f += "<" + nom + ">" + QByteArray(n, 'a') + marque + QByteArray(n % 11, 'b') + "</" +
                          nom + ">";
                 }
             return f + "</film></r>";
         }(),
         true},
        // Left to the stream reader.
        {"document type", "<!DOCTYPE r [<!ENTITY e \"x\">]><r><film><TitreVF>&e;</TitreVF></film></r>",
         false},
        {"document type sans entité", "<!DOCTYPE r><r>" + film + "</r>", false},
        {"autre codage",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r><film><TitreVF>\xE9t\xE9</TitreVF></film></r>",
         false},
        {"UTF-16",
         QByteArray("\xFF\xFE") +
             QByteArray::fromRawData(
                 reinterpret_cast<const char*>(u"<r><film><TitreVF>a</TitreVF></film></r>"), 40 * 2),
         false},
        {"préfixes", "<r xmlns:a=\"u\"><a:film><a:TitreVF>a</a:TitreVF></a:film>" + film + "</r>", false},
        {"espace de noms par défaut", "<r xmlns=\"u\">" + film + "</r>", false},
        {"noms non ASCII", "<r><filmé><TitreVF>a</TitreVF></filmé><film><Titré>b</Titré></film></r>", false},
        {"texte à la racine", "<r>t" + film + "</r>", false},
        {"référence à la racine", "<r>&#32;" + film + "</r>", false},
        {"CDATA à la racine", "<r><![CDATA[c]]>" + film + "</r>", false},
        {"instruction xml-", "<r><?xml-stylesheet href=\"a\"?>" + film + "</r>", false},
        {"codage utf8", "<?xml version=\"1.0\" encoding=\"utf8\"?><r>" + film + "</r>", false},
        {"standalone autre", "<?xml version=\"1.0\" standalone=\"oui\"?><r>" + film + "</r>", false},
        {"version 1.1", "<?xml version=\"1.1\"?><r>" + film + "</r>", false},
        {"profond",
         "<r><film><TitreVF>a" + QByteArray("<x>").repeated(2000) + "b" + QByteArray("</x>").repeated(2000) +
             "c</TitreVF></film></r>",
         false},
        {"nom très long", "<r>" + film + "<f" + QByteArray(2000, 'i') + "/></r>", false},
        {"cent attributs",
         "<r>" + film + "<film" + []() -> QByteArray {
             QByteArray a;
             // The names a0 to a99 are all different, because a repeated attribute would make the
             // file faulty and this list holds sound ones only.
             for (int k = 0; k < 100; ++k)
                 a += " a" + QByteArray::number(k) + "='v'";
             return a;
         }() + "/></r>",
         false},
        {"100 000 niveaux",
         "<r>" + film + QByteArray("<x>").repeated(100000) + QByteArray("</x>").repeated(100000) + "</r>",
         false},
    };
    for (const Cas& c : cas) {
        // Settles which reader is at work before the results are compared; for the refused forms
        // the two comparisons below check the handover to the stream reader.
        EXPECT_EQ(Rapide(c.films), c.rapide) << c.nom;
        // Byte-by-byte reading is kept for short files. The case with 2000 nested elements, whose
        // tags alone take 14,000 bytes, is compared through both readers but not in small pieces.
        if (c.films.size() < 10000) {
            EXPECT_TRUE(MemesMorceaux(c.films, {1, 2, 3, 5, 8, 13})) << c.nom;
        }
        EXPECT_TRUE(MemeLecture(c.films)) << c.nom;
        // The same film file is read again with two loans separated by a comment, so the change
        // from one file to the other is covered for each form of the first.
        EXPECT_TRUE(MemeLecture(c.films, "<e>" + pret + "<!-- x -->" + pret + "</e>")) << c.nom;
    }
    // The loans file, sound or not, against a sound films file.
    for (const QByteArray& prets :
         {QByteArray("<e>" + pret + "<emprunt/>" + pret + "</e>"), QByteArray("<e>" + pret + "</f>"),
          QByteArray(
              "<e><Emprunt><ID>1</ID><DateEmprunt>12/05/2005</DateEmprunt><DateRetour>hier</DateRetour>"
              "<Emprunteur>e</Emprunteur><IDFilm>1</IDFilm></Emprunt><Emprunt><ID>2</ID><DateEmprunt>"
              "jamais</DateEmprunt><DateRetour>r</DateRetour><Emprunteur>e</Emprunteur></Emprunt></e>"),
          QByteArray("<!DOCTYPE e><e>" + pret + "</e>"), QByteArray("<e>" + pret + "<Emprunt>"),
          QByteArray("<e>t" + pret + "</e>"), QByteArray()}) {
        // A null array means "no loans file" to MemeLecture, while an empty one is written as a
        // file of zero bytes. The last entry of the list is null and is turned into an empty one
        // here, so that it tests an empty loans file.
        EXPECT_TRUE(MemeLecture("<r>" + film + "</r>", prets.isNull() ? QByteArray("") : prets))
            << prets.constData();
    }
}

// Faulty files: none of them is read by the scanner, and each gets the stream reader's verdict.
TEST_F(BalayeurXMLTest, FichiersFautifs) {
    // Where this film stands before the fault, one record has been read when the fault is met, and
    // both readers must agree on what becomes of it.
    const QByteArray film = "<film><ID>1</ID><TitreVF>a</TitreVF></film>";
    const QList<std::pair<const char*, QByteArray>> cas{
        {"balises croisées", "<r>" + film + "<film><TitreVF>a</film></TitreVF></r>"},
        {"balise non fermée", "<r>" + film + "<film><TitreVF>a</film></r>"},
        {"fin de balise", "<r>" + film + "</film></r>"},
        {"racine ouverte", "<r>" + film},
        {"fichier coupé", "<r>" + film + "<film><Titr"},
        {"coupé dans un commentaire", "<r>" + film + "<!-- a -"},
        {"coupé dans une référence", "<r>" + film + "<film><TitreVF>&am"},
        {"coupé dans un caractère", "<r>" + film + "<film><TitreVF>\xC3"},
        {"entité inconnue", "<r>" + film + "<film><TitreVF>&e;</TitreVF></film></r>"},
        {"& seul", "<r>" + film + "<film><TitreVF>a & b</TitreVF></film></r>"},
        {"référence sans point-virgule", "<r><film><TitreVF>&amp</TitreVF></film></r>"},
        {"référence nulle", "<r><film><TitreVF>&#0;</TitreVF></film></r>"},
        {"référence de contrôle", "<r><film><TitreVF>&#x1;</TitreVF></film></r>"},
        {"référence à une demi-paire", "<r><film><TitreVF>&#xD800;</TitreVF></film></r>"},
        {"référence trop grande", "<r><film><TitreVF>&#x110000;</TitreVF></film></r>"},
        {"référence FFFE", "<r><film><TitreVF>&#xFFFE;</TitreVF></film></r>"},
        {"référence X", "<r><film><TitreVF>&#X41;</TitreVF></film></r>"},
        {"< dans un attribut", "<r>" + film + "<film a=\"<\"/></r>"},
        {"attribut sans guillemets", "<r><film a=1/></r>"},
        {"attribut en double", "<r><film a='1' a='2'/></r>"},
        {"attributs collés", "<r><film a='1'b='2'/></r>"},
        {"attribut sans valeur", "<r><film a/></r>"},
        {"UTF-8 invalide", "<r><film><TitreVF>\xC3\x28</TitreVF></film></r>"},
        {"UTF-8 trop long", "<r><film><TitreVF>\xC0\xAF</TitreVF></film></r>"},
        {"UTF-8 demi-paire", "<r><film><TitreVF>\xED\xA0\x80</TitreVF></film></r>"},
        {"UTF-8 au-delà", "<r><film><TitreVF>\xF4\x90\x80\x80</TitreVF></film></r>"},
        {"octet FF", "<r><film><TitreVF>\xFF</TitreVF></film></r>"},
        {"FFFE brut", "<r><film><TitreVF>\xEF\xBF\xBE</TitreVF></film></r>"},
        {"Latin-1 sans déclaration", "<r><film><TitreVF>\xE9t\xE9</TitreVF></film></r>"},
        {"caractère de contrôle", "<r><film><TitreVF>a\x01</TitreVF></film></r>"},
        {"octet nul", QByteArray("<r><film><TitreVF>a\0b</TitreVF></film></r>", 37)},
        {"]]> dans le texte", "<r><film><TitreVF>a]]>b</TitreVF></film></r>"},
        {"]]]> dans le texte", "<r><film><TitreVF>a]]]>b</TitreVF></film></r>"},
        {"-- dans un commentaire", "<r><!-- a -- b -->" + film + "</r>"},
        {"commentaire en -->", "<r><!-- a --->" + film + "</r>"},
        {"deux racines", "<r>" + film + "</r><r/>"},
        {"texte après la racine", "<r>" + film + "</r>t"},
        {"référence après la racine", "<r>" + film + "</r>&amp;"},
        {"texte avant la racine", "t<r>" + film + "</r>"},
        {"blanc avant la déclaration", " <?xml version=\"1.0\"?><r>" + film + "</r>"},
        {"déclaration après la racine", "<r>" + film + "</r><?xml version=\"1.0\"?>"},
        {"déclaration incomplète", "<?xml encoding=\"UTF-8\"?><r>" + film + "</r>"},
        {"instruction sans cible", "<r><? x?>" + film + "</r>"},
        {"nom commençant par un chiffre", "<r><1film/>" + film + "</r>"},
        {"< suivi d'un blanc", "<r>< film/></r>"},
        {"CDATA non fermé", "<r><film><TitreVF><![CDATA[a</TitreVF></film></r>"},
        {"CDATA hors de la racine", "<![CDATA[a]]><r/>"},
        {"vide", ""},
        {"blancs seulement", " \n"},
        {"déclaration seule", "<?xml version=\"1.0\"?>"},
        {"100 000 niveaux ouverts", "<r><film><TitreVF>" + QByteArray("<x>").repeated(100000)},
    };
    for (const auto& [nom, octets] : cas) {
        // The count goes through the file to its end, so a fault after the last film, such as a
        // second root or text behind the closing tag, is enough for a refusal.
        EXPECT_FALSE(Rapide(octets)) << nom;
        if (octets.size() < 10000) {
            // The verdict must not depend on the cuts either: "]]>" in a text or "--" in a comment
            // has to be recognised when its characters arrive in different pieces.
            EXPECT_TRUE(MemesMorceaux(octets, {1, 2, 3, 5, 8, 13})) << nom;
        }
        EXPECT_TRUE(MemeLecture(octets)) << nom;
        // With a sound but empty loans file, the fault can come only from the films.
        EXPECT_TRUE(MemeLecture(octets, "<e/>")) << nom;
        // A faulty loans file beside sound films.
        EXPECT_TRUE(MemeLecture("<r>" + film + "</r>", octets)) << nom;
    }
}

// Seeded single-byte changes and cuts of a small export: whatever each makes of the file, both readers
// read it the same.
TEST_F(BalayeurXMLTest, MutationsDUnExport) {
    // Copies, not constants: both exports are shortened and edited below.
    auto [films, prets] = Export();
    // A small part of each, with comments, CDATA and references added.
    films = films.left(films.indexOf("</film>", films.indexOf("</Film>") + 1) + 7);
    // Every "<TitreVO>" still in the file is replaced. The comment goes before the element, the
    // CDATA section and the reference inside it at the head of the text, which puts these forms
    // within reach of the random changes.
    films.replace("<TitreVO>", "<!-- c --><TitreVO><![CDATA[d]]>&#233;");
    // The cut removed the end of the root element, so it is written again; without it the starting
    // file would already be faulty.
    films += "\n</Marovinta_Films>\n";
    prets = prets.left(prets.indexOf("</Emprunt>", prets.indexOf("</Emprunt>") + 1) + 10) +
            "</Marovinta_Emprunts>";
    // Both starting files must be accepted unchanged, otherwise the mutations would compare the
    // stream reader with itself.
    ASSERT_TRUE(Rapide(films));
    ASSERT_TRUE(Rapide(prets, "Emprunt"));
    // Mostly marks that have a meaning in XML, with bytes that begin, continue or break a UTF-8
    // sequence. The literal is split after \xFF because the letters that follow are hexadecimal
    // digits and would be taken into the escape.
    static const char kOctets[] = "<>/&;#x!?-[]\"'= \r\n\t\0\x80\xC3\xA9\xED\xEF\xBF\xFF"
                                  "aFfz0:";
    // The size is given explicitly because the list contains a zero byte, at which a construction
    // from the pointer alone would stop; the 1 taken off is the terminating zero.
    const QByteArray octets(kOctets, sizeof(kOctets) - 1);
    // The seed is fixed and std::mt19937 yields the same sequence everywhere, so mutation number k
    // is the same at each run and a failure can be replayed.
    std::mt19937 alea(20261218);
    // Counts the mutated files the scanner still accepts. More than 200 of the 2000 are required
    // at the end, so that the test cannot pass on refusals alone.
    int rapides = 0;
    constexpr int kMutations = 2000;
    for (int k = 0; k < kMutations; ++k) {
        // One mutation in four, k = 3, 7, 11 and so on, goes to the loans; the rest go to the
        // films.
        const bool dansLesPrets = k % 4 == 3;
        // Each mutation starts from the sound file again, so a file carries one change and never
        // the sum of the earlier ones.
        QByteArray fichier = dansLesPrets ? prets : films;
        // The modulo keeps the position between 0 and size - 1, valid for all four operations.
        // Three numbers are drawn per mutation, here, for the byte and for the operation, even
        // when the byte is not used; drawing fewer in some cases would shift every mutation after
        // them.
        const auto position = qsizetype(alea() % quint32(fichier.size()));
        const char octet = octets[qsizetype(alea() % quint32(octets.size()))];
        const char* operation = "";
        // The eight outcomes give the weights: four for replacing, two for inserting, one for
        // removing and one for cutting.
        switch (alea() % 8) {
        case 0:
        case 1:
        case 2:
        case 3:
            // The drawn byte may equal the one already there, in which case the file stays as it
            // was.
            fichier[position] = octet;
            operation = "replace";
            break;
        case 4:
        case 5:
            fichier.insert(position, octet);
            operation = "insert";
            break;
        case 6:
            fichier.remove(position, 1);
            operation = "remove";
            break;
        default:
            // Keeps the bytes before the position, so position 0 leaves an empty file.
            fichier.truncate(position);
            operation = "cut";
            break;
        }
        if (Rapide(fichier, dansLesPrets ? "Emprunt" : "Film"))
            ++rapides;
        const ::testing::AssertionResult r =
            dansLesPrets ? MemeLecture(films, fichier) : MemeLecture(fichier, prets);
        // Every sixteenth in small pieces too.
        if (k % 16 == 0) {
            // The piece size goes from 7 to 19 and starts over: k = 32 gives 7 + 2 = 9, and k =
            // 208 gives 7 again, since 208 / 16 is 13.
            ASSERT_TRUE(
                MemesMorceaux(fichier, {qsizetype(7 + k / 16 % 13)}, dansLesPrets ? "Emprunt" : "Film"))
                << "mutation " << k;
        }
        // The message gives what is needed to redo the change by hand. The byte is shown as a
        // number because many of the candidates cannot be printed; it has no effect for "remove"
        // and "cut".
        ASSERT_TRUE(r) << "mutation " << k << ": " << operation << " byte " << int(uchar(octet)) << " at "
                       << position << (dansLesPrets ? " of the loans" : " of the films");
    }
    // Many of them stay sound, and are read by the scanner.
    EXPECT_GT(rapides, kMutations / 10);
}

// A file changed between its check and its reading (here past its first piece, once the first film is
// read): the reading is left to the stream reader, which gives its verdict on the file as it now is.
TEST_F(BalayeurXMLTest, FichierChangeEntreLesDeuxLectures) {
    // A report that changes the file while it is being read: the first progress call reaches it
    // from inside the import, at a moment when the file has been checked and its reading has
    // begun.
    struct RapportQuiChange : RapportEnregistre {
        void Progression(qint64 valeur, qint64 maximum, const QString& texte) override {
            // Recorded before the file is touched, so the progress of the first film is counted
            // like the others.
            RapportEnregistre::Progression(valeur, maximum, texte);
            // exchange() lowers the flag as it reads it, so the file is changed at the first call
            // only; the reading that starts again afterwards meets a stable file.
            if (std::exchange(changer, false)) {
                // ReadWrite matters: opening with WriteOnly alone would empty the file. Here the
                // bytes before the last 40 stay, and the size does not change as long as the new
                // end has at most 40.
                QFile f(chemin);
                if (f.open(QIODevice::ReadWrite) && f.seek(f.size() - 40))
                    f.write(fin);
            }
        }
        QString chemin;
        QByteArray fin;
        bool changer = true;
    };
    const QByteArray film = "<film><ID>1</ID><TitreVF>a</TitreVF></film>";
    // The first film's runtime is named once, though the film is read twice.
    const QByteArray premier = "<film><ID>1</ID><TitreVF>a</TitreVF><Duree>x</Duree></film>";
    // The comment fills 3 MB, so the films after it lie beyond the first piece of 1 MB. Replacing
    // "--" by "- " is needed because two hyphens in a row are forbidden in a comment; the count is
    // even, so the filling ends with a space and "-->" closes it correctly.
    const QByteArray octets = "<r>" + premier + "<!--" + QByteArray(3 << 20, '-').replace("--", "- ") +
                              "-->" + film + film + "</r>";
    // Broken, or sound with a name the scanner leaves to the stream reader, over the last 40 bytes.
    for (const QByteArray& fin :
         {QByteArray("<film><TitreVF>b</film>"), QByteArray("<film><TitreVF>b</TitreVF>"),
          QByteArray("ID>2</ID>         <\xC3\xA9>bc</\xC3\xA9></film></r>")}) {
        // The last 40 bytes begin just after "<film><" of the last film. The third ending is
        // exactly 40 bytes long and starts with "ID>", so it completes that film; the first two
        // put a new "<" there, which breaks the file.
        ParametresImport p;
        p.MoviePath = ecrire("films.xml", octets);
        RapportQuiChange rapport;
        rapport.chemin = p.MoviePath;
        rapport.fin = fin;
        // The file must be acceptable as first written, or the scanner would never start and there
        // would be no handover to test.
        ASSERT_TRUE(Rapide(octets));
        DonneesImport d;
        XMLImport(p, d, rapport);
        // What the stream reader makes of the changed file.
        RapportEnregistre attendu;
        DonneesImport flux;
        // Run after the first import, so it reads the file already changed, and with an ordinary
        // report, which does not change it again.
        XMLImport(p, flux, attendu, VoieLectureXML::Flux);
        // The complete records cannot be equal, as the first import reports the first film's
        // progress twice; only the lines containing "film" are compared.
        EXPECT_EQ(Releve(d, rapport, {}).filter(QStringLiteral("film")),
                  Releve(flux, attendu, {}).filter(QStringLiteral("film")))
            << fin.constData();
        EXPECT_EQ(rapport.Textes(), attendu.Textes()) << fin.constData();
        EXPECT_EQ(d.PreProcessError, flux.PreProcessError) << fin.constData();
        // The third ending leaves a sound file of three films. With the other two nothing is kept,
        // not even the first film, which had been read before the fault was met.
        EXPECT_EQ(d.FilmsImport.size(), fin.startsWith("ID") ? 3 : 0) << fin.constData();
        EXPECT_EQ(rapport.Textes().filter(QStringLiteral("element Duree")).size(),
                  fin.startsWith("ID") ? 1 : 0)
            << fin.constData();
        // The first film was read twice: by the scanner, then by the stream reader.
        int premiers = 0;
        for (const ProgressionProcess& progression : rapport.Progressions())
            premiers += progression.valeur == 1;
        EXPECT_EQ(premiers, 2) << fin.constData();
    }
}
