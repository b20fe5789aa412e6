// Whole export runs over a collection on both engines: the films read a chunk at a time, the files of
// each format, the stop, unreadable films.
#include "export/ExportFilms.h"
#include "../import/ImportFixtures.h"
#include "FichiersOuverts.h"
#include "core/CommunImages.h"
#include "db/DbTestUtil.h"
#include "db/ParametresConnexion.h"
#include "db/StorageFixture.h"
#include "db/mrtDBRecord.h"
#include "export/EcrivainXML.h"
#include "export/FichiersExport.h"
#include "process/ProcessIcons.h"
#include "support/DisquePlein.h"
#include "support/FichierLimite.h"
#include "support/RapportEnregistre.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

namespace {

class ExportFilms : public StorageTest {
protected:
    // Films "Film 1" to "Film n", film k lent k - 1 times, the odd ones with a poster.
    QList<qint64> Remplir(int n) {
        QList<qint64> ids;
        for (int k = 1; k <= n; ++k) {
            const qint64 id = AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Film %1 & \u00e9").arg(k)},
                                       {QStringLiteral("EntreePrix"), 12.5},
                                       {QStringLiteral("Acteurs"), QStringLiteral("A\nB")}});
            for (int e = 1; e < k; ++e)
                AddLoan(id, QStringLiteral("Ami %1").arg(e), QStringLiteral("2024-01-0%1").arg(e),
                        QStringLiteral("0000-00-00"));
            if (k % 2)
                AddPoster(id, Commun::EncoderImage(TestPicture(100, 150, Qt::red), "JPG"));
            ids << id;
        }
        return ids;
    }

    ParametresExport Parametres(ParametresExport::Etape etape) {
        ParametresExport p;
        p.etape = etape;
        p.dossier = dossier.path();
        p.tailleLot = 3;
        return p;
    }

    // An XML run into `cible` as a backup makes it: movies, loans and posters under their usual names.
    ParametresExport ParametresVers(const QString& cible, bool cree) {
        ParametresExport p = Parametres(ParametresExport::XML);
        p.dossier = cible;
        p.dossierCree = cree;
        p.fichierFilms = QStringLiteral("Films.XML");
        p.fichierEmprunts = QStringLiteral("Prets.XML");
        p.dossierAffiches = QStringLiteral("Posters");
        return p;
    }

    static int Compte(const QByteArray& xml, const QString& element) {
        QXmlStreamReader r(xml);
        int n = 0;
        while (!r.atEnd())
            if (r.readNext() == QXmlStreamReader::StartElement && r.name() == element)
                ++n;
        return r.hasError() ? -1 : n;
    }

    static QByteArray Lire(const QString& chemin) {
        QFile f(chemin);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dossier;
};

} // namespace

// A poster folder that cannot be made is told with the reason: here a file has its name. The films are
// exported all the same.
TEST_P(ExportFilms, UnDossierDAffichesQuiNePeutEtreCreeDitPourquoi) {
    Remplir(2);
    ParametresExport p = Parametres(ParametresExport::XML);
    p.fichierFilms = QStringLiteral("Marovinta_Movies.XML");
    p.dossierAffiches = QStringLiteral("Posters");
    QFile gene(QDir(dossier.path()).filePath(QStringLiteral("Posters")));
    ASSERT_TRUE(gene.open(QIODevice::WriteOnly));
    gene.close();
    RapportEnregistre rapport;
    const ResultatExport r = ExporterFilms(p, *db, rapport);
    EXPECT_EQ(r.films, 2);
    const QString textes = rapport.Textes().join(u'\n');
    EXPECT_TRUE(textes.contains(QStringLiteral("Posters"))) << textes.toStdString();
    EXPECT_TRUE(textes.contains(QStringLiteral(": a file has its name, where the posters' folder would go")))
        << textes.toStdString();
    EXPECT_FALSE(textes.contains(QStringLiteral("the folder is missing"))) << textes.toStdString();
}

// A stored poster no reader decodes is not exported, and each film whose poster is left out is named, in the
// posters' folder as beside a media centre's files.
TEST_P(ExportFilms, UneAfficheIllisibleEstDite) {
    const qint64 bonne = AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Bonne")}});
    AddPoster(bonne, Commun::EncoderImage(TestPicture(30, 40, Qt::blue), "JPG"));
    const qint64 abimee = AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Abîmée")}});
    AddPoster(abimee, QByteArray("II*\0 not a picture any reader takes"));
    // A drawing that would show a picture of the disk is no poster either.
    QTemporaryDir ailleurs;
    const QString png = ailleurs.filePath(QStringLiteral("ailleurs.png"));
    {
        QFile f(png);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Commun::EncoderImage(TestPicture(30, 20, Qt::red), "PNG"));
    }
    const qint64 dessin = AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Dessin")}});
    AddPoster(dessin, testsupport::DessinNommant(png));
    const QStringList attendu{
        QStringLiteral("'Abîmée': its poster could not be read, so it was not exported"),
        QStringLiteral("'Dessin': its poster could not be read, so it was not exported")};
    for (const ParametresExport::Etape etape : {ParametresExport::CSV, ParametresExport::MediaCenter}) {
        SCOPED_TRACE(int(etape));
        ParametresExport p = Parametres(etape);
        p.fichierFilms = QStringLiteral("films.txt");
        p.dossierAffiches = etape == ParametresExport::CSV ? QStringLiteral("Posters") : QString();
        p.mediaCenter.createFolder = false;
        RapportEnregistre rapport;
        const ResultatExport r = ExporterFilms(p, *db, rapport);
        EXPECT_EQ(r.affiches, 1);
        EXPECT_EQ(rapport.Textes(), attendu);
    }
}

TEST_P(ExportFilms, XMLParMorceauxAvecEmpruntsEtAffiches) {
    const QList<qint64> ids = Remplir(7);
    ParametresExport p = Parametres(ParametresExport::XML);
    p.fichierFilms = QStringLiteral("Marovinta_Movies.XML");
    p.fichierEmprunts = QStringLiteral("Marovinta_Lent.XML");
    p.dossierAffiches = QStringLiteral("Posters");
    p.reduireAffiches = true;
    p.largeurMax = 50;
    p.inclureTitre = true;
    RapportEnregistre rapport;
    const ResultatExport r = ExporterFilms(p, *db, rapport);
    EXPECT_EQ(r.films, 7);
    EXPECT_EQ(r.emprunts, 21);
    EXPECT_EQ(r.affiches, 4);
    EXPECT_FALSE(r.arrete);
    EXPECT_TRUE(rapport.Messages().isEmpty()) << rapport.Textes().join(u'\n').toStdString();
    ASSERT_EQ(rapport.Progressions().size(), 7);
    EXPECT_EQ(rapport.Progressions().last().texte, QStringLiteral("7/7"));
    const QDir d(dossier.path());
    const QByteArray films = Lire(d.filePath(p.fichierFilms));
    EXPECT_EQ(Compte(films, QStringLiteral("film")), 7);
    EXPECT_TRUE(films.contains("<TitreVF>Film 1 &amp; \xC3\xA9</TitreVF>"));
    EXPECT_TRUE(films.contains("<EntreePrix>12.50</EntreePrix>"));
    // Films come in the order of the search, each with its own values.
    EXPECT_LT(films.indexOf("Film 2 "), films.indexOf("Film 3 "));
    const QByteArray prets = Lire(d.filePath(p.fichierEmprunts));
    EXPECT_EQ(Compte(prets, QStringLiteral("Emprunt")), 21);
    EXPECT_EQ(Compte(prets, QStringLiteral("TitreVF")), 21);
    const QImage affiche(d.filePath(QStringLiteral("Posters/") + FichiersExport::NomAffiche(ids[0])));
    EXPECT_EQ(affiche.size(), QSize(50, 75));
    EXPECT_FALSE(
        QFileInfo::exists(d.filePath(QStringLiteral("Posters/") + FichiersExport::NomAffiche(ids[1]))));
}

