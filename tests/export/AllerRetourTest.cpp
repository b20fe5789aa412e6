// Export then import, through the program's own XML and CSV files, on both engines: the same films,
// loans and posters come back.
#include "ProfilExport.h"
#include "core/CommunImages.h"
#include "core/TravailFond.h"
#include "db/ParametresConnexion.h"
#include "db/ProfilFixture.h"
#include "export/ExportFilms.h"
#include "export/FichiersExport.h"
#include "import/CSVParser.h"
#include "import/EcritureImport.h"
#include "import/LectureCSV.h"
#include "import/LectureScan.h"
#include "import/LectureXML.h"
#include "prefs/ReglagesPreferences.h"
#include "support/RapportEnregistre.h"

#include <QBuffer>
#include <QDir>
#include <QDomDocument>
#include <QImageReader>
#include <QImageWriter>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

// The 35 film columns an import gives back (not the ID nor the update stamp, which are new).
const QStringList& Colonnes() {
    // Built once, on the first call. The order matters: Instantane lists the values in it and the
    // test finds one back with indexOf. The columns take indexes 0 to 34, the poster's size 35,
    // and the loans follow from 36.
    static const QStringList c{"TitreVF",       "TitreVO",
                               "Genre",         "Pays",
                               "Annee",         "Duree",
                               "Note",          "Synopsis",
                               "Acteurs",       "Realisateurs",
                               "Commentaires",  "Support",
                               "NombreSupport", "Edition",
                               "Zone",          "Langues",
                               "SousTitres",    "Audio",
                               "Bonus",         "EntreeType",
                               "EntreeSource",  "EntreeDate",
                               "EntreePrix",    "Sortie",
                               "SortieType",    "SortieDestinataire",
                               "SortieDate",    "SortiePrix",
                               "PretEnCours",   "FilmVu",
                               "Reference",     "BAType",
                               "BAChemin",      "MediaType",
                               "MediaChemin"};
    return c;
}

// The test parameter is the database engine. Remplir writes the films, Instantane turns the tables
// into text that can be compared, Vider empties them, and Importer runs the write step of an
// import; the tests chain these around an export and a read of its files.
class AllerRetour : public ProfilExport {
protected:
    AllerRetour() : ProfilExport(QStringLiteral("AllerRetour")) {}

