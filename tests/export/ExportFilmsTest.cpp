// Whole export runs over a collection on both engines: the films read a chunk at a time, the files of
// each format, the stop, unreadable films.
#include "export/ExportFilms.h"
#include "core/CommunImages.h"
#include "db/StorageFixture.h"
#include "export/FichiersExport.h"
#include "support/DisquePlein.h"
#include "support/RapportEnregistre.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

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

TEST_P(ExportFilms, UnFilmIllisibleEstSignaleEtSaute) {
    const QList<qint64> ids = Remplir(2);
    ParametresExport p = Parametres(ParametresExport::XML);
    p.films = ParametresExport::Films::Liste;
    p.ids = {ids[0], 99999, ids[1]};
    p.fichierFilms = QStringLiteral("films.xml");
    RapportEnregistre rapport;
    const ResultatExport r = ExporterFilms(p, *db, rapport);
    EXPECT_EQ(r.films, 2);
    ASSERT_EQ(rapport.Messages().size(), 1);
    EXPECT_TRUE(rapport.Textes()[0].startsWith(QStringLiteral("Movie 99999 could not be read")));
    const QByteArray films = Lire(QDir(dossier.path()).filePath(p.fichierFilms));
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