// Posters kept at full size, each larger decoded than the picture reader may allocate: an export that
// keeps their size writes each as it is stored, byte for byte, without decoding it (the posters folder
// of XML and CSV, the media centre's poster copies), and the search for another program's files finds
// the poster copy that the run would replace.
TEST_P(ExportFilms, AffichesPleineTailleEcritesTellesQuellesSansLesDecoder) {
    QTemporaryDir medias;
    ASSERT_TRUE(CopierArbre(DossierCentre(), medias.path()));
    const QString jardin = QDir(medias.path()).filePath(QStringLiteral("Le Jardin (2011)/Le Jardin (2011)"));
    ASSERT_TRUE(QFile::copy(jardin + "-poster.jpg", jardin + ".tbn"));
    // Five films, one linked to the media beside the other program's files, the fourth without a poster.
    const Qt::GlobalColor couleurs[] = {Qt::red, Qt::green, Qt::blue, Qt::white, Qt::yellow};
    QMap<qint64, QByteArray> stockees;
    for (int k = 0; k < 5; ++k) {
        QVariantMap colonnes{{QStringLiteral("TitreVF"), QStringLiteral("Film %1").arg(k)}};
        if (k == 0) {
            colonnes.insert(QStringLiteral("MediaType"), QStringLiteral("FICHIER"));
            colonnes.insert(QStringLiteral("MediaChemin"), QString(jardin + ".avi"));
        }
        const qint64 id = AddFilm(colonnes);
        if (k == 3)
            continue;
        stockees.insert(id, Commun::EncoderImage(TestPicture(600, 900, couleurs[k]), "JPG"));
        AddPoster(id, stockees.value(id));
    }
    const int limite = QImageReader::allocationLimit();
    const auto retablir = qScopeGuard([limite] { QImageReader::setAllocationLimit(limite); });
    QImageReader::setAllocationLimit(1); // megabytes: a 600x900 picture needs 2
    {
        QImage trop;
        ASSERT_FALSE(trop.loadFromData(stockees.first()));
    }

    const struct {
        ParametresExport::Etape etape;
        const char* fichier;
    } cas[] = {{ParametresExport::XML, "films.xml"},
               {ParametresExport::CSV, "films.csv"},
               {ParametresExport::MediaCenter, nullptr}};
    for (const auto& c : cas) {
        SCOPED_TRACE(int(c.etape));
        QTemporaryDir sortie;
        ParametresExport p = Parametres(c.etape);
        p.dossier = sortie.path();
        p.tailleLot = 2;
        if (c.fichier) {
            p.fichierFilms = QString::fromLatin1(c.fichier);
            p.dossierAffiches = QStringLiteral("Posters");
        } else {
            p.mediaCenter.createFolder = false;
            p.mediaCenter.replaceOthers = true;
            FichiersAutruiExport autrui = ChercherFichiersDAutrui(p, *db);
            ASSERT_TRUE(autrui.lu) << autrui.erreur.toStdString();
            autrui.fichiers.sort();
            EXPECT_EQ(autrui.fichiers.join(u'\n').toStdString(),
                      QString(jardin + ".nfo\n" + jardin + ".tbn").toStdString());
        }
        RapportEnregistre rapport;
        const ResultatExport r = ExporterFilms(p, *db, rapport);
        EXPECT_TRUE(rapport.Messages().isEmpty()) << rapport.Textes().join(u'\n').toStdString();
        EXPECT_EQ(r.films, 5);
        EXPECT_EQ(r.affiches, 4);
        if (c.fichier) {
            const QDir affiches(QDir(sortie.path()).filePath(QStringLiteral("Posters")));
            EXPECT_EQ(affiches.entryList(QDir::Files).size(), 4);
            for (auto it = stockees.cbegin(); it != stockees.cend(); ++it)
                EXPECT_TRUE(Lire(affiches.filePath(FichiersExport::NomAffiche(it.key()))) == it.value())
                    << it.key();
        } else {
            // The first film's copy beside its media, the others in the export folder.
            QList<QByteArray> copies{Lire(jardin + ".tbn")};
            for (const QString& nom : QDir(sortie.path()).entryList({QStringLiteral("*.tbn")}))
                copies << Lire(QDir(sortie.path()).filePath(nom));
            QList<QByteArray> attendues = stockees.values();
            std::sort(copies.begin(), copies.end());
            std::sort(attendues.begin(), attendues.end());
            EXPECT_TRUE(copies == attendues) << copies.size();
        }
    }
}

// A run a slice at a time (the legacy window, which shows each film as it goes) gives the film exported
// last with its poster's picture, whatever the format.
TEST_P(ExportFilms, LeDernierFilmExporteVientAvecSonAffiche) {
    const QList<qint64> ids = Remplir(3);
    for (const ParametresExport::Etape etape : {ParametresExport::XML, ParametresExport::MediaCenter}) {
        SCOPED_TRACE(int(etape));
        QTemporaryDir sortie;
        ParametresExport p = Parametres(etape);
        p.dossier = sortie.path();
        p.tailleLot = 2;
        p.lireAffiches = true;
        RapportEnregistre rapport;
        ExportEnCours run(p, *db, rapport);
        run.Preparer();
        QStringList vus;
        while (!run.Fini()) {
            run.Tranche(0);
            const mrtDBRecord* film = run.DernierFilm();
            ASSERT_TRUE(film);
            const QImage affiche = film->GetValue(QStringLiteral("Affiche")).value<QImage>();
            vus << QStringLiteral("%1 %2x%3")
                       .arg(film->GetValue(QStringLiteral("ID")).toLongLong())
                       .arg(affiche.width())
                       .arg(affiche.height());
        }
        run.Terminer();
        EXPECT_EQ(
            vus.join(u',').toStdString(),
            QStringLiteral("%1 100x150,%2 0x0,%3 100x150").arg(ids[0]).arg(ids[1]).arg(ids[2]).toStdString());
        EXPECT_TRUE(rapport.Messages().isEmpty()) << rapport.Textes().join(u'\n').toStdString();
    }
}

TEST_P(ExportFilms, CSVEtArretAuQuatriemeFilm) {
    const QList<qint64> ids = Remplir(10);
    ParametresExport p = Parametres(ParametresExport::CSV);
    p.films = ParametresExport::Films::Liste;
    p.ids = ids;
    p.fichierFilms = QStringLiteral("Marovinta_Movies.CSV");
    p.fichierEmprunts = QStringLiteral("Marovinta_Lent.CSV");
    RapportEnregistre rapport;
    rapport.ArreterApres(3);
    const ResultatExport r = ExporterFilms(p, *db, rapport);
    EXPECT_TRUE(r.arrete);
    EXPECT_EQ(r.films, 4);
    EXPECT_EQ(r.emprunts, 0 + 1 + 2 + 3);
    EXPECT_EQ(rapport.Progressions().last().texte, QStringLiteral("4/10"));
    EXPECT_EQ(rapport.Textes(), QStringList({QStringLiteral("Process cancelled by user")}));
    const QByteArray films = Lire(QDir(dossier.path()).filePath(p.fichierFilms));
    EXPECT_EQ(films.count('\n'), 5); // labels and 4 films
    EXPECT_TRUE(films.contains("\"A, B\""));
    EXPECT_TRUE(films.contains("\"12,50\""));
    MessagesFinExport(r, p.etape, rapport);
    EXPECT_EQ(rapport.Textes().mid(1),
              QStringList({QStringLiteral("--- End of export  ---"), QStringLiteral("4 movie(s) exported"),
                           QStringLiteral("6 lent(s) exported"), QStringLiteral("0 poster(s) exported")}));
}

