/*
 * Runs import sessions from start to end and checks the action they finish with, their messages
 * and the data they leave. Each run goes through Lancer, which hands over the parameters when the
 * step is a reading one, executes the job and then takes its Fin. The session keeps its step and
 * its data between runs, so tests that reuse one depend on the order of their runs. The last test
 * passes the data of a read to ModeleApercu and follows its counters as ticks change.
 */
#include "ImportFixtures.h"
#include "support/RapportEnregistre.h"

#include "import/ModeleApercu.h"
#include "import/SessionImport.h"

#include <QAbstractItemModelTester>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QStringList Textes(const QList<MessageProcess>& messages) {
    QStringList t;
    for (const MessageProcess& m : messages)
        t << m.Message;
    return t;
}

// A run as the window makes it: its start, the job, its end.
SessionImport::Fin Lancer(SessionImport& s, RapportEnregistre& rapport,
                          const std::optional<ParametresImport>& parametres = std::nullopt) {
    // ImportStep must be right before the call, since it decides whether the parameters are used:
    // at a step that does not read they are ignored.
    if (SessionImport::EtapeDeLecture(s.ImportStep) && parametres)
        s.CommencerLecture(*parametres);
    s.Executer(rapport);
    return s.Terminer();
}

} // namespace

TEST(SessionImport, EtapesDesOnglets) {
    // The position in the list is the tab's index. Tab 2 maps to the preview of titles, not to
    // ReadTitleFile, which the next test sets by hand.
    const QList<ImportSteps> attendues{ImportSteps::ReadXML,          ImportSteps::ReadCSV,
                                       ImportSteps::PreviewTitleList, ImportSteps::ScanDisk,
                                       ImportSteps::ReadAMC,          ImportSteps::None};
    for (int onglet = 0; onglet < 6; ++onglet)
        EXPECT_EQ(SessionImport::EtapeDeLOnglet(onglet), attendues[onglet]) << onglet;
}

// Five lines, one of them empty: four titles; the status text counts lines. A new encoding reads again.
TEST(SessionImport, ListeDeTitres) {
    QTemporaryDir dossier;
    ParametresImport p;
    // The bytes C3 AF are "ï" in UTF-8 but the two characters "√Ø" in MacRoman, so one file shows
    // which decoding was used. The quoted title checks that its inner comma is kept while the
    // field after it, x, is left out.
    p.FilePath = EcrireFichier(dossier.path(), "titres.txt",
                               "Alien\nLe Samoura\xC3\xAF\n\n\"Brazil, le film\",x\nZ\n");
    p.Encoding = QStringLiteral("MacRoman");
    SessionImport s;
    s.ImportStep = ImportSteps::ReadTitleFile;
    RapportEnregistre rapport;
    SessionImport::Fin fin = Lancer(s, rapport, p);
    EXPECT_EQ(fin.action, SessionImport::Fin::Action::TitresCharges);
    EXPECT_EQ(Textes(fin.messages), (QStringList{"4 movie(s) read", "End of preprocessing."}));
    EXPECT_EQ(rapport.Progressions().last().texte, QStringLiteral("5 movie(s) read"));
    EXPECT_EQ(s.ImportStep, ImportSteps::PreviewTitleList);
    ASSERT_EQ(s.donnees.FilmsImport.size(), 4);
    EXPECT_EQ(s.donnees.FilmsImport[1].Valeur("TitreVF"), QStringLiteral("Le Samoura√Ø"));
    EXPECT_EQ(s.donnees.FilmsImport[2].Valeur("TitreVF"), QStringLiteral("Brazil, le film"));
    EXPECT_EQ(s.donnees.FilmsImport[0].valeurs.size(), 1);

    p.Encoding = QStringLiteral("UTF8");
    // The first read moved the step on to PreviewTitleList, so it has to be set back for the file
    // to be read again.
    s.ImportStep = ImportSteps::ReadTitleFile;
    Lancer(s, rapport, p);
    // Still 4 and not 8: a new read replaces the titles of the one before.
    ASSERT_EQ(s.donnees.FilmsImport.size(), 4);
    EXPECT_EQ(s.donnees.FilmsImport[1].Valeur("TitreVF"), QStringLiteral("Le Samouraï"));

    // The next run turns the titles into the preview without reading again.
    fin = Lancer(s, rapport);
    EXPECT_EQ(fin.action, SessionImport::Fin::Action::Apercu);
    EXPECT_EQ(s.donnees.FilmsImport.size(), 4);
}

TEST(SessionImport, FinsDesLecturesXML) {
    SessionImport s;
    RapportEnregistre rapport;
    SessionImport::Fin fin = Lancer(s, rapport, ParametresXML());
    EXPECT_EQ(fin.action, SessionImport::Fin::Action::Apercu);
    EXPECT_EQ(Textes(fin.messages), (QStringList{"3 movie(s) read", "End of preprocessing."}));
    EXPECT_TRUE(s.donnees.avecAffiches);

    // A second read starts from nothing: here a file that is no XML gives the tabs back.
    QTemporaryDir dossier;
    ParametresImport p;
    p.MoviePath = EcrireFichier(dossier.path(), "x.xml", "pas du XML");
    fin = Lancer(s, rapport, p);
    EXPECT_EQ(fin.action, SessionImport::Fin::Action::Onglets);
    EXPECT_TRUE(fin.messages.isEmpty());
    EXPECT_TRUE(s.donnees.FilmsImport.isEmpty());
    EXPECT_TRUE(s.donnees.EmpruntsImport.isEmpty());

    // A films file without a film opens an empty preview.
    p.MoviePath = EcrireFichier(dossier.path(), "y.xml", "<r><!-- rien --></r>");
    // Well-formed XML with no film is a successful read of 0, unlike the malformed file above,
    // which ends on the tabs.
    fin = Lancer(s, rapport, p);
    EXPECT_EQ(fin.action, SessionImport::Fin::Action::Apercu);
    EXPECT_EQ(Textes(fin.messages).first(), QStringLiteral("0 movie(s) read"));
}

