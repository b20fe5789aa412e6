/*
 * Drives the export window from end to end: its first page builds a database file of films in a
 * temporary folder, and its second copies that file or serves it over HTTP. The fixture hands the
 * window its services as pointers and callbacks, so folder choices, overwrite questions, errors
 * and alerts become values a test sets beforehand or compares afterwards. The build runs from the
 * event loop, so a test starts it, then waits for the page to change or an error to arrive. The
 * server's state is also kept in a global flag, checked beside the page. The last two tests do
 * without the profile fixture.
 */
#include "DbTestUtil.h"
#include "ProfilFixture.h"
#include "support/AttenteQt.h"
#include "support/ClavierFenetres.h"
#include "support/FichierLimite.h"
#include "support/HoteNeutre.h"
#include "support/PoliceAppliquee.h"
#include "support/ReglagesEssai.h"
#include "support/TestSupport.h"
#include "support/TextesVisibles.h"

#include "controls/gui/PBRechercheLibrairie.h"
#include "controls/gui/mrtTextField.h"
#include "core/EcritureAtomique.h"
#include "core/TexteMenu.h"
#include "db/mrtDBSearch.h"
#include "hote/Fenetres.h"
#include "mobile/HTTPServer.h"
#include "mobile/MMobile.h"
#include "mobile/gui/WMobile.h"
#include "prefs/MPref2.h"
#include "prefs/ReglagesPreferences.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A neutral host whose selection can be set, so the registry test can tell that the window asked
// its host for the films: {1, 2, 3} has to show as 3 movies.
class HoteSelection : public HoteNeutre {
public:
    QList<qint64> selection;
    QList<qint64> FilmsSelectionnes() const override { return selection; }
};

// A file that cannot be opened reads like an empty one, so the copy test first asserts that the
// built file has bytes; otherwise two missing files would compare equal.
QByteArray lire(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The window is held by a QPointer, so a test may delete it, let its closing delete it or leave it
// to TearDown: once the window is gone the pointer is null, and deleting null does nothing.
class WMobileTest : public ProfilTest {
protected:
    void SetUp() override {
        ProfilTest::SetUp();
        // A skip in the base's SetUp returns from that function alone, so this one has to stop by
        // itself.
        if (IsSkipped())
            return;
        ActiverProfil(QStringLiteral("Essai"));
        ASSERT_TRUE(dossiers.isValid());
        mobile = dossiers.filePath(QStringLiteral("mobile"));
        QDir().mkpath(mobile);
        // Starting values for the article options: the box ticked, in mode 1. The opening test
        // finds both again in the window's controls.
        reglages.DefinirValeurProfil(QStringLiteral("preferences_generales/articles_a_la_fin"), true);
        reglages.DefinirValeurProfil(QStringLiteral("preferences_generales/articles_a_la_fin_mode"), 1);
    }
    void TearDown() override {
        // Lifted first, because an ASSERT that fails between Limiter and Retablir ends the test
        // with the limit still set.
        limite.Retablir();
        // The window goes while the members its services point to, such as reglages, rapport and
        // tous, still exist.
        delete fenetre;
        ProfilTest::TearDown();
    }

    // Opens a window on `selection`. It overwrites fenetre without deleting the former window, so
    // that one must be closed or deleted first; the returned reference is valid only as long as
    // the window.
    WMobile& ouvrir(const QList<qint64>& selection) {
        WMobile::Services s;
        s.reglages = &reglages;
        s.erreurs = &rapport;
        s.connexion = ParametresConnexion::DuProfil(ReglagesPreferences());
        s.dossierMobile = mobile;
        s.selection = selection;
        // Whatever the line, the same search object is returned, so a criterion added to tous
        // narrows the search export. AucunFilmTrouve relies on this.
        s.rechercheLigne = [this](int) { return &tous; };
        // Read at each call, so a test changes folder by assigning dossierChoisi; left unset, it
        // plays a cancelled chooser.
        s.choisirDossier = [this](QWidget*) { return dossierChoisi; };
        // Counts the question and answers no by default, so an existing copy is kept until a test
        // sets remplacer.
        s.confirmerEcrasement = [this] {
            ++questions;
            return remplacer;
        };
        fenetre = new WMobile(std::move(s));
        // Closing must not destroy the window under a reference still in use. The tests about
        // closing turn the attribute on again.
        fenetre->setAttribute(Qt::WA_DeleteOnClose, false);
        fenetre->show();
        return *fenetre;
    }

    // Builds from the main list's selection and waits for the sharing page.
    void construire(WMobile& w) {
        w.RBExporterSelection()->setChecked(true);
        w.PBSuivant()->click();
        // The click only starts the build: nothing is counted until the event loop runs. The two
        // counter texts also mean that a caller must have opened the window on exactly three
        // films.
        EXPECT_EQ(w.STCompteurs()->text(), QStringLiteral("0/3"));
        EXPECT_TRUE(w.STCompteurs()->isVisibleTo(&w));
        MRT_ATTENDRE_EGAL(w.PagePanel1()->currentIndex(), 1);
        // Films count once handled, whether or not they were written: a film deleted meanwhile
        // still leads to 3/3, with two films in the file.
        EXPECT_EQ(w.STCompteurs()->text(), QStringLiteral("3/3"));
    }

    QTemporaryDir dossiers;
    QString mobile;
    ReglagesEssai reglages;
    // Keeps what the window reports in order of arrival: titles in erreurs, their texts at the
    // same rank in details, messages in alertes.
    RapportEssai rapport;
    mrtDBSearch tous;
    QString dossierChoisi;
    bool remplacer = false;
    int questions = 0;
    QPointer<WMobile> fenetre;
    // Plays the full disk: writes are capped from Limiter until Retablir.
    testsupport::LimiteEssai limite;
};

// The number of films in the mobile database `fichier`.
int filmsDe(const QString& fichier) {
    return dbtest::SideConnection(fichier).scalar(QStringLiteral("SELECT count(*) FROM films")).toInt();
}

} // namespace