// A listed film that is no longer in the database (another user deleted it meanwhile) is told as such
// and skipped; the others are exported.
TEST_P(ExportFilms, UnFilmIllisibleEstSignaleEtSaute) {
    const QList<qint64> ids = Remplir(2);
    for (const ParametresExport::Etape etape : {ParametresExport::XML, ParametresExport::MediaCenter}) {
        SCOPED_TRACE(int(etape));
        ParametresExport p = Parametres(etape);
        p.films = ParametresExport::Films::Liste;
        p.ids = {ids[0], 99999, ids[1]};
        p.fichierFilms = QStringLiteral("films.xml");
        RapportEnregistre rapport;
        const ResultatExport r = ExporterFilms(p, *db, rapport);
        EXPECT_EQ(r.films, 2);
        EXPECT_EQ(rapport.Textes().join(u'\n').toStdString(), "Movie 99999 is no longer in the database");
    }
    const QByteArray films = Lire(QDir(dossier.path()).filePath(QStringLiteral("films.xml")));
    EXPECT_EQ(Compte(films, QStringLiteral("film")), 2);
    EXPECT_EQ(films.count("Film 2 "), 1);
}

TEST_P(ExportFilms, RienAExporterEtMediaCenter) {
    ParametresExport vide = Parametres(ParametresExport::Aucune);
    RapportEnregistre rapport;
    const ResultatExport r0 = ExporterFilms(vide, *db, rapport);
    EXPECT_EQ(r0.films, 0);
    MessagesFinExport(r0, ParametresExport::MediaCenter, rapport);
    EXPECT_EQ(rapport.Textes().size(), 3);

    Remplir(3);
    ParametresExport p = Parametres(ParametresExport::MediaCenter);
    p.mediaCenter.createFolder = false;
    RapportEnregistre r2;
    const ResultatExport r = ExporterFilms(p, *db, r2);
    EXPECT_EQ(r.films, 3);
    EXPECT_EQ(r.affiches, 2);
    EXPECT_EQ(QDir(dossier.path()).entryList({QStringLiteral("*.nfo")}).size(), 3);
}

// The bytes of every file under `dossier`, by path.
static QMap<QString, QByteArray> Contenus(const QString& dossier) {
    QMap<QString, QByteArray> r;
    QDirIterator it(dossier, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        r.insert(f.fileName(), f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("?"));
    }
    return r;
}

// Beside the films of a current media centre's folder (its own .nfo and a poster copy of its own)
// the export, as its defaults ask, replaces none of them unless the user says so, and tells how many
// it replaced or kept; the program's own earlier files, marked or not, are replaced as before. Two
// films linked to the same media meet the same files: each is listed and counted once.
TEST_P(ExportFilms, LesFichiersDuCentreMultimediaNeSontRemplacesQueSurDemande) {
    QTemporaryDir medias;
    ASSERT_TRUE(CopierArbre(DossierCentre(), medias.path()));
    const QDir m(medias.path());
    const QString jardin = m.filePath(QStringLiteral("Le Jardin (2011)/Le Jardin (2011)"));
    const QString ombres = m.filePath(QStringLiteral("Les Ombres du port (2004)/Les Ombres du port (2004)"));
    // A poster copy the media centre made beside one film.
    ASSERT_TRUE(QFile::copy(m.filePath(QStringLiteral("Le Jardin (2011)/Le Jardin (2011)-poster.jpg")),
                            jardin + ".tbn"));
    const QByteArray poster = Commun::EncoderImage(TestPicture(30, 40, Qt::blue), "JPG");
    for (const QString& media : QStringList{jardin + ".avi", ombres + ".mkv", jardin + ".avi"}) {
        const qint64 id = AddFilm({{QStringLiteral("TitreVF"), QFileInfo(media).completeBaseName()},
                                   {QStringLiteral("MediaType"), QStringLiteral("FICHIER")},
                                   {QStringLiteral("MediaChemin"), media}});
        AddPoster(id, poster);
    }
    const QMap<QString, QByteArray> avant = Contenus(medias.path());
    ParametresExport p = Parametres(ParametresExport::MediaCenter);

    // Two files are another's: the description and the poster copy beside the one media.
    FichiersAutruiExport autrui = ChercherFichiersDAutrui(p, *db);
    ASSERT_TRUE(autrui.lu) << autrui.erreur.toStdString();
    autrui.fichiers.sort();
    EXPECT_EQ(autrui.fichiers.join(u'\n').toStdString(),
              QString(jardin + ".nfo\n" + jardin + ".tbn").toStdString());

    // Kept: not a byte of them changes; the other film gets its files, and the report says so.
    RapportEnregistre rapport;
    ResultatExport r = ExporterFilms(p, *db, rapport);
    MessagesFinExport(r, p.etape, rapport);
    EXPECT_EQ(r.films, 1);
    EXPECT_EQ(r.autresGardes, 2);
    EXPECT_EQ(r.autresRemplaces, 0);
    QMap<QString, QByteArray> apres = Contenus(medias.path());
    for (auto it = avant.cbegin(); it != avant.cend(); ++it)
        EXPECT_TRUE(apres.value(it.key()) == it.value()) << it.key().toStdString();
    EXPECT_TRUE(apres.contains(ombres + ".nfo"));
    EXPECT_TRUE(apres.contains(ombres + ".tbn"));
    EXPECT_TRUE(rapport.Textes().contains(
        QStringLiteral("2 file(s) that another program wrote beside the movies kept, not exported")))
        << rapport.Textes().join(u'\n').toStdString();

    // The program's own files are not another's: a second run finds the same two, and only them.
    autrui = ChercherFichiersDAutrui(p, *db);
    EXPECT_EQ(autrui.fichiers.size(), 2);

    // An earlier file of the program's own form, without its mark, is its own too.
    const QByteArray ancien =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<movie>\n  <title>T</title>\n"
        "  <originaltitle></originaltitle>\n  <director></director>\n  <year>2004</year>\n"
        "  <runtime>0 mn</runtime>\n  <country></country>\n  <rating>0</rating>\n"
        "  <genre></genre>\n  <thumb>Les Ombres du port (2004).tbn</thumb>\n"
        "  <outline>S</outline>\n  <plot>S</plot>\n</movie>\n";
    ASSERT_TRUE(FichiersExport::EcrireFichier(ombres + ".nfo", ancien).isEmpty());
    EXPECT_TRUE(NFODuProgramme(ancien));
    autrui = ChercherFichiersDAutrui(p, *db);
    EXPECT_EQ(autrui.fichiers.size(), 2);

    // Replaced when the user says so.
    p.mediaCenter.replaceOthers = true;
    RapportEnregistre rapport2;
    r = ExporterFilms(p, *db, rapport2);
    MessagesFinExport(r, p.etape, rapport2);
    EXPECT_EQ(r.films, 3);
    EXPECT_EQ(r.autresRemplaces, 2);
    EXPECT_EQ(r.autresGardes, 0);
    EXPECT_TRUE(rapport2.Textes().contains(
        QStringLiteral("2 file(s) that another program wrote beside the movies replaced")));
    EXPECT_TRUE(NFODuProgramme(Contenus(medias.path()).value(jardin + ".nfo")));
    EXPECT_TRUE(ChercherFichiersDAutrui(p, *db).fichiers.isEmpty());
}