// Loans whose movie ID no movie of the films file has are told with the read, in one line.
TEST(SessionImport, LesPretsSansFilmDuFichierSontDits) {
    QTemporaryDir dossier;
    ParametresImport p = ParametresCSV();
    QFile prets(*p.BorrowingPath);
    ASSERT_TRUE(prets.open(QIODevice::ReadOnly));
    // The fixture's loans are copied with two rows added, so the fixture itself stays unchanged.
    // Both rows name movie 77, and the expected count of 2 shows that loans are counted, not
    // distinct IDs.
    p.BorrowingPath = EcrireFichier(
        dossier.path(), "prets.csv",
        prets.readAll() + "\"12\",\"2024-02-01 09:00:00\",\"Zoé\",\"2024-02-01\",\"0000-00-00\",\"77\"\n"
                          "\"13\",\"2024-03-01 09:00:00\",\"Léa\",\"2024-03-01\",\"2024-03-05\",\"77\"\n");
    SessionImport s;
    s.ImportStep = ImportSteps::ReadCSV;
    RapportEnregistre rapport;
    Lancer(s, rapport, p);
    EXPECT_TRUE(Textes(rapport.Messages())
                    .contains(QStringLiteral(
                        "2 loan(s) name a movie ID that no movie of the file has: they are left out.")))
        << Textes(rapport.Messages()).join(u'\n').toStdString();

    // The fixture's own loans all have their film: nothing is said.
    s.ImportStep = ImportSteps::ReadCSV;
    // A separate report keeps the first run's warning out of this check.
    RapportEnregistre rapportJuste;
    Lancer(s, rapportJuste, ParametresCSV());
    for (const QString& t : Textes(rapportJuste.Messages()))
        EXPECT_FALSE(t.contains(QStringLiteral("loan(s) name"))) << t.toStdString();
}

// The preview's counts follow the ticks; loans count only for ticked films that are listed.
TEST(ModeleApercu, CompteursEtCoches) {
    SessionImport s;
    RapportEnregistre rapport;
    Lancer(s, rapport, ParametresXML());
    FicheEmpruntImport orphelin;
    orphelin.valeurs = {{"Emprunteur", "X"}, {"DateEmprunt", "2024-01-01"}, {"DateRetour", "0000-00-00"}};
    // No film has the ID 99, so this loan must never enter the counts below, although it sits in
    // the same data.
    s.donnees.EmpruntsImport[QStringLiteral("99")] << orphelin;

    ModeleApercu modele;
    // Attached before Remplir so that it also watches the filling; in Fatal mode an inconsistency
    // of the model aborts the test program.
    QAbstractItemModelTester testeur(&modele, QAbstractItemModelTester::FailureReportingMode::Fatal);
    modele.Remplir(&s.donnees);
    EXPECT_EQ(modele.rowCount(), 3);
    EXPECT_EQ(modele.columnCount(), 39);
    EXPECT_EQ(modele.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Import"));
    EXPECT_EQ(modele.headerData(38, Qt::Horizontal).toString(), QStringLiteral("MediaChemin"));
    EXPECT_EQ(modele.index(0, 4).data().toString(), QStringLiteral("Le Samouraï"));
    EXPECT_EQ(modele.HauteurLigne(), 50);
    EXPECT_EQ(modele.index(0, 0).data(Qt::DecorationRole).value<QImage>().size(), QSize(30, 45));
    EXPECT_TRUE(modele.index(1, 0).data(Qt::DecorationRole).value<QImage>().isNull());
    // Two loans, not three: one belongs to the first film, one to the third, and the orphan is
    // left out.
    EXPECT_EQ(modele.TexteCompteurs(),
              QStringLiteral("3 line(s) | Selection : 1 poster(s) - 2 loan(s) - 3 movie(s)."));

    ASSERT_TRUE(modele.setData(modele.index(0, 1), Qt::Unchecked, Qt::CheckStateRole));
    // The tick is written into the session's own film, not just kept by the model.
    EXPECT_FALSE(s.donnees.FilmsImport[0].Importer.Lire());
    EXPECT_EQ(modele.TexteCompteurs(),
              QStringLiteral("3 line(s) | Selection : 0 poster(s) - 1 loan(s) - 2 movie(s)."));
    // The third film has a loan but no poster, so only the loan and movie counts drop.
    ASSERT_TRUE(modele.setData(modele.index(2, 1), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(modele.TexteCompteurs(),
              QStringLiteral("3 line(s) | Selection : 0 poster(s) - 0 loan(s) - 1 movie(s)."));
    // Ticking the first film again brings back its poster and its loan; the third stays unticked,
    // hence 2 movies.
    ASSERT_TRUE(modele.setData(modele.index(0, 1), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(modele.TexteCompteurs(),
              QStringLiteral("3 line(s) | Selection : 1 poster(s) - 1 loan(s) - 2 movie(s)."));
    // Only the tick column changes.
    EXPECT_FALSE(modele.setData(modele.index(0, 4), QStringLiteral("x"), Qt::EditRole));
}
