#include "ImportFixtures.h"
#include "core/TexteMenu.h"
#include "db/ProfilFixture.h"
#include "support/AttenteQt.h"
#include "support/FocusVisible.h"
#include "support/HoteNeutre.h"
#include "support/PoliceAppliquee.h"
#include "support/TestSupport.h"
#include "support/TextesVisibles.h"

#include "controls/gui/FormulaireFixe.h"
#include "controls/gui/PolitiquesApplication.h"
#include "core/Apparence.h"
#include "core/gui/EchelleFormulaires.h"
#include "core/lsPrincipal.h"
#include "import/gui/WImporter.h"
#include "prefs/ReglagesPreferences.h"
#include "process/gui/CCProcess.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QQueue>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

class HoteImport : public HoteNeutre {
public:
    QStringList appels;
    void AfficherDerniersAjouts() override { appels << QStringLiteral("derniers ajouts"); }
    void MaJCompteurs() override { appels << QStringLiteral("compteurs"); }
};

// The import window on the active profile's collection, its dialogs answering from a queue.
class Importer : public ProfilTest {
protected:
    void SetUp() override {
        ProfilTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ActiverProfil(QStringLiteral("Import"));
        ouvrir();
    }
    // A new import window, in the language of the moment.
    void ouvrir() {
        delete fenetre.data();
        ServicesImporter s;
        s.hote = &hote;
        s.reglages = &reglages;
        s.connexion = ParametresConnexion::DuProfil(reglages);
        s.choisirFichier = [this](QWidget*, const QString& titre, const QString& filtre) {
            titres << titre;
            filtres << filtre;
            return reponses.isEmpty() ? QString() : reponses.dequeue();
        };
        s.choisirDossier = [this](QWidget*, const QString& titre) {
            titres << titre;
            return reponses.isEmpty() ? QString() : reponses.dequeue();
        };
        s.ouvrirUrl = [this](const QUrl& u) { ouvertes << u; };
        s.siteAnglais = QUrl(QStringLiteral("http://127.0.0.1:1/en"));
        s.siteFrancais = QUrl(QStringLiteral("http://127.0.0.1:1/fr"));
        fenetre = new WImporter(std::move(s));
        fenetre->setAttribute(Qt::WA_DeleteOnClose);
        fenetre->show();
    }
    void TearDown() override {
        delete fenetre.data();
        ProfilTest::TearDown();
    }

    template <class T> T* c(const char* nom) const {
        return fenetre->Formulaire().Controle<T>(QLatin1String(nom));
    }
    QPushButton* demarrer() const { return fenetre->ProcessContainer()->PBOk(); }
    QStringList messages() const {
        QStringList t;
        const QAbstractItemModel* m = fenetre->ProcessListBox()->model();
        for (int i = 0; i < m->rowCount(); ++i)
            t << m->index(i, 0).data().toString();
        return t;
    }
    void cliquer(const char* nom) { c<QPushButton>(nom)->click(); }
    // Presses the start button and waits for the run's end.
    void lancer() {
        demarrer()->click();
        MRT_ATTENDRE_VRAI(!fenetre->EnCours());
    }
    // The XML fixture chosen on the first tab.
    void choisirXML() {
        reponses << FichierImport("films.xml") << FichierImport("emprunts.xml") << FichierImport("affiches");
        cliquer("PBXMLImporterFilms");
        cliquer("PBXMLImporterEmprunts");
        cliquer("PBXMLImporterAffiches");
    }

    HoteImport hote;
    ReglagesPreferences reglages;
    QQueue<QString> reponses;
    QStringList titres;
    QStringList filtres;
    QList<QUrl> ouvertes; // the pages opened in the browser
    QPointer<WImporter> fenetre;
};

} // namespace