// Opens two windows in turn, one without a selection, which falls back on the search result, and
// one with two ids. Nothing is built here, so the ids 4 and 5 need no films behind them.
TEST_P(WMobileTest, OuvertureDepuisLeProfilEtLaSelection) {
    WMobile& vide = ouvrir({});
    EXPECT_FALSE(vide.RBExporterSelection()->isEnabled());
    EXPECT_EQ(Commun::TexteSansMarque(vide.RBExporterSelection()->text()),
              QStringLiteral("Export selection"));
    EXPECT_TRUE(vide.RBExporterResultatRecherche()->isChecked());
    EXPECT_TRUE(vide.PBRecherche()->isEnabled());
    EXPECT_EQ(vide.PMTailleMaxAffiche()->count(), 5);
    EXPECT_EQ(vide.PMTailleMaxAffiche()->currentText(), QStringLiteral("320"));
    EXPECT_TRUE(vide.CBAfficherLesArticlesALaFin()->isChecked());
    EXPECT_TRUE(vide.RBTitreArticleMode1()->isChecked());
    EXPECT_EQ(vide.PagePanel1()->currentIndex(), 0);
    EXPECT_FALSE(vide.PBArreter()->isEnabled());
    EXPECT_EQ(vide.EFPort()->text(), QStringLiteral("8080"));
    EXPECT_EQ(vide.windowTitle(), QStringLiteral("Mobile"));
    EXPECT_EQ(vide.size(), QSize(591, 318));
    delete fenetre;

    // Written before the second window opens, so that it starts in mode 2.
    reglages.DefinirValeurProfil(QStringLiteral("preferences_generales/articles_a_la_fin_mode"), 2);
    WMobile& w = ouvrir({4, 5});
    EXPECT_EQ(Commun::TexteSansMarque(w.RBExporterSelection()->text()),
              QStringLiteral("Export selection - 2 movie(s)"));
    EXPECT_TRUE(w.RBTitreArticleMode2()->isChecked());

    // The options follow the boxes that govern them.
    w.CBInclureAffiches()->setChecked(false);
    EXPECT_FALSE(w.CBReduireAffiches()->isEnabled());
    EXPECT_FALSE(w.PMTailleMaxAffiche()->isEnabled());
    EXPECT_FALSE(w.STPixels()->isEnabled());
    w.CBReduireAffiches()->setChecked(false);
    w.CBInclureAffiches()->setChecked(true);
    // The label and the list part ways here: the label follows the posters box alone, while the
    // list also needs the reduction box, which is now unticked.
    EXPECT_TRUE(w.STPixels()->isEnabled());
    EXPECT_FALSE(w.PMTailleMaxAffiche()->isEnabled());
    w.CBAfficherLesArticlesALaFin()->setChecked(false);
    EXPECT_FALSE(w.RBTitreArticleMode1()->isEnabled());
    EXPECT_FALSE(w.STAfficher()->isEnabled());
    w.RBExporterSelection()->setChecked(true);
    EXPECT_FALSE(w.PBRecherche()->isEnabled());
    w.RBExporterResultatRecherche()->setChecked(true);
    EXPECT_TRUE(w.PBRecherche()->isEnabled());
    // Changing the controls has not touched the profile: the mode is still the 2 set above.
    EXPECT_EQ(reglages.ValeurProfil(QStringLiteral("preferences_generales/articles_a_la_fin_mode")).toInt(),
              2);
}