    // Three films with every column filled, two posters, loans returned and current, one of them with
    // its return date left empty as earlier builds stored it on SQLite.
    void Remplir() {
        for (int k = 1; k <= 3; ++k) {
            QVariantMap v;
            // Each column first holds its own name and the film's number, as "Genre 2", so that a
            // value landing in a neighbouring column shows in the comparison. The columns with a
            // type or a form of their own are overwritten below.
            for (const QString& c : Colonnes())
                v[c] = QStringLiteral("%1 %2").arg(c).arg(k);
            // Holds what XML must escape and CSV must double, with accented letters. The number
            // keeps the three titles apart: Instantane uses them as keys.
            v[QStringLiteral("TitreVF")] =
                QStringLiteral("Tom & Jerry <%1> \u00e9t\u00e9 \"cit\u00e9\"").arg(k);
            // Gives 1971, 1972 and 1973.
            v[QStringLiteral("Annee")] = QStringLiteral("19%1").arg(70 + k);
            v[QStringLiteral("Duree")] = 90 + k;
            // 0 as well: a film's rating may be 0, and comes back so.
            v[QStringLiteral("Note")] = k == 1 ? 0 : k + 2;
            v[QStringLiteral("NombreSupport")] = k;
            v[QStringLiteral("Zone")] = QStringLiteral("%1").arg(k);
            // A CR, a semicolon and quotes inside one field: a reader that split on any of them
            // would shift the columns after it.
            v[QStringLiteral("Synopsis")] = QStringLiteral("Ligne 1\rLigne 2; \"deux\"");
            v[QStringLiteral("Commentaires")] = QStringLiteral("Note\rsuite");
            // Line breaks as another client may store them.
            if (k == 2) {
                // Only the second film holds CR LF, in two columns, and the test corrects its
                // expected values for these two.
                v[QStringLiteral("Synopsis")] = QStringLiteral("Ligne 1\r\nLigne 2");
                v[QStringLiteral("Bonus")] = QStringLiteral("B1\r\nB2");
            }
            v[QStringLiteral("Acteurs")] = QStringLiteral("Alain Delon\nFran\u00e7ois P\u00e9rier");
            v[QStringLiteral("Realisateurs")] = QStringLiteral("Jean-Pierre Melville");
            // The film's number is the month, 2024-01-15 to 2024-03-15; the fixed zero before it
            // holds for numbers below 10.
            v[QStringLiteral("EntreeDate")] = QStringLiteral("2024-0%1-15").arg(k);
            v[QStringLiteral("SortieDate")] = QStringLiteral("2025-0%1-20").arg(k);
            // Gives 13.5, 14.5 and 15.5, and the line below 3.45, 6.90 and 10.35: real numbers,
            // some without an exact binary form.
            v[QStringLiteral("EntreePrix")] = 12.5 + k;
            v[QStringLiteral("SortiePrix")] = 3.45 * k;
            v[QStringLiteral("Sortie")] = k == 3 ? QStringLiteral("OUI") : QStringLiteral("NON");
            // Agrees with the loans added below: films 1 and 3 have one still out, film 2 has no
            // loan.
            v[QStringLiteral("PretEnCours")] = k != 2 ? QStringLiteral("OUI") : QStringLiteral("NON");
            v[QStringLiteral("FilmVu")] = QStringLiteral("OUI");
            v[QStringLiteral("BAType")] = QStringLiteral("URL");
            v[QStringLiteral("MediaType")] = QStringLiteral("FICHIER");
            const qint64 id = AddFilm(v);
            // The widths are 61 and 63, so a poster given to the wrong film shows in the recorded
            // size; film 2 must come back without one.
            if (k != 2)
                AddPoster(id, Commun::EncoderImage(TestPicture(60 + k, 90, Qt::red), "JPG"));
            if (k == 1) {
                // One loan returned and one still out for the same film. The comma and quotes in
                // the second borrower's name must survive the CSV fields.
                AddLoan(id, QStringLiteral("Zo\u00e9"), QStringLiteral("2024-02-01"),
                        QStringLiteral("2024-02-10"));
                AddLoan(id, QStringLiteral("Paul, \"P\""), QStringLiteral("2024-03-01"),
                        QStringLiteral("0000-00-00"));
            }
            // A DATE column of the server holds no empty text: its open loans have the zero date.
            if (k == 3)
                AddLoan(id, QStringLiteral("X"), QStringLiteral("2024-02-01"),
                        mysql() ? QStringLiteral("0000-00-00") : QString());
        }
    }

    // Every film as text, keyed by title: its columns, its loans, its poster's size.
    QMap<QString, QStringList> Instantane() {
        // The key is the title because an import gives new IDs. A QMap is sorted by key, so two
        // snapshots compare whatever order the rows are read in.
        QMap<QString, QStringList> films;
        // The selection comes before the list of IDs. With this null argument the tests count on
        // getting the whole collection.
        db->SelectID(nullptr);
        const QList<qint64> ids = db->IDList();
        for (qint64 id : ids) {
            // True here, where the poster is read further down; the test that needs only names
            // passes false.
            const auto r = db->ReadID(QString::number(id), true);
            QStringList valeurs;
            for (const QString& c : Colonnes()) {
                const QVariant v = r->GetValue(c);
                // A real number is written with two decimals, 13.5 as "13.50", so that a tiny
                // difference in its binary form after a trip through text does not count as a
                // change.
                valeurs << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'f', 2)
                                                            : v.toString());
            }
            // A film without a poster gives a null image, hence "affiche 0x0". Only the size is
            // compared here; the bytes of the posters are the next test's matter.
            const QImage affiche = r->GetValue(QStringLiteral("Affiche")).value<QImage>();
            valeurs << QStringLiteral("affiche %1x%2").arg(affiche.width()).arg(affiche.height());
            const mrtDBBorrowerList prets = db->ReadAllBorrowID(QString::number(id));
            // The loans come last, as their number varies: a film has 36 lines plus one per loan.
            for (const auto& p : prets)
                valeurs << p->Emprunteur + u'|' + p->DateEmprunt + u'|' + p->DateRetour;
            films.insert(r->GetValue(QStringLiteral("TitreVF")).toString(), valeurs);
        }
        return films;
    }

    void Vider() {
        // Loans and posters go before the films they refer to.
        for (const char* t : {"emprunteurs", "affiches", "films"})
            Exec(QStringLiteral("DELETE FROM ") + T(QLatin1String(t)));
    }

    // The settings are taken by value because LireProfil changes them; the caller's copy stays as
    // it was.
    ResultatEcritureImport Importer(const DonneesImport& d, ParametresImport p) {
        p.LireProfil(ReglagesPreferences());
        const ParametresConnexion c = ParametresConnexion::DuProfil(ReglagesPreferences());
        ResultatEcritureImport r;
        RapportEnregistre rapport;
        TravailFond fil(TravailFond::Fil::ParTravail);
        // The work runs on another thread with connection parameters of its own, not with the
        // fixture's db. It uses this function's variables by reference, so Attendre must return
        // before r is read and before they go out of scope.
        fil.Demarrer([&](const std::atomic<bool>&) { r = ImportDatabase(d, p, c, rapport); });
        fil.Attendre();
        return r;
    }

    // Receives the exported files, one subfolder per format, and is removed with the fixture.
    QTemporaryDir dossier;
};

} // namespace