// The user's "replace" covers the files the question named: two films of one title without a folder each, the
// second takes the name "-1" during the run, and another program's poster copy there is kept and counted so.
TEST_P(ExportFilms, RemplacerNeVautQuePourLesFichiersMontres) {
    const QDir d(dossier.path());
    const QString alien = d.filePath(QStringLiteral("Alien"));
    const QByteArray vert = Commun::EncoderImage(TestPicture(10, 15, Qt::green), "JPG");
    const QByteArray jaune = Commun::EncoderImage(TestPicture(10, 15, Qt::yellow), "JPG");
    ASSERT_TRUE(FichiersExport::EcrireFichier(alien + ".tbn", vert).isEmpty());
    ASSERT_TRUE(FichiersExport::EcrireFichier(alien + "-1.tbn", jaune).isEmpty());
    const QByteArray poster = Commun::EncoderImage(TestPicture(30, 40, Qt::blue), "JPG");
    for (int i = 0; i < 2; ++i)
        AddPoster(AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Alien")}}), poster);
    ParametresExport p = Parametres(ParametresExport::MediaCenter);
    p.mediaCenter.createFolder = false;
    const FichiersAutruiExport autrui = ChercherFichiersDAutrui(p, *db);
    ASSERT_TRUE(autrui.lu) << autrui.erreur.toStdString();
    EXPECT_EQ(autrui.fichiers, QStringList{alien + ".tbn"});
    p.mediaCenter.replaceOthers = true;
    p.mediaCenter.remplacables = QSet<QString>(autrui.fichiers.cbegin(), autrui.fichiers.cend());
    RapportEnregistre rapport;
    const ResultatExport r = ExporterFilms(p, *db, rapport);
    EXPECT_EQ(r.films, 2);
    EXPECT_EQ(r.autresRemplaces, 1);
    EXPECT_EQ(r.autresGardes, 1);
    EXPECT_EQ(Lire(alien + ".tbn"), poster);
    EXPECT_EQ(Lire(alien + "-1.tbn"), jaune);
}

// Another program's files the user said to replace, on a share that takes no write: they stay, each
// failure is told, and none is counted as replaced.
TEST_P(ExportFilms, UnRemplacementRateNEstPasCompte) {
    MRT_REQUIRE_DISQUE_PLEIN(disque);
    ASSERT_TRUE(CopierArbre(DossierCentre(), disque.Dossier()));
    const QString jardin =
        QDir(disque.Dossier()).filePath(QStringLiteral("Le Jardin (2011)/Le Jardin (2011)"));
    ASSERT_TRUE(QFile::copy(jardin + "-poster.jpg", jardin + ".tbn"));
    const qint64 id = AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Le Jardin (2011)")},
                               {QStringLiteral("MediaType"), QStringLiteral("FICHIER")},
                               {QStringLiteral("MediaChemin"), QString(jardin + ".avi")}});
    AddPoster(id, Commun::EncoderImage(TestPicture(30, 40, Qt::blue), "JPG"));
    const QMap<QString, QByteArray> avant = Contenus(disque.Dossier());
    ASSERT_TRUE(disque.LectureSeule());
    ParametresExport p = Parametres(ParametresExport::MediaCenter);
    p.mediaCenter.replaceOthers = true;
    RapportEnregistre rapport;
    const ResultatExport r = ExporterFilms(p, *db, rapport);
    MessagesFinExport(r, p.etape, rapport);
    EXPECT_EQ(r.autresRemplaces, 0);
    EXPECT_EQ(rapport.Textes().filter(QStringLiteral("could not be written")).size(), 2)
        << rapport.Textes().join(u'\n').toStdString();
    EXPECT_TRUE(rapport.Textes().filter(QStringLiteral("another program wrote")).isEmpty())
        << rapport.Textes().join(u'\n').toStdString();
    EXPECT_EQ(Contenus(disque.Dossier()), avant);
}

// What is the program's description and what is not.
TEST(FichiersDAutrui, DescriptionsDuProgrammeOuDAutrui) {
    mrtDBRecord f;
    f.SetValue(QStringLiteral("TitreVF"), QStringLiteral("T"));
    f.SetValue(QStringLiteral("Acteurs"), QStringLiteral("A\rB"));
    f.SetValue(
        QStringLiteral("Commentaires"),
        QStringLiteral("[XBMC-POSTERS]\rp1\rp2[/XBMC-POSTERS]\r[XBMC-FANARTS]\rf1\rf2\r[/XBMC-FANARTS]"));
    const QByteArray propre = DocumentNFO(f, QStringLiteral("T"), OptionsMediaCenter());
    const struct {
        QByteArray octets;
        bool duProgramme;
    } cas[] = {
        {propre, true},
        {DocumentNFO(f, QStringLiteral("T"), OptionsMediaCenter(), true), true},
        // Marked, but a media centre added to it.
        {QByteArray(propre).replace("<plot>", "<playcount>0</playcount><plot>"), false},
        {QByteArray(propre).replace("<title>", "<title lang=\"fr\">"), false},
        {QByteArray(propre).replace("<genre></genre>", "<genre></genre><genre>B</genre>"), false},
        {QByteArray(propre).replace("<year></year>", ""), false},
        // Marked, its form kept, but a value changed by hand since.
        {QByteArray(propre).replace("<title>T</title>", "<title>U</title>"), false},
        // Unmarked: only the earlier form.
        {QByteArray(propre).replace("<!-- Marovinta -->", ""), true},
        {QByteArray(propre).replace("<!-- Marovinta -->", "").replace(" mn<", "<"), false},
        {"<movie><title>T</title></movie>", false},
        {Contenus(DossierCentre()).value(DossierCentre() + "/Le Jardin (2011)/Le Jardin (2011).nfo"), false},
        {"Release.Name.2004.1080p  -- ascii art --", false},
        {"", false},
    };
    for (const auto& c : cas)
        EXPECT_EQ(NFODuProgramme(c.octets), c.duProgramme) << c.octets.left(300).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Moteurs, ExportFilms, ::testing::Values(Engine::SQLite, Engine::MySQL),
                         [](const auto& i) { return EngineName(i).toStdString(); });

TEST_P(ExportFilms, UneEcritureRateeNEstPasComptee) {
    MRT_REQUIRE_DISQUE_PLEIN(disque);
    Remplir(3);
    {
        ParametresExport p = Parametres(ParametresExport::CSV);
        p.dossier = disque.Dossier();
        p.fichierFilms = QStringLiteral("films");
        p.dossierAffiches = QStringLiteral("affiches");
        ASSERT_TRUE(QDir(disque.Dossier()).mkdir(QStringLiteral("affiches")));
        ASSERT_TRUE(
            FichiersExport::EcrireFichier(QDir(p.dossier).filePath(p.fichierFilms), "ancien").isEmpty());
        disque.Remplir();
        RapportEnregistre rapport;
        const ResultatExport r = ExporterFilms(p, *db, rapport);
        EXPECT_EQ(r.films, 0);
        EXPECT_EQ(r.affiches, 0);
        EXPECT_EQ(rapport.Textes().filter(QStringLiteral("could not be written")).size(), 3)
            << rapport.Textes().join(u'\n').toStdString();
        EXPECT_EQ(Lire(QDir(p.dossier).filePath(p.fichierFilms)), "ancien");
    }
}

// A CSV file that takes only part of the films (its size limit reached): the old file stays, and the
// message names it and says why, in words of the interface.
TEST_P(ExportFilms, UnCSVCoupeDitPourquoi) {
    Remplir(2);
    AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Long")},
             {QStringLiteral("Synopsis"), QString(60000, u'x')}});
    ParametresExport p = Parametres(ParametresExport::CSV);
    p.fichierFilms = QStringLiteral("Films.CSV");
    const QString chemin = QDir(p.dossier).filePath(p.fichierFilms);
    {
        RapportEnregistre rapport;
        ASSERT_EQ(ExporterFilms(p, *db, rapport).films, 3);
    }
    const qint64 taille = QFileInfo(chemin).size();
    ASSERT_TRUE(testsupport::EcrireAncien(chemin, "ancien"));
    RapportEnregistre rapport;
    {
        testsupport::LimiteTailleFichier limite(taille / 2);
        ASSERT_TRUE(limite.Active());
        ExporterFilms(p, *db, rapport);
    }
    EXPECT_EQ(Lire(chemin), "ancien");
    EXPECT_EQ(rapport.Textes().filter(QStringLiteral("could not be written")).join(u'\n').toStdString(),
              chemin.toStdString() +
                  " could not be written: the file could not be written whole (disk full or file too large)");
}