// Takes the copy button through its outcomes in one window. The alerts pile up in a single list,
// so they are read by rank: 0 for the file kept, 1 for the file replaced, 2 for the build folder
// refused. A count still at 3 then proves that the failed copy announced nothing.
TEST_P(WMobileTest, ConstructionPuisCopieDuFichier) {
    const QList<qint64> ids{AddFilm({{"TitreVF", "Le Parrain"}}), AddFilm({{"TitreVF", "Alien"}}),
                            AddFilm({{"TitreVF", "Brazil"}})};
    WMobile& w = ouvrir(ids);
    construire(w);
    EXPECT_TRUE(rapport.erreurs.isEmpty());
    const QString source = QDir(mobile).filePath(QStringLiteral("marovinta_mobile.data"));
    const QByteArray construit = lire(source);
    ASSERT_FALSE(construit.isEmpty());

    // Cancelled chooser: nothing.
    w.PBPartageFichier()->click();
    EXPECT_TRUE(rapport.alertes.isEmpty());

    QTemporaryDir ailleurs;
    dossierChoisi = ailleurs.path();
    const QString copie = ailleurs.filePath(QStringLiteral("marovinta_mobile.data"));
    {
        // The braces close the file, and so flush it, before the window looks at the folder.
        QFile ancien(copie);
        ASSERT_TRUE(ancien.open(QIODevice::WriteOnly));
        ancien.write("old copy");
    }
    // "Don't replace": the file there is untouched.
    w.PBPartageFichier()->click();
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(lire(copie), QByteArray("old copy"));
    // value() gives an empty string when the list is too short, so a missing alert fails the
    // comparison rather than stopping the program.
    EXPECT_EQ(rapport.alertes.value(0),
              QStringLiteral("The file 'marovinta_mobile.data' already exists and has not been replaced"));

    remplacer = true;
    w.PBPartageFichier()->click();
    EXPECT_EQ(lire(copie), construit);
    EXPECT_EQ(rapport.alertes.value(1), QStringLiteral("The file 'marovinta_mobile.data' has been created\r\r"
                                                       "You now can copy the file to your mobile device"));
    // Hidden files are listed too, so a temporary file left beside the copy would show.
    EXPECT_EQ(QDir(ailleurs.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{"marovinta_mobile.data"});

    // The mobile folder itself is refused: its file stays.
    dossierChoisi = mobile;
    w.PBPartageFichier()->click();
    EXPECT_EQ(rapport.alertes.value(2),
              QStringLiteral("Choose another folder than the one the file is built in"));
    EXPECT_EQ(lire(source), construit);

    // A folder that cannot be written: an error, never the success alert.
    dossierChoisi = ailleurs.filePath(QStringLiteral("absent"));
    w.PBPartageFichier()->click();
    EXPECT_EQ(rapport.alertes.size(), 3);
    EXPECT_EQ(rapport.erreurs.value(0), QStringLiteral("Error while exporting"));
}

// Follows the server through a whole cycle: start, download, stop, then a second start ended by
// deleting the window.
TEST_P(WMobileTest, DemarrerEtArreterLeServeur) {
    const QList<qint64> ids{AddFilm({{"TitreVF", "A"}}), AddFilm({{"TitreVF", "B"}}),
                            AddFilm({{"TitreVF", "C"}})};
    WMobile& w = ouvrir(ids);
    construire(w);
    // Port 0 lets the system pick a free port, so the test cannot clash with a port in use; the
    // real number is read from the server afterwards.
    w.EFPort()->setText(QStringLiteral("0"));
    w.PBDemarrer()->click();
    ASSERT_TRUE(w.Serveur() && w.Serveur()->IsListening());
    EXPECT_TRUE(MMobile::mobileIsServerRunning);
    EXPECT_EQ(w.STEtat()->text(), QStringLiteral("Server started"));
    EXPECT_EQ(w.STInfoCnxPort()->text(), QString::number(w.Serveur()->Port()));
    EXPECT_FALSE(w.STInfoCnxAdresse()->text().isEmpty());
    // The port and the address in bold 14 points show whole once laid out.
    QCoreApplication::processEvents();
    for (QLabel* l : {w.STInfoCnxPort(), w.STInfoCnxAdresse()}) {
        EXPECT_GE(l->font().pointSizeF(), 10.0) << l->objectName().toStdString();
        EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->contentsRect().width())
            << l->objectName().toStdString() << " '" << l->text().toStdString() << "'";
    }
    EXPECT_TRUE(w.STDetail()->isVisibleTo(&w));
    // Two line breaks, hence three lines of instructions.
    EXPECT_EQ(w.STDetail()->text().count(u'\n'), 2);
    // While the server runs, the port, the copy and Close are all off; Stop is the button left to
    // use.
    for (QWidget* c : QList<QWidget*>{w.PBPartageFichier(), w.STLibellePartage(), w.EFPort(), w.STPort(),
                                      w.PBDemarrer(), w.PBFermer()})
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
    EXPECT_TRUE(w.PBArreter()->isEnabled());
    // A screen reader hears the state, the address and the port with the button the focus goes to.
    EXPECT_EQ(w.PBArreter()->accessibleDescription(),
              QStringLiteral("Server started. ") + w.STAdresse()->text() + u' ' +
                  w.STInfoCnxAdresse()->text() + QStringLiteral(", ") + w.STPortCnx()->text() + u' ' +
                  w.STInfoCnxPort()->text());
    // Escape does not close the window while the server runs.
    w.reject();
    EXPECT_TRUE(w.isVisible());

    // The companion downloads the file.
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, quint16(w.Serveur()->Port()));
    // The request is queued in the socket until the connection is made, which happens once the
    // wait below runs the event loop. The empty line ends the headers.
    s.write("GET /marovinta_mobile.data HTTP/1.1\r\n\r\n");
    QByteArray recu;
    // The end of the connection marks the end of the answer. The comma expression gathers bytes at
    // each poll, and the read after the wait takes what arrived together with the close.
    MRT_ATTENDRE_VRAI((recu += s.readAll(), s.state() == QAbstractSocket::UnconnectedState));
    recu += s.readAll();
    // The response headers come before the content, so only the end of the answer is compared with
    // the file.
    EXPECT_TRUE(recu.endsWith(lire(QDir(mobile).filePath(QStringLiteral("marovinta_mobile.data")))));

    w.PBArreter()->click();
    EXPECT_FALSE(MMobile::mobileIsServerRunning);
    // The flag falls at once but the label waits for a tick, and no event has run since the click.
    EXPECT_EQ(w.STEtat()->text(), QStringLiteral("Server started")) << "until the next tick";
    MRT_ATTENDRE_EGAL(w.STEtat()->text(), QStringLiteral("Server stopped"));
    EXPECT_TRUE(w.PBDemarrer()->isEnabled());
    EXPECT_FALSE(w.PBArreter()->isEnabled());
    EXPECT_EQ(w.PBDemarrer()->accessibleDescription(), QStringLiteral("Server stopped"));
    EXPECT_FALSE(w.STInfoCnxAdresse()->isVisibleTo(&w));
    EXPECT_EQ(w.STInfoCnxPort()->text(), QString());

    // Started again, then closed: the server stops with the window.
    w.PBDemarrer()->click();
    // Read before the delete, since the server goes with the window; the refused connection below
    // then shows that nobody listens there any more.
    const int port = w.Serveur()->Port();
    delete fenetre;
    QTcpSocket apres;
    apres.connectToHost(QHostAddress::LocalHost, quint16(port));
    EXPECT_FALSE(apres.waitForConnected(1000));
    EXPECT_FALSE(MMobile::mobileIsServerRunning);
}