// Takes a snapshot, works out what must come back, then for each format exports, empties the
// tables, imports and compares. The differences allowed are those written into attendu by hand;
// everything else must be identical.
TEST_P(AllerRetour, XMLEtCSVRendentLesMemesFilms) {
    Remplir();
    const QMap<QString, QStringList> avant = Instantane();
    ASSERT_EQ(avant.size(), 3);
    // A CR LF comes back as the program's one CR.
    QMap<QString, QStringList> attendu = avant;
    // A reference into the map, so the edits below change attendu while avant keeps its own
    // values. A missing title would insert an empty list here, which the assertion before the
    // first edit catches.
    QStringList& deuxieme = attendu[QStringLiteral("Tom & Jerry <2> \u00e9t\u00e9 \"cit\u00e9\"")];
    const qsizetype synopsis = Colonnes().indexOf(QStringLiteral("Synopsis"));
    // Makes sure that the CR LF really reached the database: otherwise the edit below would hide
    // that nothing was tested.
    ASSERT_EQ(deuxieme.value(synopsis), QStringLiteral("Ligne 1\r\nLigne 2"));
    deuxieme[synopsis] = QStringLiteral("Ligne 1\rLigne 2");
    deuxieme[Colonnes().indexOf(QStringLiteral("Bonus"))] = QStringLiteral("B1\rB2");
    // A loan stored with an empty return date comes back still out, with the stored empty date.
    QStringList& troisieme = attendu[QStringLiteral("Tom & Jerry <3> \u00e9t\u00e9 \"cit\u00e9\"")];
    // 35 columns, the poster's size and one loan make 37 lines, so last() is that loan.
    ASSERT_EQ(troisieme.size(), Colonnes().size() + 2);
    ASSERT_TRUE(troisieme.last().startsWith(QStringLiteral("X|2024-02-01|")));
    // With MySQL the loan was stored with the zero date already and this changes nothing; with
    // SQLite it replaces the empty date.
    troisieme.last() = QStringLiteral("X|2024-02-01|0000-00-00");
    ASSERT_EQ(troisieme.value(Colonnes().indexOf(QStringLiteral("PretEnCours"))), QStringLiteral("OUI"));
    for (const bool xml : {true, false}) {
        SCOPED_TRACE(xml ? "XML" : "CSV");
        // Each format starts from the films as stored, not as the other one brought them back.
        if (!xml) {
            Vider();
            Remplir();
        }
        // One folder per format, as both exports use the same file names.
        const QString sous =
            QDir(dossier.path()).filePath(xml ? QStringLiteral("xml") : QStringLiteral("csv"));
        QDir().mkpath(sous);
        ParametresExport e;
        e.etape = xml ? ParametresExport::XML : ParametresExport::CSV;
        e.dossier = sous;
        e.fichierFilms = QStringLiteral("films");
        e.fichierEmprunts = QStringLiteral("emprunts");
        e.dossierAffiches = QStringLiteral("affiches");
        // A decimal comma in the CSV file: 13.5 must come back as the same number, not as text or
        // cut at the comma.
        e.csv.separateurDecimal = QStringLiteral(",");
        RapportEnregistre rapportExport;
        const ResultatExport exporte = ExporterFilms(e, *db, rapportExport);
        // Stops here on a wrong count, before the tables are emptied, and shows the messages the
        // export reported.
        ASSERT_EQ(exporte.films, 3) << rapportExport.Textes().join(u'\n').toStdString();
        // Two loans of film 1 and one of film 3; the two posters are those of films 1 and 3.
        EXPECT_EQ(exporte.emprunts, 3);
        EXPECT_EQ(exporte.affiches, 2);

        // Emptied once the files are written, so that what is found later can only come from them.
        Vider();
        ParametresImport p;
        // The same names as the export was given, without an extension in either format.
        p.MoviePath = QDir(sous).filePath(e.fichierFilms);
        p.BorrowingPath = QDir(sous).filePath(e.fichierEmprunts);
        p.PosterPath = QDir(sous).filePath(e.dossierAffiches);
        // The first line of the CSV file holds the column names and would otherwise be taken for a
        // film.
        p.Ignore1stLine = true;
        p.Encoding = QStringLiteral("UTF8");
        DonneesImport d;
        RapportEnregistre lecture;
        if (xml) {
            XMLImport(p, d, lecture);
        } else {
            // The parsers end with this block, before the write step, so what that step needs must
            // be in d by then.
            CSVParser films, emprunts;
            CSVImport(p, d, lecture, films, emprunts);
        }
        ASSERT_FALSE(d.PreProcessError) << lecture.Textes().join(u'\n').toStdString();
        // No message at all is expected from reading the program's own files, not even a warning.
        EXPECT_TRUE(lecture.Textes().isEmpty()) << lecture.Textes().join(u'\n').toStdString();
        EXPECT_EQ(d.BorrowingCount, 3);
        const ResultatEcritureImport r = Importer(d, p);
        EXPECT_EQ(r.films, 3);
        EXPECT_EQ(r.emprunts, 3);
        EXPECT_EQ(r.affiches, 2);
        // The import wrote through another connection; the fixture's is opened again before the
        // result is read.
        Reconnect();
        const QMap<QString, QStringList> apres = Instantane();
        // The loop below goes through the expected titles and would not notice a film too many;
        // comparing the keys does.
        EXPECT_EQ(apres.keys(), attendu.keys());
        for (auto it = attendu.cbegin(); it != attendu.cend(); ++it)
            EXPECT_EQ(apres.value(it.key()), it.value()) << it.key().toStdString();
    }
}