// The XML files of a run cut by the file-size limit, the films' amid their writing and the loans' at
// their end: the old files stay, and each message names its file and why, in the interface's language.
TEST_P(ExportFilms, UnXMLCoupeDitPourquoiDansLaLangueDeLInterface) {
    Remplir(3);
    AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Long")},
             {QStringLiteral("Synopsis"), QString(60000, u'x')}});
    ParametresExport p = Parametres(ParametresExport::XML);
    p.fichierFilms = QStringLiteral("Films.XML");
    p.fichierEmprunts = QStringLiteral("Prets.XML");
    const QString films = QDir(p.dossier).filePath(p.fichierFilms);
    const QString prets = QDir(p.dossier).filePath(p.fichierEmprunts);
    for (const auto& [langue, attendu] :
         {std::pair{"en",
                    QStringLiteral(" could not be written: the file could not be written whole (disk full "
                                   "or file too large)")},
          std::pair{"fr",
                    QStringLiteral(" n'a pas pu être écrit : le fichier n'a pas pu être écrit en entier "
                                   "(disque plein ou fichier trop gros)")}}) {
        SCOPED_TRACE(langue);
        testsupport::ForcedLanguage force(QString::fromLatin1(langue));
        ASSERT_TRUE(testsupport::EcrireAncien(films, "ancien"));
        ASSERT_TRUE(testsupport::EcrireAncien(prets, "anciens"));
        RapportEnregistre rapport;
        ResultatExport r;
        {
            testsupport::LimiteTailleFichier limite(120);
            ASSERT_TRUE(limite.Active());
            r = ExporterFilms(p, *db, rapport);
        }
        EXPECT_EQ(r.films, 0);
        EXPECT_EQ(r.emprunts, 0);
        EXPECT_EQ(Lire(films), "ancien");
        EXPECT_EQ(Lire(prets), "anciens");
        EXPECT_EQ(rapport.Textes().filter(QStringLiteral("Films.XML")), QStringList{films + attendu});
        EXPECT_EQ(rapport.Textes().filter(QStringLiteral("Prets.XML")), QStringList{prets + attendu});
    }
}

// A backup whose films file fails (its size limit reached amid the films) leaves nothing of itself: its
// temporary file goes at the failure, not when the run ends; the posters and the loans file it wrote go
// with the folder made for it. What was in the folder before the run stays, and so does what an export
// wrote into a folder the user chose.
TEST_P(ExportFilms, UneSauvegardeRateeNeLaisseRienDElle) {
    const QList<qint64> ids = Remplir(16);
    AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Long")},
             {QStringLiteral("Synopsis"), QString(60000, u'x')}});
    const QString ancienne = FichiersExport::NomAffiche(ids.first());
    struct Cas {
        const char* nom;
        bool cree;   // the folder was made for the run
        bool avant;  // it held a file and a poster before the run
        int restent; // posters left
    };
    const Cas cas[] = {
        {"backup", true, false, 0},
        {"backup into a folder holding files", true, true, 1},
        {"export into a chosen folder", false, false, 8},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QTemporaryDir parent;
        QString cause;
        const QString sauvegarde =
            FichiersExport::CreerDossierSauvegarde(parent.path(), QDateTime::currentDateTime(), &cause);
        ASSERT_FALSE(sauvegarde.isEmpty()) << cause.toStdString();
        const QDir d(sauvegarde);
        if (c.avant) {
            ASSERT_TRUE(d.mkdir(QStringLiteral("Posters")));
            ASSERT_TRUE(testsupport::EcrireAncien(d.filePath(QStringLiteral("autre.txt")), "autre"));
            ASSERT_TRUE(
                testsupport::EcrireAncien(d.filePath(QStringLiteral("Posters/") + ancienne), "ancienne"));
        }
        const ParametresExport p = ParametresVers(sauvegarde, c.cree);
        RapportEnregistre rapport;
        ResultatExport r;
        {
            testsupport::LimiteTailleFichier limite(40000);
            ASSERT_TRUE(limite.Active());
            ExportEnCours run(p, *db, rapport);
            run.Preparer();
            while (!run.Fini())
                run.Tranche(-1);
            // Every film done, the files not ended yet: only the loans file is still open in the folder,
            // the failed one holds no room any more.
            EXPECT_EQ(OuvertsDans(sauvegarde), 1);
            r = run.Terminer();
        }
        EnleverDossierVide(p, rapport);
        EXPECT_EQ(rapport.Textes().filter(QStringLiteral("Films.XML could not be written")).size(), 1)
            << rapport.Textes().join(u'\n').toStdString();
        EXPECT_EQ(r.films, 0);
        EXPECT_EQ(r.affiches, c.restent);
        const QStringList affiches = QDir(d.filePath(QStringLiteral("Posters"))).entryList(QDir::Files);
        EXPECT_EQ(affiches.size(), c.restent) << affiches.join(u' ').toStdString();
        EXPECT_FALSE(QFileInfo::exists(d.filePath(QStringLiteral("Films.XML"))));
        EXPECT_EQ(QFileInfo::exists(d.filePath(QStringLiteral("Prets.XML"))), !c.cree);
        if (c.avant) {
            EXPECT_EQ(Lire(d.filePath(QStringLiteral("autre.txt"))), "autre");
            EXPECT_TRUE(affiches.contains(ancienne));
        }
        const bool enleve = c.cree && !c.avant;
        EXPECT_EQ(QFileInfo::exists(sauvegarde), !enleve);
        EXPECT_EQ(rapport.Textes().contains(
                      QStringLiteral("The folder '%1' has been removed: nothing could be written in it")
                          .arg(QDir::toNativeSeparators(sauvegarde))),
                  enleve);
        if (enleve) {
            EXPECT_EQ(QDir(parent.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                      QStringList());
        }
    }
}