// Once the server runs, its instructions show whole above the address and the port to connect to, at the
// design's font and at large ones, in English and in French, whose texts are the longer.
TEST_P(WMobileTest, LesInstructionsDuServeurSeLisentEntieresAuDessusDeLAdresse) {
    const QList<qint64> ids{AddFilm({{"TitreVF", "A"}}), AddFilm({{"TitreVF", "B"}}),
                            AddFilm({{"TitreVF", "C"}})};
    const struct {
        const char* langue;
        qreal points;
    } cas[] = {{"en", 10}, {"fr", 10}, {"fr", 14}, {"en", 16}, {"fr", 16}};
    for (const auto& c : cas) {
        SCOPED_TRACE(
            QStringLiteral("%1 at %2 points").arg(QLatin1String(c.langue)).arg(c.points).toStdString());
        // The language and the font are set before the window is opened, so that it is laid out
        // with them, and they last until the end of the round, after the window is deleted.
        testsupport::ForcedLanguage langue(QString::fromLatin1(c.langue));
        testsupport::PoliceAppliquee police(c.points);
        WMobile& w = ouvrir(ids);
        construire(w);
        w.EFPort()->setText(QStringLiteral("0"));
        QTest::mouseClick(w.PBDemarrer(), Qt::LeftButton);
        ASSERT_TRUE(w.Serveur() && w.Serveur()->IsListening());
        QCoreApplication::processEvents();
        QLabel* detail = w.STDetail();
        ASSERT_TRUE(detail->isVisible());
        // heightForWidth is the height the wrapped text needs at the label's present width. A need
        // of 60 pixels in a label 48 high would mean a line cut off.
        EXPECT_LE(detail->heightForWidth(detail->width()), detail->height()) << detail->text().toStdString();
        for (const QWidget* ligne :
             {static_cast<QWidget*>(w.STAdresse()), static_cast<QWidget*>(w.STInfoCnxAdresse()),
              static_cast<QWidget*>(w.STPortCnx()), static_cast<QWidget*>(w.STInfoCnxPort())}) {
            EXPECT_TRUE(ligne->isVisible()) << ligne->objectName().toStdString();
            // bottom() is the last pixel row inside the rectangle: with instructions ending at 99,
            // a row starting at 100 passes and one starting at 99 fails.
            EXPECT_LT(detail->geometry().bottom(), ligne->geometry().top())
                << ligne->objectName().toStdString();
            EXPECT_LE(ligne->geometry().bottom(), w.GroupBox3()->contentsRect().bottom())
                << ligne->objectName().toStdString();
        }
        // The check looks at the whole window; the filter keeps the entries that name the
        // instructions.
        EXPECT_EQ(testsupport::TextesMalPlaces(w).filter(QStringLiteral("STDetail")), QStringList());
        QTest::mouseClick(w.PBArreter(), Qt::LeftButton);
        delete fenetre;
    }
}