// The preview of a read file shows its column headers whole, in English and in French (the tick column's
// "Importer" is wider than its 50 pixels); at a large font its columns grow with the form, the design's
// widths times the forms' factor.
TEST_P(Importer, LesEnTetesDeLApercuSontEntiers) {
    const struct {
        const char* langue;
        qreal points;
    } cas[] = {{"en", 0}, {"fr", 0}, {"en", 14}, {"fr", 16}};
    for (const auto& cs : cas) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(cs.langue)).arg(cs.points).toStdString());
        testsupport::ForcedLanguage force(QString::fromLatin1(cs.langue));
        std::optional<testsupport::PoliceAppliquee> police;
        if (cs.points > 0)
            police.emplace(cs.points);
        ouvrir();
        choisirXML();
        lancer();
        ASSERT_EQ(c<QStackedWidget>("PPImport")->currentIndex(), 1);
        const QStringList defauts = testsupport::TextesMalPlaces(*fenetre);
        EXPECT_TRUE(defauts.isEmpty()) << defauts.join(u"; ").toStdString();
        QTableView* liste = c<QTableView>("LBImport");
        ASSERT_GT(liste->model()->columnCount(), 2);
        for (int col = 0; col < liste->model()->columnCount(); ++col)
            EXPECT_GE(liste->columnWidth(col), AEchelle(col < 2 ? 50 : 100))
                << liste->model()->headerData(col, Qt::Horizontal).toString().toStdString();
        delete fenetre.data();
    }
}

// The preview's columns follow a font changed while it shows: at 12 points each still as wide as its heading,
// at 16 points as wide as the design's times the new factor and as its heading, its rows as high as the
// design's times that factor, back at 13 points as they were.
TEST_P(Importer, LesColonnesDeLApercuSuiventUnePoliceChangee) {
    testsupport::ForcedLanguage fr(QStringLiteral("fr"));
    testsupport::PoliceAppliquee police(13);
    ouvrir();
    choisirXML();
    lancer();
    ASSERT_EQ(c<QStackedWidget>("PPImport")->currentIndex(), 1);
    QTableView* liste = c<QTableView>("LBImport");
    const auto largeurs = [liste] {
        QList<int> l;
        for (int col = 0; col < liste->model()->columnCount(); ++col)
            l << liste->columnWidth(col);
        return l;
    };
    const QList<int> a13 = largeurs();
    // Smaller: each column still holds its heading, whose margins do not shrink with the font.
    police.Changer(12);
    MRT_ATTENDRE_VRAI(largeurs() != a13);
    for (int col = 0; col < liste->model()->columnCount(); ++col)
        EXPECT_GE(liste->columnWidth(col), liste->horizontalHeader()->sectionSizeHint(col))
            << liste->model()->headerData(col, Qt::Horizontal).toString().toStdString();
    const QList<int> a12 = largeurs();
    police.Changer(16);
    MRT_ATTENDRE_VRAI(largeurs() != a12);
    // Its rows grow with the factor too, each as high as a line of the list's letters.
    EXPECT_GE(liste->rowHeight(0), AEchelle(20));
    EXPECT_GT(liste->rowHeight(0), liste->fontMetrics().height());
    for (int col = 0; col < liste->model()->columnCount(); ++col) {
        EXPECT_GE(liste->columnWidth(col), AEchelle(col < 2 ? 50 : 100)) << col;
        EXPECT_GE(liste->columnWidth(col), liste->horizontalHeader()->sectionSizeHint(col))
            << liste->model()->headerData(col, Qt::Horizontal).toString().toStdString();
        EXPECT_GT(liste->columnWidth(col), a13.at(col)) << col;
    }
    police.Changer(13);
    MRT_ATTENDRE_EGAL(largeurs(), a13);
    delete fenetre.data();
}

// The title list's chooser names its filter in the interface language.
TEST_P(Importer, LeFiltreDeLaListeDeTitresSuitLaLangue) {
    testsupport::ForcedLanguage fr(QStringLiteral("fr"));
    ouvrir();
    QTabWidget* onglets = c<QTabWidget>("TabPanelImport");
    QTest::mouseClick(onglets->tabBar(), Qt::LeftButton, {}, onglets->tabBar()->tabRect(2).center());
    QTest::mouseClick(c<QPushButton>("PBListeTitresImporter"), Qt::LeftButton);
    EXPECT_EQ(filtres, QStringList{QStringLiteral("Texte (*.txt *.TXT *.text)")});
}

// The captions of the encoding menus on the CSV and title-list tabs speak the interface's language.
TEST_P(Importer, LesLegendesDesEncodagesSuiventLaLangue) {
    for (const auto& [langue, texte] : {std::pair{"en", "Encoding"}, std::pair{"fr", "Encodage"}}) {
        SCOPED_TRACE(langue);
        testsupport::ForcedLanguage force(QString::fromLatin1(langue));
        ouvrir();
        QTabWidget* onglets = c<QTabWidget>("TabPanelImport");
        for (const auto& [onglet, legende] :
             {std::pair{1, "STCSVEncodage"}, std::pair{2, "STListeTitresEncodage"}}) {
            QTest::mouseClick(onglets->tabBar(), Qt::LeftButton, {},
                              onglets->tabBar()->tabRect(onglet).center());
            const QLabel* l = c<QLabel>(legende);
            EXPECT_TRUE(l->isVisible()) << legende;
            // What shows: the text without the mark of its shortcut.
            EXPECT_EQ(Commun::TexteSansMarque(l->text()).toStdString(), texte) << legende;
        }
    }
}