// The posters come back as the very files stored, and names on several lines as the record gives
// them, through the films XML, the films CSV and the media-centre files read by a folder scan.
TEST_P(AllerRetour, AffichesEtNomsRevenantTelsQuels) {
    // The posters are built, stored and compared as JPEG files, so there is nothing to test
    // without that format.
    if (!QImageReader::supportedImageFormats().contains("jpeg"))
        GTEST_SKIP() << "no JPEG support";
    // Holds the media files. The media-centre export writes beside them and the folder scan reads
    // the same place.
    QTemporaryDir medias;
    // Posters of a quality this program never encodes at: one encoding more would show.
    const auto poster = [](int k) {
        // The width and the tint change with k, so the three files differ and a swapped poster
        // cannot pass. The largest red is 62 * 3 + 3 * 20 = 246, so no colour value passes 255.
        QImage image(60 + k, 90, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb(x * 3 + k * 20, y * 2, (x + y) % 256));
        QByteArray jpeg;
        QBuffer tampon(&jpeg);
        tampon.open(QIODevice::WriteOnly);
        QImageWriter ecrivain(&tampon, "jpeg");
        ecrivain.setQuality(93);
        // An EXPECT, since GoogleTest's ASSERT macros return without a value and this lambda
        // returns the file.
        EXPECT_TRUE(ecrivain.write(image));
        return jpeg;
    };
    // The names in the form the record must give: separated by a CR, though they are stored below
    // with line feeds.
    const QString acteurs = QStringLiteral("Alain Delon\rFran\u00e7ois P\u00e9rier");
    const QString realisateurs = QStringLiteral("Jean-Pierre Melville\rJacques Deray");
    // Kept by title, which survives an import. The titles are kept by ID, from which the poster
    // file names are built, and so must be refreshed after each import.
    QMap<QString, QByteArray> affiches;
    QMap<qint64, QString> titres;
    for (int k = 1; k <= 3; ++k) {
        const QString titre = QStringLiteral("Film %1").arg(k);
        // A real file at the linked path: the poster is later looked for beside it.
        const QString media = QDir(medias.path()).filePath(titre + QStringLiteral(".avi"));
        ASSERT_TRUE(FichiersExport::EcrireFichier(media, "video").isEmpty());
        // Line feeds as another program may have stored them.
        const qint64 id =
            AddFilm({{QStringLiteral("TitreVF"), titre},
                     {QStringLiteral("Acteurs"), QString(acteurs).replace(u'\r', u'\n')},
                     {QStringLiteral("Realisateurs"), QString(realisateurs).replace(u'\r', u'\n')},
                     {QStringLiteral("MediaType"), QStringLiteral("FICHIER")},
                     {QStringLiteral("MediaChemin"), QDir::toNativeSeparators(media)}});
        affiches.insert(titre, poster(k));
        AddPoster(id, affiches.value(titre));
        titres.insert(id, titre);
    }
    // Proves that encoding these files once more changes their bytes. Without that, a needless
    // encoding would pass the comparisons below unseen.
    ASSERT_NE(Commun::EncoderImage(QImage::fromData(affiches.first()), "JPG"), affiches.first());
    // The stored poster files by film title.
    const auto stockees = [this] {
        // Read straight from the table, since the record gives a decoded picture and the point
        // here is the bytes.
        QMap<QString, QByteArray> a;
        QSqlQuery q = Exec(QStringLiteral("SELECT f.TitreVF, a.Affiche FROM ") + T(QStringLiteral("films")) +
                           QStringLiteral(" f JOIN ") + T(QStringLiteral("affiches")) +
                           QStringLiteral(" a ON a.IDFilm = f.ID"));
        while (q.next())
            a.insert(q.value(0).toString(), q.value(1).toByteArray());
        return a;
    };
    // The starting point: the stored bytes are those built above.
    ASSERT_EQ(stockees(), affiches);

    enum Voie { XML, CSV, MediaCenter };
    // Each way exports the films that the way before it imported, so a small alteration would
    // carry over and show.
    for (const Voie voie : {XML, CSV, MediaCenter}) {
        SCOPED_TRACE(voie == XML ? "XML" : voie == CSV ? "CSV" : "media centre");
        // The enumerator's number is the folder's name: "0", "1" or "2".
        const QString sous = QDir(dossier.path()).filePath(QString::number(voie));
        QDir().mkpath(sous);
        ParametresExport e;
        e.etape = voie == XML   ? ParametresExport::XML
                  : voie == CSV ? ParametresExport::CSV
                                : ParametresExport::MediaCenter;
        e.dossier = sous;
        // The media-centre files take their names from the media, so there is no file or folder
        // name to give.
        if (voie != MediaCenter) {
            e.fichierFilms = QStringLiteral("films");
            e.dossierAffiches = QStringLiteral("affiches");
        }
        RapportEnregistre rapportExport;
        const ResultatExport exporte = ExporterFilms(e, *db, rapportExport);
        ASSERT_EQ(exporte.films, 3) << rapportExport.Textes().join(u'\n').toStdString();
        ASSERT_EQ(exporte.affiches, 3);
        // Each poster is written as its stored file.
        for (auto it = titres.cbegin(); it != titres.cend(); ++it) {
            // "Film 1.tbn" beside "Film 1.avi" for a media centre; otherwise a name built from the
            // film's current ID, in the poster folder.
            const QString fichier =
                voie == MediaCenter
                    ? QDir(medias.path()).filePath(it.value() + QStringLiteral(".tbn"))
                    : QDir(sous).filePath(QStringLiteral("affiches/") + FichiersExport::NomAffiche(it.key()));
            QFile f(fichier);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << fichier.toStdString();
            const QByteArray ecrit = f.readAll();
            // Compared inside EXPECT_TRUE, as EXPECT_EQ would print two whole picture files on a
            // failure; the sizes are enough.
            EXPECT_TRUE(ecrit == affiches.value(it.value()))
                << fichier.toStdString() << ": " << ecrit.size() << " bytes for "
                << affiches.value(it.value()).size();
        }
        if (voie == XML) {
            // The names as the record gives them.
            QFile f(QDir(sous).filePath(e.fichierFilms));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            QXmlStreamReader xml(&f);
            QStringList lus;
            while (!xml.atEnd())
                if (xml.readNext() == QXmlStreamReader::StartElement &&
                    (xml.name() == QLatin1String("Acteurs") || xml.name() == QLatin1String("Realisateurs")))
                    lus << xml.readElementText();
            // An XML reader turns a bare CR into a line feed, as the standard asks. A CR read here
            // therefore means that the file holds it as a character reference.
            EXPECT_EQ(lus,
                      QStringList({acteurs, realisateurs, acteurs, realisateurs, acteurs, realisateurs}));
        }

        Vider();
        ParametresImport p;
        DonneesImport d;
        RapportEnregistre lecture;
        // The scan makes films of the .avi files and what lies beside them, so it takes a folder
        // and extensions instead of files to read.
        if (voie == MediaCenter) {
            p.FilePath = medias.path();
            p.ExtensionList = {QStringLiteral("avi")};
            const ParametresConnexion c = ParametresConnexion::DuProfil(ReglagesPreferences());
            TravailFond fil(TravailFond::Fil::ParTravail);
            // As in Importer, the wait below must end before d or its messages are read.
            fil.Demarrer([&](const std::atomic<bool>&) { ScanDiskImport(p, d, lecture, c); });
            fil.Attendre();
        } else {
            p.MoviePath = QDir(sous).filePath(e.fichierFilms);
            p.PosterPath = QDir(sous).filePath(e.dossierAffiches);
            p.Ignore1stLine = true;
            p.Encoding = QStringLiteral("UTF8");
            if (voie == XML) {
                XMLImport(p, d, lecture);
            } else {
                CSVParser films, emprunts;
                CSVImport(p, d, lecture, films, emprunts);
            }
        }
        ASSERT_FALSE(d.PreProcessError) << lecture.Textes().join(u'\n').toStdString();
        const ResultatEcritureImport r = Importer(d, p);
        EXPECT_EQ(r.films, 3);
        EXPECT_EQ(r.affiches, 3);
        Reconnect();
        const QMap<QString, QByteArray> importees = stockees();
        EXPECT_EQ(importees.keys(), affiches.keys());
        for (auto it = affiches.cbegin(); it != affiches.cend(); ++it)
            EXPECT_TRUE(importees.value(it.key()) == it.value())
                << it.key().toStdString() << ": " << importees.value(it.key()).size() << " bytes for "
                << it.value().size();
        db->SelectID(nullptr);
        // The films have new IDs since the import, and the next turn needs them to find the
        // exported posters.
        titres.clear();
        for (qint64 id : db->IDList()) {
            const auto film = db->ReadID(QString::number(id), false);
            const QString titre = film->GetValue(QStringLiteral("TitreVF")).toString();
            SCOPED_TRACE(titre.toStdString());
            EXPECT_EQ(film->GetValue(QStringLiteral("Acteurs")).toString(), acteurs);
            EXPECT_EQ(film->GetValue(QStringLiteral("Realisateurs")).toString(), realisateurs);
            titres.insert(id, titre);
        }
        EXPECT_EQ(titres.size(), 3);
    }
}