// A selected film deleted meanwhile is left out and told as no longer in the database, with no SQL error.
TEST_P(WMobileTest, UnFilmSupprimeEntreTempsEstDitAbsent) {
    const QList<qint64> ids{AddFilm({{"TitreVF", "Alien"}}), AddFilm({{"TitreVF", "Brazil"}}),
                            AddFilm({{"TitreVF", "Casablanca"}})};
    WMobile& w = ouvrir(ids);
    // Deleted after the window has taken its ids, so the build meets an id that no longer has a
    // row.
    Exec(QStringLiteral("DELETE FROM ") + T(QStringLiteral("films")) + QStringLiteral(" WHERE ID = ?"),
         {ids[1]});
    construire(w);
    EXPECT_EQ(rapport.erreurs, QStringList{QStringLiteral("Error")});
    EXPECT_TRUE(rapport.details.value(0).endsWith(
        QStringLiteral("\rMovie %1 is no longer in the database").arg(ids[1])))
        << rapport.details.value(0).toStdString();
    // The build goes on past the missing film: the two others are in the file.
    EXPECT_EQ(filmsDe(QDir(mobile).filePath(QStringLiteral("marovinta_mobile.data"))), 2);
}

TEST_P(WMobileTest, AucunFilmTrouve) {
    // Put in place before the window opens. With an empty selection the search result is the
    // choice ticked, so Next exports what this criterion finds, which is nothing.
    tous.AddCriteria(QStringLiteral("Texte"), QStringLiteral("TitreVF"), QStringLiteral("Contient"),
                     QStringLiteral("zzz"), QString());
    WMobile& w = ouvrir({});
    w.PBSuivant()->click();
    EXPECT_EQ(rapport.alertes, QStringList{"No movie to export!"});
    EXPECT_TRUE(w.PBSuivant()->isEnabled());
    EXPECT_TRUE(w.GBOptions()->isEnabled());
    EXPECT_EQ(w.PagePanel1()->currentIndex(), 0);
    // The file is made all the same, although the window stays on its first page.
    EXPECT_TRUE(QFile::exists(QDir(mobile).filePath(QStringLiteral("marovinta_mobile.data"))));
}