TEST_P(Importer, OuvertureSurXML) {
    EXPECT_EQ(fenetre->windowTitle(), QStringLiteral("Import"));
    EXPECT_EQ(c<QTabWidget>("TabPanelImport")->currentIndex(), 0);
    QLabel* films = c<QLabel>("STXMLImporterFilms");
    EXPECT_EQ(films->text(), QStringLiteral("(no selection)"));
    EXPECT_EQ(films->palette().color(QPalette::WindowText), QColor(136, 136, 136));
    EXPECT_EQ(demarrer()->text(), QStringLiteral("Next"));
    EXPECT_FALSE(demarrer()->isEnabled());
    EXPECT_FALSE(c<QPushButton>("PBXMLImporterEmprunts")->isEnabled());
    EXPECT_EQ(fenetre->ProcessContainer()->PBCancel()->text(), QStringLiteral("Cancel"));
    // The focus starts on the tabs, and Return there leaves the window open.
    QWidget* focus = fenetre->focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(c<QTabWidget>("TabPanelImport")->isAncestorOf(focus));
    QTest::keyClick(focus, Qt::Key_Return);
    EXPECT_TRUE(fenetre->isVisible());

    reponses << FichierImport("films.xml");
    cliquer("PBXMLImporterFilms");
    EXPECT_EQ(films->palette().color(QPalette::WindowText), QColor(15, 127, 254));
    EXPECT_TRUE(demarrer()->isEnabled());
    EXPECT_TRUE(c<QPushButton>("PBXMLImporterEmprunts")->isEnabled());
    EXPECT_EQ(titres, QStringList{"Movies"});
    // Another tab forgets the choice; back on XML it shows "(no selection)" again.
    c<QTabWidget>("TabPanelImport")->setCurrentIndex(1);
    EXPECT_EQ(fenetre->Session().ImportStep, ImportSteps::ReadCSV);
    EXPECT_FALSE(demarrer()->isEnabled());
    c<QTabWidget>("TabPanelImport")->setCurrentIndex(0);
    EXPECT_EQ(films->text(), QStringLiteral("(no selection)"));
}

// The XML fixture read, previewed, one film unticked, the others stored; Close shows the latest additions.
TEST_P(Importer, LectureApercuEtEcriture) {
    choisirXML();
    lancer();
    EXPECT_TRUE(messages().contains(QStringLiteral("3 movie(s) read")));
    EXPECT_EQ(messages().last(), QStringLiteral("End of preprocessing."));
    EXPECT_EQ(c<QLabel>("STStatistiques")->text(),
              QStringLiteral("3 line(s) | Selection : 1 poster(s) - 2 loan(s) - 3 movie(s)."));
    EXPECT_EQ(demarrer()->text(), QStringLiteral("Import"));
    EXPECT_EQ(c<QStackedWidget>("PPImport")->currentIndex(), 1);
    EXPECT_EQ(fenetre->Session().ImportStep, ImportSteps::WriteDatabase);

    ModeleApercu* apercu = fenetre->Apercu();
    ASSERT_TRUE(apercu->setData(apercu->index(2, 1), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(c<QLabel>("STStatistiques")->text(),
              QStringLiteral("3 line(s) | Selection : 1 poster(s) - 1 loan(s) - 2 movie(s)."));

    // From the keyboard: Tab into the list puts its first cell (the poster's) current; Down, then Space
    // unticks that row and Space ticks it again, whatever its current column.
    QTableView* liste = c<QTableView>("LBImport");
    fenetre->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenetre));
    liste->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(liste->hasFocus());
    QTest::keyClick(liste, Qt::Key_Down);
    ASSERT_EQ(liste->currentIndex(), apercu->index(1, 0));
    QTest::keyClick(liste, Qt::Key_Space);
    EXPECT_FALSE(fenetre->Session().donnees.FilmsImport[1].Importer.Lire());
    EXPECT_TRUE(c<QLabel>("STStatistiques")->text().endsWith(QStringLiteral(" - 1 movie(s).")))
        << c<QLabel>("STStatistiques")->text().toStdString();
    QTest::keyClick(liste, Qt::Key_Space);
    EXPECT_TRUE(fenetre->Session().donnees.FilmsImport[1].Importer.Lire());
    EXPECT_EQ(c<QLabel>("STStatistiques")->text(),
              QStringLiteral("3 line(s) | Selection : 1 poster(s) - 1 loan(s) - 2 movie(s)."));

    lancer();
    EXPECT_TRUE(messages().contains(QStringLiteral("2 movie(s) imported")));
    EXPECT_TRUE(messages().contains(QStringLiteral("1 lent(s) imported")));
    EXPECT_EQ(demarrer()->text(), QStringLiteral("Close"));
    EXPECT_EQ(CountRows(QStringLiteral("films")), 2);
    EXPECT_EQ(CountRows(QStringLiteral("films"), QStringLiteral("TitreVF = 'Brazil'")), 0);

    demarrer()->click();
    EXPECT_EQ(hote.appels, (QStringList{"derniers ajouts", "compteurs"}));
    MRT_ATTENDRE_VRAI(fenetre.isNull());
}