// A run whose film list, or a chunk of films, cannot be read writes no file of a part of the collection:
// the old files stay as they were, a backup leaves nothing of itself, and each file says why it was not
// written.
TEST_P(ExportFilms, DesFilmsIllisiblesNeRemplacentPasLesFichiers) {
    struct Cas {
        const char* nom;
        bool liste; // the film list fails; otherwise a chunk after 2 films exported
        bool cree;  // a backup's folder made for the run; otherwise a chosen folder holding old files
    };
    Remplir(7);
    // The films' table taken out of the collection's reach, then given back.
    const auto renommer = [this](const char* de, const char* vers) {
        Exec(QStringLiteral("ALTER TABLE ") + T(QString::fromLatin1(de)) + QStringLiteral(" RENAME TO ") +
             T(QString::fromLatin1(vers)));
    };
    const Cas cas[] = {
        {"film list, chosen folder", true, false},
        {"film list, backup", true, true},
        {"chunk, chosen folder", false, false},
        {"chunk, backup", false, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QTemporaryDir parent;
        const QString cible =
            c.cree ? FichiersExport::CreerDossierSauvegarde(parent.path(), QDateTime::currentDateTime())
                   : parent.path();
        ASSERT_FALSE(cible.isEmpty());
        const QDir d(cible);
        if (!c.cree) {
            ASSERT_TRUE(testsupport::EcrireAncien(d.filePath(QStringLiteral("Films.XML")), "old films"));
            ASSERT_TRUE(testsupport::EcrireAncien(d.filePath(QStringLiteral("Prets.XML")), "old loans"));
        }
        const ParametresExport p = ParametresVers(cible, c.cree);
        RapportEnregistre rapport;
        ResultatExport r;
        {
            if (c.liste)
                renommer("films", "films_hors");
            ExportEnCours run(p, *db, rapport);
            run.Preparer();
            if (!c.liste) {
                while (run.Faits() < 2)
                    run.Tranche(0);
                renommer("films", "films_hors");
            }
            while (!run.Fini())
                run.Tranche(-1);
            r = run.Terminer();
        }
        renommer("films_hors", "films");
        EnleverDossierVide(p, rapport);
        const QStringList textes = rapport.Textes();
        EXPECT_FALSE(textes.filter(QStringLiteral("SQL error")).isEmpty())
            << textes.join(u'\n').toStdString();
        for (const char* fichier : {"Films.XML", "Prets.XML"})
            EXPECT_TRUE(
                textes.contains(d.filePath(QString::fromLatin1(fichier)) +
                                QStringLiteral(" could not be written: the movies could not all be read")))
                << fichier;
        EXPECT_EQ(r.films, 0);
        EXPECT_EQ(r.emprunts, 0);
        if (c.cree) {
            EXPECT_FALSE(QFileInfo::exists(cible));
            EXPECT_EQ(QDir(parent.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                      QStringList());
        } else {
            EXPECT_EQ(testsupport::Lire(d.filePath(QStringLiteral("Films.XML"))), "old films");
            EXPECT_EQ(testsupport::Lire(d.filePath(QStringLiteral("Prets.XML"))), "old loans");
        }
    }
}

// A poster or a loan whose row cannot be read fails its chunk as a film's row does, also when the rows
// before it were read: the files are not those of the films asked for, so the old ones stay and a backup
// leaves nothing of itself.
TEST_P(ExportFilms, UneAfficheOuUnPretIllisibleNeRemplacePasLesFichiers) {
    if (mysql())
        GTEST_SKIP() << "the pages of an SQLite file";
    Remplir(4);
    const qint64 abime = AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Abime")}});
    AddPoster(abime, QByteArray(100000, 'Q'));
    // A loan read before the damaged one, so that the walk fails after its first row.
    AddLoan(abime, QStringLiteral("Ami"), QStringLiteral("2023-01-01"), QStringLiteral("2023-02-01"));
    AddLoan(abime, QString(100000, u'R'), QStringLiteral("2024-01-01"), QStringLiteral("0000-00-00"));
    Remplir(2);
    // Without their index the rows are walked in the order of their IDs, not sorted first: the damaged
    // row fails amid the walk, after the rows before it.
    Exec(QStringLiteral("DROP INDEX affiches_idx"));
    Exec(QStringLiteral("DROP INDEX emprunteurs_idx"));
    const QString fichier = QSqlDatabase::database(db->ConnectionName(), false).databaseName();
    db->CloseDatabase();
    const QString intact = fichier + QStringLiteral(".intact");
    ASSERT_TRUE(QFile::copy(fichier, intact));
    const struct {
        const char* nom;
        char octet; // the value damaged: the poster's or the borrower's name
    } cas[] = {{"poster", 'Q'}, {"loan", 'R'}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        for (const bool cree : {false, true}) {
            SCOPED_TRACE(cree ? "backup" : "chosen folder");
            db->CloseDatabase();
            ASSERT_TRUE(QFile::remove(fichier));
            ASSERT_TRUE(QFile::copy(intact, fichier));
            dbtest::breakOverflowPage(fichier, c.octet);
            if (HasFatalFailure())
                return;
            QTemporaryDir parent;
            const QString cible =
                cree ? FichiersExport::CreerDossierSauvegarde(parent.path(), QDateTime::currentDateTime())
                     : parent.path();
            ASSERT_FALSE(cible.isEmpty());
            const QDir d(cible);
            if (!cree) {
                ASSERT_TRUE(testsupport::EcrireAncien(d.filePath(QStringLiteral("Films.XML")), "old films"));
                ASSERT_TRUE(testsupport::EcrireAncien(d.filePath(QStringLiteral("Prets.XML")), "old loans"));
            }
            const ParametresExport p = ParametresVers(cible, cree);
            RapportEnregistre rapport;
            const ResultatExport r = ExporterFilms(p, *db, rapport);
            EnleverDossierVide(p, rapport);
            const QStringList textes = rapport.Textes();
            for (const char* nom : {"Films.XML", "Prets.XML"})
                EXPECT_TRUE(textes.contains(
                    d.filePath(QString::fromLatin1(nom)) +
                    QStringLiteral(" could not be written: the movies could not all be read")))
                    << nom << '\n'
                    << textes.join(u'\n').toStdString();
            EXPECT_EQ(r.films, 0);
            EXPECT_EQ(r.emprunts, 0);
            if (cree) {
                EXPECT_FALSE(QFileInfo::exists(cible));
            } else {
                EXPECT_EQ(testsupport::Lire(d.filePath(QStringLiteral("Films.XML"))), "old films");
                EXPECT_EQ(testsupport::Lire(d.filePath(QStringLiteral("Prets.XML"))), "old loans");
            }
        }
    }
}

// A chunk that the database fails stops the run there with the connection's error: a chunk refused once
// (its table out of reach while it is read), or the database lost (the SQLite file overwritten by bytes
// that are no database; the server's session killed and its account refused from then on). No later chunk
// is read: no poster of a later film lands in the folder, no film is told unreadable one by one, and the
// old files stay.
TEST_P(ExportFilms, UneLectureRateeArreteLExport) {
    const QList<qint64> ids = Remplir(7);
    mrtDatabase* base = db.get();
    // On the server, the run has a connection and an account of its own, so that its sessions are known.
    std::optional<dbtest::OwnAccount> compte;
    mrtDatabase propre;
    if (mysql()) {
        const auto serveur = *testsupport::mysqlServer();
        const QString nom = QSqlDatabase::database(db->ConnectionName()).databaseName();
        compte.emplace(QStringLiteral("mrt_export"), nom);
        ASSERT_EQ(propre.ConnectDatabase(QStringLiteral("MySQL"), {}, serveur.host, serveur.port, nom,
                                         compte->name(), compte->password(), prefix),
                  mrtDatabase::NoError)
            << propre.errorMessage().toStdString();
        base = &propre;
    }
    const auto renommer = [this](const char* de, const char* vers) {
        Exec(QStringLiteral("ALTER TABLE ") + T(QString::fromLatin1(de)) + QStringLiteral(" RENAME TO ") +
             T(QString::fromLatin1(vers)));
    };
    const auto perdre = [&] {
        if (compte) {
            compte->lock();
        } else {
            dbtest::overwriteWithNoDatabase(
                QSqlDatabase::database(db->ConnectionName(), false).databaseName());
        }
    };
    // The database lost last: nothing is read after it.
    const struct {
        const char* nom;
        bool perdue;
    } cas[] = {{"chunk refused once", false}, {"database lost", true}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        QTemporaryDir parent;
        const QDir d(parent.path());
        ASSERT_TRUE(testsupport::EcrireAncien(d.filePath(QStringLiteral("Films.XML")), "old films"));
        ASSERT_TRUE(testsupport::EcrireAncien(d.filePath(QStringLiteral("Prets.XML")), "old loans"));
        const ParametresExport p = ParametresVers(parent.path(), false);
        RapportEnregistre rapport;
        ResultatExport r;
        {
            ExportEnCours run(p, *base, rapport);
            run.Preparer();
            // The first chunk of three films read and exported, then the next one fails.
            while (run.Faits() < 3)
                run.Tranche(0);
            if (c.perdue)
                perdre();
            else
                renommer("films", "films_hors");
            if (HasFatalFailure())
                return;
            run.Tranche(0);
            if (!c.perdue)
                renommer("films_hors", "films");
            while (!run.Fini())
                run.Tranche(-1);
            EXPECT_EQ(run.Faits(), 3);
            r = run.Terminer();
        }
        const QStringList textes = rapport.Textes();
        EXPECT_EQ(textes.filter(QStringLiteral("SQL error")).size(), 1) << textes.join(u'\n').toStdString();
        EXPECT_EQ(textes.filter(QStringLiteral("could not be read")), QStringList());
        for (const char* nom : {"Films.XML", "Prets.XML"})
            EXPECT_TRUE(
                textes.contains(d.filePath(QString::fromLatin1(nom)) +
                                QStringLiteral(" could not be written: the movies could not all be read")))
                << nom;
        EXPECT_EQ(r.films, 0);
        EXPECT_EQ(r.emprunts, 0);
        EXPECT_EQ(testsupport::Lire(d.filePath(QStringLiteral("Films.XML"))), "old films");
        EXPECT_EQ(testsupport::Lire(d.filePath(QStringLiteral("Prets.XML"))), "old loans");
        // The first chunk's odd films have their posters; none of a later film.
        QStringList affiches = QDir(d.filePath(QStringLiteral("Posters"))).entryList(QDir::Files);
        affiches.sort();
        QStringList attendues{FichiersExport::NomAffiche(ids[0]), FichiersExport::NomAffiche(ids[2])};
        attendues.sort();
        EXPECT_EQ(affiches, attendues);
    }
}

// A file of the export that cannot be made says why in the interface's words and language, not in the
// system's English ones: a folder that does not allow writing, a folder gone.
TEST_P(ExportFilms, UnFichierQuiNePeutEtreOuvertDitPourquoiDansLaLangueDeLInterface) {
    Remplir(2);
    testsupport::DossierLectureSeule lectureSeule;
    const QString absent = QDir(dossier.path()).filePath(QStringLiteral("parti"));
    struct Cas {
        const char* nom;
        QString dossier;
        const char* en;
        const char* fr;
    };
    const Cas cas[] = {
        {"read-only folder", lectureSeule.Dossier(), "the folder does not allow writing.",
         "le dossier n'autorise pas l'écriture."},
        {"folder gone", absent, "the folder no longer exists.", "le dossier n'existe plus."},
    };
    for (const Cas& c : cas) {
        if (c.dossier == lectureSeule.Dossier() && !lectureSeule.Pret())
            continue;
        const std::pair<const char*, QString> langues[] = {
            {"en", QStringLiteral(" could not be written: ") + QString::fromUtf8(c.en)},
            {"fr", QStringLiteral(" n'a pas pu être écrit : ") + QString::fromUtf8(c.fr)}};
        for (const auto& [langue, attendu] : langues) {
            SCOPED_TRACE(std::string(c.nom) + ", " + langue);
            testsupport::ForcedLanguage force(QString::fromLatin1(langue));
            for (const auto etape : {ParametresExport::XML, ParametresExport::CSV}) {
                ParametresExport p = Parametres(etape);
                p.dossier = c.dossier;
                p.fichierFilms = QStringLiteral("Films");
                RapportEnregistre rapport;
                EXPECT_EQ(ExporterFilms(p, *db, rapport).films, 0);
                EXPECT_EQ(rapport.Textes().filter(QStringLiteral("Films")),
                          QStringList{QString(QDir(c.dossier).filePath(QStringLiteral("Films")) + attendu)});
            }
        }
    }
    EXPECT_FALSE(QFileInfo::exists(absent));
}

// Texts that the writers escape, leave out or re-encode, read from each engine: the bytes written
// are those of the films' texts as the program reads them.
TEST_P(ExportFilms, TextesDelicatsOctetPourOctet) {
    struct Cas {
        const char* nom;
        QString texte;
        QByteArray xml;  // the TitreVO element's content
        QByteArray ansi; // the TitreVO field, Windows ANSI
        QByteArray utf8; // the TitreVO field, UTF-8
    };
    const QList<Cas> cas{
        {"entites", QStringLiteral("a & b < c > d, \"q\""), "a &amp; b &lt; c &gt; d, \"q\"",
         "\"a & b < c > d, \"\"q\"\"\"", "\"a & b < c > d, \"\"q\"\"\""},
        {"controles", QStringLiteral("x\u0001y\fz\tw"), "xyz\tw", "\"x\x01y z\tw\"", "\"x\x01y z\tw\""},
        {"retours", QStringLiteral("l1\r\nl2"), "l1&#13;\nl2", "\"l1\r\nl2\"", "\"l1\r\nl2\""},
        {"accents", QStringLiteral("\u00e9t\u00e9 \u20ac \U0001F600!"),
         "\xc3\xa9t\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80!", "\"\xe9t\xe9 \x80 ?!\"",
         "\"\xc3\xa9t\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80!\""},
        // A byte-order mark in the middle of a text (SQLite drops one at its start).
        {"nonCaracteres", QStringLiteral("a\ufeffb\ufffec\uffffd\uff21"),
         "a\xef\xbb\xbf"
         "bcd\xef\xbc\xa1",
         "\"a?b?c?d?\"",
         "\"a\xef\xbb\xbf"
         "b\xef\xbf\xbe"
         "c\xef\xbf\xbf"
         "d\xef\xbc\xa1\""},
        {"long", QStringLiteral("abcdefgh&ijklmnopq<rstuvwxyz0123>456789\u00e9abcdefghij&"),
         "abcdefgh&amp;ijklmnopq&lt;rstuvwxyz0123&gt;456789\xc3\xa9"
         "abcdefghij&amp;",
         "\"abcdefgh&ijklmnopq<rstuvwxyz0123>456789\xe9"
         "abcdefghij&\"",
         "\"abcdefgh&ijklmnopq<rstuvwxyz0123>456789\xc3\xa9"
         "abcdefghij&\""},
    };
    QList<qint64> ids;
    for (const Cas& c : cas)
        ids << AddFilm({{QStringLiteral("TitreVF"), QString::fromLatin1(c.nom)},
                        {QStringLiteral("TitreVO"), c.texte},
                        {QStringLiteral("Synopsis"), QStringLiteral("s1\ns2\r\"")},
                        {QStringLiteral("Acteurs"), QStringLiteral("A\r\nB\nC")},
                        {QStringLiteral("SortiePrix"), 7.005}});

    // A loan's line too: its borrower is a name Windows ANSI cannot write.
    AddLoan(ids.last(), QStringLiteral("\u03a9mega"), QStringLiteral("2024-01-02"),
            QStringLiteral("0000-00-00"));
    auto exporter = [&](ParametresExport::Etape etape, EncodageCSV encodage) {
        ParametresExport p = Parametres(etape);
        p.films = ParametresExport::Films::Liste;
        p.ids = ids;
        p.fichierFilms = QStringLiteral("films");
        p.fichierEmprunts = QStringLiteral("prets");
        p.libellesCSV = false;
        p.csv.encodage = encodage;
        RapportEnregistre rapport;
        EXPECT_EQ(ExporterFilms(p, *db, rapport).films, ids.size());
        // Each film whose line holds a "?" for a character the encoding lacks, or whose XML left characters
        // out, says so, once.
        const QStringList remplaces =
            encodage == EncodageCSV::WindowsANSI && etape == ParametresExport::CSV
                ? QStringList{"'accents': characters that the chosen encoding cannot hold were written as "
                              "\"?\"",
                              "'nonCaracteres': characters that the chosen encoding cannot hold were written "
                              "as "
                              "\"?\"",
                              "'long': characters that the chosen encoding cannot hold were written as \"?\""}
            : etape == ParametresExport::XML
                ? QStringList{"'controles': characters that an XML file cannot hold were left out",
                              "'nonCaracteres': characters that an XML file cannot hold were left out"}
                : QStringList{};
        EXPECT_EQ(rapport.Textes(), remplaces);
        for (const MessageProcess& m : rapport.Messages())
            EXPECT_EQ(m.Icon, Process::Alert);
        return Lire(QDir(dossier.path()).filePath(p.fichierFilms));
    };
    const QByteArray xml = exporter(ParametresExport::XML, EncodageCSV::UTF8);
    const QByteArray ansi = exporter(ParametresExport::CSV, EncodageCSV::WindowsANSI);
    const QByteArray utf8 = exporter(ParametresExport::CSV, EncodageCSV::UTF8);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_TRUE(xml.contains(QByteArray("<TitreVO>" + c.xml + "</TitreVO>\n")));
        // TitreVO follows TitreVF, the case's name.
        const QByteArray avant = "\"" + QByteArray(c.nom) + "\",";
        EXPECT_TRUE(ansi.contains(QByteArray(avant + c.ansi + ",\""))) << ansi.toStdString();
        EXPECT_TRUE(utf8.contains(QByteArray(avant + c.utf8 + ",\""))) << utf8.toStdString();
    }
    for (const QByteArray& csv : {ansi, utf8}) {
        EXPECT_EQ(csv.count(",\"s1\rs2\r\"\"\",\"A, B, C\","), cas.size());
        EXPECT_EQ(csv.count(",\"7,01\",") + csv.count(",\"7,00\","), cas.size());
    }
    EXPECT_EQ(xml.count("<Synopsis>s1\ns2&#13;\"</Synopsis>"), cas.size());
    // The names as the film's record gives them, each line break (CR LF or LF) a carriage return, as the
    // record's own writing does.
    EXPECT_EQ(xml.count("<Acteurs>A&#13;B&#13;C</Acteurs>"), cas.size());
    QByteArray parFiche;
    QBuffer tampon(&parFiche);
    tampon.open(QIODevice::WriteOnly);
    EcrivainXML ecrivain(&tampon);
    ecrivain.Commencer(QStringLiteral("films"));
    ecrivain.EcrireFilm(*db->ReadID(QString::number(ids[0]), false), QStringLiteral("film"));
    ecrivain.Terminer();
    EXPECT_TRUE(parFiche.contains("<Acteurs>A&#13;B&#13;C</Acteurs>")) << parFiche.toStdString();
    EXPECT_EQ(xml.count("<SortiePrix>7.00</SortiePrix>") + xml.count("<SortiePrix>7.01</SortiePrix>"),
              cas.size());
}

// SQLite keeps what it is given: a text that is not UTF-8, whole numbers and prices held as texts (as
// another tool writes them, a comma for the decimal mark).
TEST_P(ExportFilms, ValeursSQLiteHorsForme) {
    if (mysql())
        GTEST_SKIP() << "SQLite only";
    const qint64 id = AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("T")}});
    Exec(QStringLiteral("UPDATE %1 SET TitreVO = CAST(? AS TEXT), Duree = '95 min', Note = '', "
                        "NombreSupport = NULL, EntreePrix = '3,456 €', SortiePrix = '-0.001' WHERE ID = ?")
             .arg(T(QStringLiteral("films"))),
         {QByteArray("a\xff"
                     "b<"),
          id});
    ParametresExport p = Parametres(ParametresExport::XML);
    p.fichierFilms = QStringLiteral("films.xml");
    RapportEnregistre rapport;
    EXPECT_EQ(ExporterFilms(p, *db, rapport).films, 1);
    const QByteArray xml = Lire(QDir(dossier.path()).filePath(p.fichierFilms));
    for (const char* attendu : {"<TitreVO>a\xef\xbf\xbd"
                                "b&lt;</TitreVO>",
                                "<Duree>95</Duree>", "<Note>0</Note>", "<NombreSupport>0</NombreSupport>",
                                "<EntreePrix>3.46</EntreePrix>", "<SortiePrix>-0.00</SortiePrix>"})
        EXPECT_TRUE(xml.contains(attendu)) << attendu << "\n" << xml.toStdString();

    p = Parametres(ParametresExport::CSV);
    p.fichierFilms = QStringLiteral("films.csv");
    p.libellesCSV = false;
    p.csv.encodage = EncodageCSV::ISOLatin1;
    EXPECT_EQ(ExporterFilms(p, *db, rapport).films, 1);
    const QByteArray csv = Lire(QDir(dossier.path()).filePath(p.fichierFilms));
    EXPECT_TRUE(csv.contains(",\"a?b<\",")) << csv.toStdString();
    EXPECT_TRUE(csv.contains(",\"95\",\"0\",")) << csv.toStdString();
    EXPECT_TRUE(csv.contains(",\"3,46\",")) << csv.toStdString();
    // A negative amount that rounds to zero loses its sign.
    EXPECT_TRUE(csv.contains(",\"0,00\",")) << csv.toStdString();

    // Faulty UTF-8 anywhere in a long text reads as the text form reads it.
    for (const QByteArray& faute :
         {QByteArray("\xc0\xaf"), QByteArray("\xed\xa0\x80"), QByteArray("\xf4\x90\x80\x80"),
          QByteArray("\x80"), QByteArray("\xe9t\xe9"), QByteArray("\xe2\x82")}) {
        for (const QByteArray& octets :
             {QByteArray("\xc3\xa9" + QByteArray(20, 'a') + faute + QByteArray(20, 'b')),
              QByteArray(QByteArray(20, 'a') + faute)}) {
            SCOPED_TRACE(octets.toHex().toStdString());
            Exec(QStringLiteral("UPDATE %1 SET TitreVO = CAST(? AS TEXT) WHERE ID = ?")
                     .arg(T(QStringLiteral("films"))),
                 {octets, id});
            const QByteArray lu = QString::fromUtf8(octets).toUtf8();
            p = Parametres(ParametresExport::XML);
            p.fichierFilms = QStringLiteral("films.xml");
            EXPECT_EQ(ExporterFilms(p, *db, rapport).films, 1);
            EXPECT_TRUE(Lire(QDir(dossier.path()).filePath(p.fichierFilms))
                            .contains(QByteArray("<TitreVO>" + lu + "</TitreVO>")));
            p = Parametres(ParametresExport::CSV);
            p.fichierFilms = QStringLiteral("films.csv");
            p.libellesCSV = false;
            p.csv.encodage = EncodageCSV::UTF8;
            EXPECT_EQ(ExporterFilms(p, *db, rapport).films, 1);
            EXPECT_TRUE(
                Lire(QDir(dossier.path()).filePath(p.fichierFilms)).contains(QByteArray(",\"" + lu + "\",")));
        }
    }
}