// A disk that cannot take the new mobile database, at the file's creation or amid its films: the file
// of the earlier build stays whole, the page can be used again and Next builds anew once there is room.
// A copy the disk cannot take says which file and why.
TEST_P(WMobileTest, UnDisquePleinGardeLAncienFichierEtLaPage) {
    QList<qint64> ids;
    for (int k = 0; k < 8; ++k) {
        ids << AddFilm({{"TitreVF", QStringLiteral("Film %1").arg(k)}});
        QByteArray jpeg;
        QBuffer tampon(&jpeg);
        tampon.open(QIODevice::WriteOnly);
        // Noise compresses badly, so eight such posters take the file past the 256 KiB asserted
        // below, large enough for a limit to fall amid the films.
        testsupport::ImageBruit(200, 300).save(&tampon, "JPG", 95);
        AddPoster(ids.last(), jpeg);
    }
    const QString fichier = QDir(mobile).filePath(QStringLiteral("marovinta_mobile.data"));
    const auto suivant = [](WMobile& w) {
        // Aims 8 pixels from the left edge at mid-height, on the button's mark, since the widget
        // may be wider than its text. The ASSERT that follows leaves this lambda, not the test.
        QTest::mouseClick(w.RBExporterSelection(), Qt::LeftButton, {},
                          QPoint(8, w.RBExporterSelection()->height() / 2));
        ASSERT_TRUE(w.RBExporterSelection()->isChecked());
        QTest::mouseClick(w.PBSuivant(), Qt::LeftButton);
    };
    {
        // A first build without a limit provides the earlier file, and the size from which the
        // second limit is taken.
        WMobile& w = ouvrir(ids);
        suivant(w);
        MRT_ATTENDRE_EGAL_DELAI(w.PagePanel1()->currentIndex(), 1, 30000);
        delete fenetre;
    }
    const QByteArray entier = lire(fichier);
    ASSERT_GT(entier.size(), 256 * 1024);
    ASSERT_EQ(filmsDe(fichier), 8);

    // One byte stops the file at its very start. Half the full size lets the build begin and fail
    // on the way: for a file of 400000 bytes the limit is 200000.
    const struct {
        const char* nom;
        qint64 limite;
    } cas[] = {{"at the file's creation", 1}, {"amid the films", entier.size() / 2}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // The earlier build's bytes: each build slices its writes by time, so two builds differ.
        const QByteArray avant = lire(fichier);
        WMobile& w = ouvrir(ids);
        // The report keeps the errors of both rounds, so the wait looks for one more than there
        // were.
        const qsizetype erreurs = rapport.erreurs.size();
        // Set once the window is open, so the opening itself is not under the limit.
        ASSERT_TRUE(limite.Limiter(c.limite));
        suivant(w);
        MRT_ATTENDRE_VRAI_DELAI(rapport.erreurs.size() > erreurs, 30000);
        // Lifted as soon as the error is in: the second build below needs the room.
        limite.Retablir();
        EXPECT_EQ(rapport.erreurs.last(), QStringLiteral("Error while exporting"));
        EXPECT_EQ(rapport.details.last(),
                  QStringLiteral("The file '%1' could not be saved: the file could not be "
                                 "written whole (disk full or file too large)")
                      .arg(fichier));
        // A build stopped amid its films has counted them.
        EXPECT_EQ(w.STCompteurs()->text().isEmpty(), c.limite == 1) << w.STCompteurs()->text().toStdString();
        EXPECT_EQ(lire(fichier), avant);
        // The unfinished file is gone as well, hidden or not.
        EXPECT_EQ(QDir(mobile).entryList(QDir::Files | QDir::Hidden), QStringList{"marovinta_mobile.data"});

        EXPECT_EQ(w.PagePanel1()->currentIndex(), 0);
        for (QWidget* e : QList<QWidget*>{w.PBSuivant(), w.GBOptions(), w.GBSelection(),
                                          w.CBInclureAffiches(), w.RBExporterSelection(), w.PBAnnuler1()})
            EXPECT_TRUE(e->isEnabled()) << e->objectName().toStdString();
        EXPECT_FALSE(w.ProgressBarMobile()->isVisibleTo(&w));
        EXPECT_FALSE(w.STCompteurs()->isVisibleTo(&w));
        // The build had disabled Next, which takes the focus away from a button; it has to be
        // given back along with the default role.
        EXPECT_TRUE(w.PBSuivant()->isDefault());
        EXPECT_EQ(w.focusWidget(), w.PBSuivant());

        suivant(w);
        MRT_ATTENDRE_EGAL_DELAI(w.PagePanel1()->currentIndex(), 1, 30000);
        // The new build adds no error: the count still holds just the one from the failed build.
        EXPECT_EQ(rapport.erreurs.size(), erreurs + 1);
        EXPECT_EQ(filmsDe(fichier), 8);
        EXPECT_EQ(QDir(mobile).entryList(QDir::Files | QDir::Hidden), QStringList{"marovinta_mobile.data"});
        // Half the file's size cannot hold the whole copy, so this copy is bound to fail.
        if (c.limite > 1) {
            QTemporaryDir ailleurs;
            dossierChoisi = ailleurs.path();
            const QString copie = ailleurs.filePath(QStringLiteral("marovinta_mobile.data"));
            ASSERT_TRUE(limite.Limiter(c.limite));
            QTest::mouseClick(w.PBPartageFichier(), Qt::LeftButton);
            // The cause a counted file gives for the same fault.
            const EcritureAtomique::Resultat meme = EcritureAtomique::EcrireFichier(
                ailleurs.filePath(QStringLiteral("essai")), QByteArray(entier.size(), 'x'));
            limite.Retablir();
            ASSERT_FALSE(meme.ok);
            EXPECT_EQ(rapport.erreurs.last(), QStringLiteral("Error while exporting"));
            EXPECT_EQ(rapport.details.last(),
                      QStringLiteral("The file '%1' could not be saved: %2").arg(copie, meme.cause));
            EXPECT_FALSE(QFile::exists(copie));
        }
        delete fenetre;
    }
}