// From the keyboard alone: a file button says the path it chose (its label is no Tab stop); Next hands the
// films read the keyboard, from the first; Import pressed by Return, Close takes the keyboard again at the
// end (its text changing is not said), which a screen reader says.
TEST_P(Importer, AuClavierLApercuPuisCloseOntLeFocus) {
    const PolitiquesApplication politiques;
    const auto ditLeBouton = [this](const char* nom) {
        return QAccessible::queryAccessibleInterface(c<QPushButton>(nom))->text(QAccessible::Description);
    };
    EXPECT_EQ(ditLeBouton("PBXMLImporterFilms"), lsPrincipal::kPasDeSelection());
    choisirXML();
    EXPECT_EQ(ditLeBouton("PBXMLImporterFilms"), QDir::toNativeSeparators(FichierImport("films.xml")));
    EXPECT_EQ(ditLeBouton("PBXMLImporterAffiches"), QDir::toNativeSeparators(FichierImport("affiches")));
    fenetre->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenetre));
    demarrer()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(demarrer(), Qt::Key_Return);
    MRT_ATTENDRE_VRAI(!fenetre->EnCours() && c<QStackedWidget>("PPImport")->currentIndex() == 1);
    QTableView* liste = c<QTableView>("LBImport");
    EXPECT_EQ(QApplication::focusWidget(), liste);
    EXPECT_EQ(liste->currentIndex(), fenetre->Apercu()->index(0, 0));

    demarrer()->setFocus(Qt::TabFocusReason);
    struct Entrees : QObject {
        int n = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            n += e->type() == QEvent::FocusIn;
            return false;
        }
    } entrees;
    demarrer()->installEventFilter(&entrees);
    QTest::keyClick(demarrer(), Qt::Key_Return);
    MRT_ATTENDRE_VRAI(demarrer()->text() == QStringLiteral("Close") && !fenetre->EnCours());
    EXPECT_EQ(CountRows(QStringLiteral("films")), 3);
    EXPECT_EQ(QApplication::focusWidget(), demarrer());
    EXPECT_EQ(entrees.n, 1);
    demarrer()->removeEventFilter(&entrees);
    QTest::keyClick(demarrer(), Qt::Key_Return);
    MRT_ATTENDRE_VRAI(fenetre.isNull());
}

// A double click on Next reads the file and shows the preview: its second press neither stops the read nor
// writes the films, which wait for a press of Import.
TEST_P(Importer, UnDoubleClicSurSuivantMontreLApercu) {
    const PolitiquesApplication politiques;
    choisirXML();
    QTest::mouseClick(demarrer(), Qt::LeftButton);
    ASSERT_TRUE(fenetre->EnCours());
    QTest::mouseDClick(demarrer(), Qt::LeftButton);
    QTest::mouseRelease(demarrer(), Qt::LeftButton);
    MRT_ATTENDRE_VRAI(!fenetre->EnCours());
    EXPECT_FALSE(fenetre->ProcessCancelled());
    EXPECT_TRUE(messages().contains(QStringLiteral("3 movie(s) read")))
        << messages().join(u'|').toStdString();
    EXPECT_EQ(fenetre->Session().ImportStep, ImportSteps::WriteDatabase);
    EXPECT_EQ(demarrer()->text(), QStringLiteral("Import"));
    EXPECT_EQ(CountRows(QStringLiteral("films")), 0);
}