// The poster and fan-art addresses of a media-centre file come back whole through a folder scan, the
// collection, the media-centre export beside the media under its default options and a second scan,
// cycle after cycle; the thumb of the film's own poster file that the export adds stays out of them.
TEST_P(AllerRetour, BlocsMediaCenterIntacts) {
    // One media file with its description: nom is both the file name and the title, affiches the
    // thumbs directly under the film, fanarts those inside the fanart element.
    struct Cas {
        const char* nom;
        QStringList affiches;
        QStringList fanarts;
        bool sonAffiche; // the file names its own poster first, as the export writes it
    };
    const QList<Cas> cas{
        {"Deux", {"http://p1", "http://p2"}, {"http://f1", "http://f2"}, false},
        {"Trois", {"http://a/p1.jpg", "http://a/p2.jpg", "http://a/p3.jpg"}, {}, false},
        {"Fanarts", {}, {"http://f/1.jpg", "http://f/2.jpg", "http://f/3.jpg"}, false},
        {"Exporte", {"http://e/p.jpg"}, {"http://e/f1.jpg", "http://e/f2.jpg"}, true},
    };
    QTemporaryDir medias;
    const QDir m(medias.path());
    for (const Cas& c : cas) {
        const QString nom = QLatin1String(c.nom);
        ASSERT_TRUE(FichiersExport::EcrireFichier(m.filePath(nom + ".avi"), "video").isEmpty());
        // Put together without escaping, so the names and addresses of the cases must hold no "&"
        // or "<".
        QByteArray nfo = "<movie><title>" + nom.toUtf8() + "</title>";
        if (c.sonAffiche)
            nfo += "<thumb>" + nom.toUtf8() + ".tbn</thumb>";
        for (const QString& a : c.affiches)
            nfo += "<thumb>" + a.toUtf8() + "</thumb>";
        nfo += "<fanart>";
        for (const QString& f : c.fanarts)
            nfo += "<thumb>" + f.toUtf8() + "</thumb>";
        nfo += "</fanart></movie>";
        ASSERT_TRUE(FichiersExport::EcrireFichier(m.filePath(nom + ".nfo"), nfo).isEmpty());
    }
    // The comments of the films a scan of the folder reads, by title.
    const auto scanner = [&] {
        // Gives back both what the scan read, ready for Importer, and the comments by title for
        // the comparisons.
        ParametresImport p;
        p.FilePath = medias.path();
        p.ExtensionList = {QStringLiteral("avi")};
        DonneesImport d;
        RapportEnregistre lecture;
        const ParametresConnexion c = ParametresConnexion::DuProfil(ReglagesPreferences());
        TravailFond fil(TravailFond::Fil::ParTravail);
        fil.Demarrer([&](const std::atomic<bool>&) { ScanDiskImport(p, d, lecture, c); });
        fil.Attendre();
        EXPECT_FALSE(d.PreProcessError) << lecture.Textes().join(u'\n').toStdString();
        QMap<QString, QString> commentaires;
        for (const FicheFilmImport& f : d.FilmsImport)
            commentaires.insert(f.Valeur(QStringLiteral("TitreVF")),
                                f.Valeur(QStringLiteral("Commentaires")));
        return std::pair{d, commentaires};
    };
    auto [lus, avant] = scanner();
    ASSERT_EQ(avant.size(), 4);
    // The case "Exporte" names its own .tbn file. Kept in the comments, it would be written again
    // beside the one the export adds, and grow with each cycle.
    for (const Cas& c : cas)
        EXPECT_FALSE(avant.value(QLatin1String(c.nom)).contains(QLatin1String(".tbn"))) << c.nom;
    // The first cycle starts from the files written by hand, the second from those the export
    // wrote.
    for (int cycle = 1; cycle <= 2; ++cycle) {
        SCOPED_TRACE(cycle);
        ParametresImport p;
        ASSERT_EQ(Importer(lus, p).films, 4);
        Reconnect();

        ParametresExport e;
        e.etape = ParametresExport::MediaCenter;
        e.dossier = dossier.path();
        // The files the test wrote first stand for a media centre's: the user lets them be replaced.
        e.mediaCenter.replaceOthers = true;
        RapportEnregistre rapportExport;
        ASSERT_EQ(ExporterFilms(e, *db, rapportExport).films, 4)
            << rapportExport.Textes().join(u'\n').toStdString();
        for (const Cas& c : cas) {
            SCOPED_TRACE(c.nom);
            QFile f(m.filePath(QLatin1String(c.nom) + ".nfo"));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            QDomDocument d;
            ASSERT_TRUE(bool(d.setContent(f.readAll())));
            QStringList affiches, fanarts;
            // Goes through the root's direct children, so the thumbs inside the fanart element are
            // not taken for posters.
            for (QDomElement t = d.documentElement().firstChildElement(QStringLiteral("thumb")); !t.isNull();
                 t = t.nextSiblingElement(QStringLiteral("thumb")))
                affiches << t.text();
            const QDomElement fanart = d.documentElement().firstChildElement(QStringLiteral("fanart"));
            for (QDomElement t = fanart.firstChildElement(QStringLiteral("thumb")); !t.isNull();
                 t = t.nextSiblingElement(QStringLiteral("thumb")))
                fanarts << t.text();
            EXPECT_EQ(affiches, QStringList{QLatin1String(c.nom) + ".tbn"} + c.affiches);
            EXPECT_EQ(fanarts, c.fanarts);
        }
        // Scanned into an empty collection again, so that every film comes ticked.
        Vider();
        auto [relus, apres] = scanner();
        // The comments are compared with those of the very first scan, not of the cycle before, so
        // no slow drift can pass.
        EXPECT_EQ(apres, avant);
        // What was just read is what the next cycle imports.
        lus = std::move(relus);
    }
}

// Runs each test once per engine, with the engine's name as the suffix of the test's name.
INSTANTIATE_TEST_SUITE_P(Moteurs, AllerRetour, ::testing::Values(Engine::SQLite, Engine::MySQL),
                         [](const auto& i) { return EngineName(i).toStdString(); });