TEST_P(WMobileTest, UnPortOccupeLaisseLeServeurArrete) {
    const QList<qint64> ids{AddFilm({{"TitreVF", "A"}}), AddFilm({{"TitreVF", "B"}}),
                            AddFilm({{"TitreVF", "C"}})};
    WMobile& w = ouvrir(ids);
    construire(w);
    QTcpServer occupe;
    // Port 0 again picks a free port, which occupe then holds until the test ends.
    ASSERT_TRUE(occupe.listen(QHostAddress::Any, 0));
    const QString port = QString::number(occupe.serverPort());
    // The system's reason, as the server's own socket gives it.
    QTcpServer essai;
    // The wording depends on the platform, so it is taken from a real failure instead of being
    // written here.
    ASSERT_FALSE(essai.listen(QHostAddress::Any, occupe.serverPort()));
    const QString raison = essai.errorString();
    ASSERT_FALSE(raison.isEmpty());
    w.EFPort()->setText(port);
    // The code stays, followed by the port and the reason, in the interface's language.
    const struct {
        const char* langue;
        QString alerte;
        QString etat;
    } langues[] = {
        {"en", QStringLiteral("Server Error: %1\r\rThe server could not listen on port %2: %3"),
         QStringLiteral("Server stopped")},
        {"fr", QStringLiteral("Erreur du serveur : %1\r\rLe serveur n'a pas pu écouter sur le port %2 : %3"),
         QStringLiteral("Serveur arrêté")},
    };
    for (const auto& l : langues) {
        SCOPED_TRACE(l.langue);
        testsupport::ForcedLanguage force(QString::fromLatin1(l.langue));
        // Emptied so that the comparison of the whole list covers this language alone.
        rapport.alertes.clear();
        QTest::mouseClick(w.PBDemarrer(), Qt::LeftButton);
        // The first arg fills %1 with the code, 8 for an address in use. The second fills %2 and
        // %3 in one pass, so a percent sign in the reason cannot be taken for a marker.
        EXPECT_EQ(rapport.alertes,
                  QStringList{l.alerte.arg(int(QAbstractSocket::AddressInUseError)).arg(port, raison)});
        EXPECT_EQ(w.STEtat()->text(), l.etat);
        EXPECT_TRUE(w.PBDemarrer()->isEnabled());
        EXPECT_TRUE(w.PBFermer()->isEnabled());
        EXPECT_FALSE(MMobile::mobileIsServerRunning);
    }
}

// Cancel is clicked straight after Next, with no events run in between, so the 400 films are still
// to be copied when the window closes.
TEST_P(WMobileTest, AnnulerPendantLaConstructionArreteLaCopie) {
    QList<qint64> ids;
    for (int i = 0; i < 400; ++i)
        ids << AddFilm({{"TitreVF", QStringLiteral("Film %1").arg(i)}});
    const QString fichier = QDir(mobile).filePath(QStringLiteral("marovinta_mobile.data"));
    // Plain bytes are enough for the earlier file, as it is only compared and not opened as a
    // database.
    ASSERT_TRUE(testsupport::EcrireAncien(fichier, "earlier build"));
    WMobile& w = ouvrir(ids);
    w.RBExporterSelection()->setChecked(true);
    w.PBSuivant()->click();
    EXPECT_FALSE(w.PBSuivant()->isEnabled());
    EXPECT_FALSE(w.GBOptions()->isEnabled());
    EXPECT_TRUE(w.PBAnnuler1()->isEnabled());
    // ouvrir turned this off. With it on, closing deletes the window, and the QPointer turning
    // null ends the wait.
    fenetre->setAttribute(Qt::WA_DeleteOnClose, true);
    w.PBAnnuler1()->click();
    MRT_ATTENDRE_VRAI(fenetre.isNull());
    // Leaves time for any step of the build still queued to run and show its traces in the folder.
    QTest::qWait(100);
    // The films written so far never take the earlier file's place, and their own file goes.
    EXPECT_EQ(lire(fichier), QByteArray("earlier build"));
    EXPECT_EQ(QDir(mobile).entryList(QDir::Files | QDir::Hidden), QStringList{"marovinta_mobile.data"});
}

// Cancel, Close and Escape leave the window on either page, as does the window's own close.
TEST_P(WMobileTest, LaFenetreSeQuitteSurChaquePage) {
    const QList<qint64> ids{AddFilm({{"TitreVF", "A"}}), AddFilm({{"TitreVF", "B"}}),
                            AddFilm({{"TitreVF", "C"}})};
    // The text gives both the way out and the page. PBFermer, a final 2 or a leading "after" means
    // page 2, so "Escape" is tried on the first page and "Escape 2" on the second.
    const char* sorties[] = {"PBAnnuler1", "Escape", "PBFermer", "Escape 2", "close 2", "after the server"};
    for (const char* sortie : sorties) {
        SCOPED_TRACE(sortie);
        const QString s = QString::fromLatin1(sortie);
        WMobile& w = ouvrir(ids);
        fenetre->setAttribute(Qt::WA_DeleteOnClose, true);
        const bool page2 = s.startsWith(u"PBFermer") || s.endsWith(u'2') || s.startsWith(u"after");
        if (page2)
            construire(w);
        if (s.startsWith(u"after")) {
            w.EFPort()->setText(QStringLiteral("0"));
            QTest::mouseClick(w.PBDemarrer(), Qt::LeftButton);
            QTest::keyClick(&w, Qt::Key_Escape);
            EXPECT_TRUE(fenetre && fenetre->isVisible()) << "not while the server runs";
            QTest::mouseClick(w.PBArreter(), Qt::LeftButton);
            // The page follows the stop only at a later tick, so Close is waited for before the
            // click.
            MRT_ATTENDRE_VRAI(w.PBFermer()->isEnabled());
            QTest::mouseClick(w.PBFermer(), Qt::LeftButton);
        } else if (s.startsWith(u"PB")) {
            // For these entries the text is the button's object name.
            QTest::mouseClick(w.findChild<QPushButton*>(s), Qt::LeftButton);
        } else if (s.startsWith(u"Escape")) {
            QTest::keyClick(&w, Qt::Key_Escape);
        } else {
            w.close();
        }
        MRT_ATTENDRE_VRAI(fenetre.isNull());
        EXPECT_FALSE(MMobile::mobileIsServerRunning);
    }
}