// Films written, then the window closed by its title bar (not by Close): the main window shows them all the
// same, once; a window left before writing tells it nothing.
TEST_P(Importer, FermerParLaBarreDeTitreMontreLesFilmsEcrits) {
    choisirXML();
    lancer();
    fenetre->close();
    EXPECT_TRUE(hote.appels.isEmpty());
    MRT_ATTENDRE_VRAI(fenetre.isNull());

    ouvrir();
    choisirXML();
    lancer();
    lancer();
    ASSERT_TRUE(messages().contains(QStringLiteral("3 movie(s) imported")));
    fenetre->close();
    EXPECT_EQ(hote.appels, (QStringList{"derniers ajouts", "compteurs"}));
    MRT_ATTENDRE_VRAI(fenetre.isNull());
}

// Letters typed in the preview find a film by its title, whichever cell of the row the keyboard stood on, and
// the arrows then keep the title's column; Space there unticks the film.
TEST_P(Importer, LesLettresTrouventUnFilmParSonTitre) {
    choisirXML();
    lancer();
    QTableView* liste = c<QTableView>("LBImport");
    ModeleApercu* apercu = fenetre->Apercu();
    const int titre = 2 + int(ModeleApercu::Champs().indexOf(QStringLiteral("TitreVF")));
    fenetre->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenetre));
    liste->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(liste->hasFocus());
    QTest::keyClick(liste, Qt::Key_Down);
    QTest::keyClicks(liste, QStringLiteral("br"));
    ASSERT_EQ(liste->currentIndex(), apercu->index(2, titre));
    QTest::keyClick(liste, Qt::Key_Up);
    QTest::keyClick(liste, Qt::Key_Down);
    EXPECT_EQ(liste->currentIndex(), apercu->index(2, titre));
    QTest::keyClick(liste, Qt::Key_Space);
    EXPECT_FALSE(fenetre->Session().donnees.FilmsImport[2].Importer.Lire());
    EXPECT_TRUE(c<QLabel>("STStatistiques")->text().endsWith(QStringLiteral(" - 2 movie(s).")))
        << c<QLabel>("STStatistiques")->text().toStdString();
}

// Cancel in the preview closes the window: nothing is written, nothing refreshed.
TEST_P(Importer, AnnulerNEcritRien) {
    choisirXML();
    lancer();
    fenetre->ProcessContainer()->PBCancel()->click();
    MRT_ATTENDRE_VRAI(fenetre.isNull());
    EXPECT_EQ(CountRows(QStringLiteral("films")), 0);
    EXPECT_TRUE(hote.appels.isEmpty());
}

// A CSV films file that cannot be read gives the tabs back with its error line.
TEST_P(Importer, FichierIllisibleRendLesOnglets) {
    QTemporaryDir dossier;
    c<QTabWidget>("TabPanelImport")->setCurrentIndex(1);
    reponses << dossier.filePath("absent.csv");
    cliquer("PBCSVImporterFilms");
    lancer();
    EXPECT_TRUE(c<QTabWidget>("TabPanelImport")->isEnabled());
    EXPECT_EQ(c<QStackedWidget>("PPImport")->currentIndex(), 0);
    EXPECT_EQ(demarrer()->text(), QStringLiteral("Next"));
    EXPECT_FALSE(messages().join(u'|').contains(QStringLiteral("movie(s) read")));
}