// A run that fails before writing anything leaves no folder it made behind, and says so; a folder it did
// not make, or one that holds anything, stays as it is.
TEST(ExportEchoue, LeDossierQuIlAFaitEtLaisseVideEstEnleve) {
    QTemporaryDir parent;
    ParametresConnexion absente;
    absente.type = QStringLiteral("LocalSQL");
    absente.fichier = QDir(parent.path()).filePath(QStringLiteral("absente.data"));
    struct Cas {
        const char* nom;
        bool cree;         // the folder was made for the run
        const char* reste; // a file already in it
        bool enleve;
    };
    const Cas cas[] = {
        {"made for the run, empty", true, nullptr, true},
        {"chosen by the user", false, nullptr, false},
        {"made for the run, holding a file", true, "autre.txt", false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString dossier = FichiersExport::CreerDossierDate(parent.path(), QDateTime::currentDateTime());
        ASSERT_FALSE(dossier.isEmpty());
        if (c.reste) {
            ASSERT_TRUE(FichiersExport::EcrireFichier(QDir(dossier).filePath(QString::fromUtf8(c.reste)), "x")
                            .isEmpty());
        }
        ParametresExport p;
        p.etape = p.page = ParametresExport::XML;
        p.dossier = dossier;
        p.dossierCree = c.cree;
        p.fichierFilms = QStringLiteral("films.xml");
        p.dossierAffiches = QStringLiteral("Posters");
        RapportEnregistre rapport;
        // The run's job, on a worker of its own as the window runs it.
        std::thread([&] { ExecuterExport(p, absente, rapport); }).join();
        EXPECT_EQ(!QFileInfo::exists(dossier), c.enleve);
        const QString enleve =
            QStringLiteral("The folder '%1' has been removed: nothing could be written in it")
                .arg(QDir::toNativeSeparators(dossier));
        EXPECT_EQ(rapport.Textes().contains(enleve), c.enleve) << rapport.Textes().join(u'\n').toStdString();
        if (c.reste) {
            EXPECT_TRUE(QFileInfo::exists(QDir(dossier).filePath(QString::fromUtf8(c.reste))));
        }
        QDir(dossier).removeRecursively();
    }
    // The folder of the parent that was there before stays.
    EXPECT_TRUE(QFileInfo(parent.path()).isDir());
}