// Tab goes through each page in the form's keyboard order: the buttons of page 1 first, then the options
// and the choice of films (one stop a group of radio buttons, entered on its chosen one); on page 2 the
// server's group, then Close. A disabled control is passed over.
TEST_P(WMobileTest, TabSuitLOrdreDuFormulaire) {
    const QList<qint64> ids{AddFilm({{"TitreVF", "A"}}), AddFilm({{"TitreVF", "B"}}),
                            AddFilm({{"TitreVF", "C"}})};
    WMobile& w = ouvrir(ids);
    // Qt has no focus widget while none of the program's windows is active, so the Tab keys need
    // an active window.
    ASSERT_TRUE(testsupport::MontrerActive(w));
    ASSERT_EQ(testsupport::NomControle(QApplication::focusWidget()), "PBSuivant");
    // One full round, which is why it starts and ends on PBSuivant. Of each radio group only the
    // chosen button appears: mode 1 from the profile, and the search result, ticked by default
    // even though films are selected.
    const QStringList page1{"PBSuivant",
                            "PBAnnuler1",
                            "PMTailleMaxAffiche",
                            "CBInclureAffiches",
                            "CBAfficherLesArticlesALaFin",
                            "RBTitreArticleMode1",
                            "CBSupprimerXBMC",
                            "CBReduireAffiches",
                            "RBExporterResultatRecherche",
                            "PBRecherche",
                            "PBSuivant"};
    ASSERT_TRUE(w.findChild<QRadioButton*>(QStringLiteral("RBExporterResultatRecherche"))->isChecked());
    EXPECT_EQ(testsupport::TourParTab().join(u", ").toStdString(), page1.join(u", ").toStdString());
    // From a control of the first page, which the building turns off: the second page takes the focus.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Three steps from PBSuivant, where the round ended: PBAnnuler1, PMTailleMaxAffiche,
    // CBInclureAffiches.
    ASSERT_EQ(testsupport::NomControle(QApplication::focusWidget()), "CBInclureAffiches");
    construire(w);
    ASSERT_EQ(QApplication::focusWidget(), w.EFPort())
        << testsupport::NomControle(QApplication::focusWidget()).toStdString();
    // PBArreter is absent because it is disabled as long as no server runs.
    const QStringList page2{"EFPort", "PBPartageFichier", "PBDemarrer", "PBFermer", "EFPort"};
    EXPECT_EQ(testsupport::TourParTab().join(u", ").toStdString(), page2.join(u", ").toStdString());
}

// Digits are read up to the first other character, so 12.7 gives 12. A text without digits gives
// 0, and so does 70000, which is above the highest port, 65535.
TEST(WMobilePort, NombreAuDebutDuTexte) {
    EXPECT_EQ(WMobile::PortDuTexte(QStringLiteral("8080")), 8080);
    EXPECT_EQ(WMobile::PortDuTexte(QStringLiteral("9000abc")), 9000);
    EXPECT_EQ(WMobile::PortDuTexte(QStringLiteral("12.7")), 12);
    EXPECT_EQ(WMobile::PortDuTexte(QString()), 0);
    EXPECT_EQ(WMobile::PortDuTexte(QStringLiteral("70000")), 0);
}

TEST(WMobileOuverture, LeRegistreOuvreLaFenetreSurLaSelectionDeLHote) {
    HoteSelection hote;
    hote.selection = {1, 2, 3};
    RegistreFenetres registre;
    registre.Enregistrer(Fenetres::kMobile, &WMobile::Ouvrir);
    DemandeFenetre d;
    ASSERT_TRUE(registre.Ouvrir(Fenetres::kMobile, hote, d));
    // The registry answers only whether it opened something, so the window is looked for among the
    // top-level widgets.
    WMobile* w = nullptr;
    for (QWidget* f : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<WMobile*>(f))
            w = m;
    ASSERT_TRUE(w);
    EXPECT_EQ(Commun::TexteSansMarque(w->RBExporterSelection()->text()),
              QStringLiteral("Export selection - 3 movie(s)"));
    w->PBAnnuler1()->click();
    // Closing merely posts the deletion, and no event loop runs here to carry it out. Without this
    // call the window would still be found below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* f : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<WMobile*>(f));
}

// Runs the WMobileTest cases once per engine and puts the engine's name in each test's name.
INSTANTIATE_TEST_SUITE_P(Moteurs, WMobileTest, ::testing::Values(Engine::SQLite, Engine::MySQL),
                         [](const auto& info) { return EngineName(info).toStdString(); });