// A films file written by hand, read from the CSV tab in the profile's date format: the message list
// names the value no field holds, with its line and column; the preview shows the runtime in minutes and
// the date in its stored form, and the import stores them.
TEST_P(Importer, ValeursEcritesALaMain) {
    Reglage(QStringLiteral("preferences_generales/format_dates"), QStringLiteral("MM/JJ/AAAA"));
    QTemporaryDir dossier;
    const QByteArray vides = QByteArray(",").repeated(14);
    reponses << EcrireFichier(dossier.path(), "films.csv",
                              "1,,Alien,,,,1979,01:37:00,8" + vides + ",05/12/2005\n" +
                                  "2,,Brazil,,,,1985,deux heures,7" + vides + ",2005-06-01\n");
    QTabWidget* onglets = c<QTabWidget>("TabPanelImport");
    QTest::mouseClick(onglets->tabBar(), Qt::LeftButton, {}, onglets->tabBar()->tabRect(1).center());
    QTest::mouseClick(c<QPushButton>("PBCSVImporterFilms"), Qt::LeftButton);
    QTest::mouseClick(demarrer(), Qt::LeftButton);
    MRT_ATTENDRE_VRAI(!fenetre->EnCours());
    ASSERT_EQ(c<QStackedWidget>("PPImport")->currentIndex(), 1);
    EXPECT_TRUE(messages().contains(
        QStringLiteral("Line 2, column 8 (Runtime): \"deux heures\" is not a runtime in minutes (such as 97, "
                       "1:37 or 1h37); the field is imported as if it were empty.")))
        << messages().join(u'\n').toStdString();
    const QAbstractItemModel* apercu = fenetre->Apercu();
    const int duree = int(ModeleApercu::Champs().indexOf(u"Duree")) + 2;
    const int entree = int(ModeleApercu::Champs().indexOf(u"EntreeDate")) + 2;
    EXPECT_EQ(apercu->index(0, duree).data().toString(), QStringLiteral("97"));
    EXPECT_EQ(apercu->index(0, entree).data().toString(), QStringLiteral("2005-05-12"));
    EXPECT_EQ(apercu->index(1, duree).data().toString(), QString());

    QTest::mouseClick(demarrer(), Qt::LeftButton);
    MRT_ATTENDRE_VRAI(!fenetre->EnCours());
    EXPECT_EQ(CountRows(QStringLiteral("films"), QStringLiteral("TitreVF = 'Alien' AND Duree = 97")), 1);
    EXPECT_EQ(CountRows(QStringLiteral("films"), QStringLiteral("TitreVF = 'Brazil' AND Duree = 0")), 1);
}

// A title list loads at once; Next previews its titles.
TEST_P(Importer, ListeDeTitres) {
    QTemporaryDir dossier;
    c<QTabWidget>("TabPanelImport")->setCurrentIndex(2);
    EXPECT_EQ(fenetre->Session().ImportStep, ImportSteps::PreviewTitleList);
    reponses << EcrireFichier(dossier.path(), "titres.txt", "Alien\nBrazil\n\nZ\nY\n");
    cliquer("PBListeTitresImporter");
    MRT_ATTENDRE_VRAI(!fenetre->EnCours());
    EXPECT_EQ(c<QListWidget>("LBListeTitres")->count(), 4);
    EXPECT_TRUE(demarrer()->isEnabled());
    EXPECT_EQ(fenetre->Session().ImportStep, ImportSteps::PreviewTitleList);
    lancer();
    EXPECT_EQ(fenetre->Apercu()->rowCount(), 4);
    EXPECT_EQ(demarrer()->text(), QStringLiteral("Import"));
}

// A title list that is slow to come (a file still being written, here a pipe the test holds): while it is
// read, the start button reads Stop and can be pressed, and a press stops the read.
TEST_P(Importer, LaLectureDesTitresSArrete) {
    QTemporaryDir dossier;
    const QByteArray tube = QFile::encodeName(dossier.filePath("titres.txt"));
    ASSERT_EQ(mkfifo(tube.constData(), 0600), 0);
    // Held open for writing by the test, the pipe keeps the read waiting until the test closes it.
    struct Ecriture {
        int fd;
        ~Ecriture() {
            if (fd >= 0)
                ::close(fd);
        }
        bool Ecrire(const char* ligne) const {
            const auto n = ssize_t(std::strlen(ligne));
            return ::write(fd, ligne, size_t(n)) == n;
        }
        // The reader has taken every byte written: it has the pipe open and waits for more.
        bool Lu() const {
            int reste = -1;
            return ::ioctl(fd, FIONREAD, &reste) == 0 && reste == 0;
        }
    } ecriture{::open(tube.constData(), O_RDWR)};
    ASSERT_GE(ecriture.fd, 0);
    c<QTabWidget>("TabPanelImport")->setCurrentIndex(2);
    reponses << QFile::decodeName(tube);
    QTest::mouseClick(c<QPushButton>("PBListeTitresImporter"), Qt::LeftButton);
    ASSERT_TRUE(fenetre->EnCours());
    QPushButton* arret = fenetre->findChild<QPushButton*>(QStringLiteral("PBOk"));
    ASSERT_TRUE(arret);
    EXPECT_EQ(arret->text(), QStringLiteral("Stop"));
    EXPECT_TRUE(arret->isEnabled());
    ASSERT_TRUE(ecriture.Ecrire("Alien\n"));
    MRT_ATTENDRE_VRAI(ecriture.Lu());
    EXPECT_TRUE(fenetre->EnCours());
    EXPECT_TRUE(arret->isEnabled());
    QTest::mouseClick(arret, Qt::LeftButton);
    EXPECT_TRUE(fenetre->ProcessCancelled());
    ASSERT_TRUE(ecriture.Ecrire("Brazil\n"));
    MRT_ATTENDRE_VRAI(ecriture.Lu());
    ::close(std::exchange(ecriture.fd, -1));
    MRT_ATTENDRE_VRAI(!fenetre->EnCours());
    EXPECT_TRUE(messages().contains(QStringLiteral("Process cancelled by user")))
        << messages().join(u'|').toStdString();
}

// The preview's cells: the tick centred and clicked there, the selected row in blue, the rule under each
// cell by appearance.
TEST_P(Importer, CellulesDeLApercu) {
    choisirXML();
    lancer();
    QTableView* liste = c<QTableView>("LBImport");
    const QRect tick = liste->visualRect(fenetre->Apercu()->index(2, 1));
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, tick.center());
    EXPECT_FALSE(fenetre->Session().donnees.FilmsImport[2].Importer.Lire());
    EXPECT_EQ(c<QLabel>("STStatistiques")->text(),
              QStringLiteral("3 line(s) | Selection : 1 poster(s) - 1 loan(s) - 2 movie(s)."));
    // A click beside the box changes nothing.
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, tick.topLeft() + QPoint(2, 2));
    EXPECT_FALSE(fenetre->Session().donnees.FilmsImport[2].Importer.Lire());

    liste->selectRow(0);
    const QRect titre = liste->visualRect(fenetre->Apercu()->index(1, 4));
    for (const auto& [mode, regle] : {std::pair{Apparence::Mode::Clair, QColor(0xEE, 0xEE, 0xEE)},
                                      std::pair{Apparence::Mode::Sombre, QColor(0x33, 0x33, 0x33)}}) {
        Apparence::Forcer(mode);
        const QImage image = liste->viewport()->grab().toImage();
        EXPECT_EQ(
            QColor(image.pixel(liste->visualRect(fenetre->Apercu()->index(0, 4)).topLeft() + QPoint(3, 3))),
            QColor(0x33, 0x6E, 0xBD));
        EXPECT_EQ(QColor(image.pixel(titre.left() + 5, titre.bottom())), regle);
    }
    Apparence::Forcer(Apparence::Mode::Systeme);
}

// The scan starts as soon as its folder is chosen; a file the collection links comes unticked.
TEST_P(Importer, ScanDuDisque) {
    QTemporaryDir dossier;
    const QDir d(dossier.path());
    EcrireFichier(d.path(), "Un.avi", "x");
    EcrireFichier(d.path(), "Deux.MKV", "x");
    AddFilm({{"TitreVF", "Deux"}, {"MediaChemin", QDir::toNativeSeparators(d.filePath("Deux.MKV"))}});
    c<QTabWidget>("TabPanelImport")->setCurrentIndex(3);
    reponses << dossier.path();
    cliquer("PBScanDiskImporterFilms");
    MRT_ATTENDRE_VRAI(!fenetre->EnCours());
    EXPECT_EQ(titres.last(), QStringLiteral("Disk scan"));
    ASSERT_EQ(fenetre->Apercu()->rowCount(), 2);
    EXPECT_EQ(c<QLabel>("STStatistiques")->text(),
              QStringLiteral("2 line(s) | Selection : 0 poster(s) - 0 loan(s) - 1 movie(s)."));
    lancer();
    EXPECT_EQ(CountRows(QStringLiteral("films")), 2);
}

// The Ant Movie Catalog export read with the tab's options: its cover makes the rows taller.
TEST_P(Importer, ExportAMC) {
    c<QTabWidget>("TabPanelImport")->setCurrentIndex(4);
    reponses << FichierImport("amc/export.csv");
    cliquer("PBAMCImporterFilms");
    EXPECT_TRUE(demarrer()->isEnabled());
    EXPECT_FALSE(fenetre->EnCours());
    lancer();
    ASSERT_EQ(fenetre->Apercu()->rowCount(), 2);
    EXPECT_EQ(fenetre->Session().ImportParameters.Separator, QStringLiteral(";"));
    EXPECT_EQ(fenetre->Session().ImportParameters.DateFormat, QStringLiteral("JJ/MM/AAAA"));
    EXPECT_EQ(fenetre->Apercu()->HauteurLigne(), 50);
    EXPECT_EQ(c<QTableView>("LBImport")->rowHeight(0), 50);
}

// The help of the Ant Movie Catalog tab: Tab stops on its button, which shows the focus, and Space opens the
// help page in the browser.
TEST_P(Importer, AideAMC) {
    // The window as the program shows it, with its style's focus ring.
    const PolitiquesApplication politiques;
    ouvrir();
    EXPECT_EQ(fenetre->AdresseAideAMC(), QUrl(QStringLiteral("http://127.0.0.1:1/import-from-amc/")));
    QTabWidget* onglets = c<QTabWidget>("TabPanelImport");
    QTest::mouseClick(onglets->tabBar(), Qt::LeftButton, {}, onglets->tabBar()->tabRect(4).center());
    ASSERT_EQ(onglets->currentIndex(), 4);
    fenetre->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenetre));
    QPushButton* aide = c<QPushButton>("CAMCHelp");
    for (int i = 0; i < 40 && QApplication::focusWidget() != aide; ++i) {
        ASSERT_TRUE(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    ASSERT_EQ(QApplication::focusWidget(), aide) << "Tab never stops on it";
    const QImage avecLeFocus = aide->grab().toImage();
    QTest::keyClick(aide, Qt::Key_Space);
    EXPECT_EQ(ouvertes, QList<QUrl>{fenetre->AdresseAideAMC()});
    EXPECT_EQ(QApplication::focusWidget(), aide);
    QTest::keyClick(aide, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), aide);
    EXPECT_GE(testsupport::PixelsNets(avecLeFocus, aide->grab().toImage()), aide->width() + aide->height())
        << "the focus shows on it";
}

// The Ant Movie Catalog tab's choices ("Number", "Trailer") are heard within the question their caption asks.
TEST_P(Importer, LesChoixAMCSeLisentDansLeurQuestion) {
    ouvrir();
    const struct {
        const char* bouton;
        const char* question;
    } cas[] = {{"RBAMCReferenceNumero", "Use as Reference"},
               {"RBAMCReferenceLabel", "Use as Reference"},
               {"RBAMCAdresseBandeAnnonce", "Use URL field as"},
               {"RBAMCAdresseNePasUtiliser", "Use URL field as"}};
    for (const auto& k : cas) {
        SCOPED_TRACE(k.bouton);
        QAccessibleInterface* bouton = QAccessible::queryAccessibleInterface(c<QWidget>(k.bouton));
        ASSERT_TRUE(bouton);
        QAccessibleInterface* groupe = bouton->parent();
        ASSERT_TRUE(groupe);
        EXPECT_EQ(groupe->role(), QAccessible::Grouping);
        EXPECT_EQ(groupe->text(QAccessible::Name).toStdString(), k.question);
    }
}

INSTANTIATE_TEST_SUITE_P(Moteurs, Importer, ::testing::Values(Engine::SQLite, Engine::MySQL),
                         [](const auto& i) { return EngineName(i).toStdString(); });

// The check box that marks the imported movies seen reads to a screen reader in a user's words, in both
// languages, where its caption shows the stored field's name.
TEST_P(Importer, LaCocheFilmVuSeLitEnMotsDeLUtilisateur) {
    for (const auto& [langue, lu] : {std::pair{"en", "Mark every imported movie as seen"},
                                     std::pair{"fr", "Marquer chaque film importé comme vu"}}) {
        SCOPED_TRACE(langue);
        testsupport::ForcedLanguage force(QString::fromLatin1(langue));
        ouvrir();
        for (const char* nom : {"CBXMLImporterForcerFilmVu", "CBCSVImporterForcerFilmVu"}) {
            QCheckBox* vu = c<QCheckBox>(nom);
            ASSERT_TRUE(vu) << nom;
            EXPECT_TRUE(vu->text().contains(QStringLiteral("FilmVu"))) << nom;
            EXPECT_EQ(vu->accessibleName(), QString::fromUtf8(lu)) << nom;
        }
    }
}
