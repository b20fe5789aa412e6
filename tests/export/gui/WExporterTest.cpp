// The export window: its defaults, the option cascades, the check, and whole runs on a profile of
// either engine, as the main window opens it.
#include "export/gui/WExporter.h"
#include "../../import/ImportFixtures.h"
#include "../ProfilExport.h"
#include "HoteExport.h"
#include "RepondeurQuestions.h"
#include "controls/gui/PBRechercheLibrairie.h"
#include "controls/gui/mrtTextField.h"
#include "core/TexteMenu.h"
#include "db/ProfilFixture.h"
#include "hote/ContexteFenetre.h"
#include "hote/Fenetres.h"
#include "prefs/ReglagesPreferences.h"
#include "process/ModeleMessagesProcess.h"
#include "process/gui/CCProcess.h"
#include "process/gui/LBProcess.h"
#include "support/AttenteQt.h"
#include "support/DisquePlein.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>

namespace {

// Reads the first column of the window's message list, top to bottom, as plain text. Most tests
// compare the whole list, so an extra, missing or reordered message fails them, and an empty list
// means the window has nothing to say.
QStringList Lignes(const WExporter& w) {
    QStringList t;
    const auto* m = w.LBMessages()->Modele();
    for (int i = 0; i < m->rowCount(); ++i)
        t << m->index(i, 0).data().toString();
    return t;
}

} // namespace

// Each test runs once per engine. It opens its window through ouvrir() or by calling the opener
// itself, drives it by its controls, then reads back the messages, the state of the controls and
// the files on disk.
class FenetreExport : public ProfilExport {
protected:
    FenetreExport() : ProfilExport(QStringLiteral("Export")) {}
    // The window goes before the profile is torn down, because it was given the profile's
    // connection. The pointer is null when a test opened no window or already deleted it, and
    // deleting null does nothing.
    void TearDown() override {
        delete fenetre.data();
        ProfilTest::TearDown();
    }

    // The window as the program's opener shows it, the folder dialog answering `dossier`.
    WExporter* ouvrir(const QString& dossier = QString()) {
        DemandeFenetre d;
        d.contexte = &contexte;
        ServicesExporter s;
        s.connexion = contexte.Connexion();
        s.separateurDecimal = QStringLiteral(",");
        // The folder is captured by value, since the window calls this long after ouvrir() has
        // returned. With no folder given, the answer is a null string, which a run takes as a
        // cancelled choice.
        s.choisirDossier = [dossier](QWidget*) { return dossier; };
        // A fixed clock makes the dated folder predictable: 15 January 2026 at 09:30:05 gives
        // Marovinta_20260115093005, the name that the runs below look for.
        s.maintenant = [] { return QDateTime(QDate(2026, 1, 15), QTime(9, 30, 5)); };
        WExporter::Ouvrir(hote, d, std::move(s));
        // The window is found by its type among the host window's children. A test that opens a
        // second one must delete the first beforehand, or this search could return the old window.
        fenetre = hote.fenetre.findChild<WExporter*>();
        return fenetre;
    }
    bool demarrable() const { return fenetre->ProcessStartButtonEnabled(); }
    // Starts the run without a click on the button, then waits up to 30 seconds for it to finish.
    // Reading the messages or the files before EnCours() turns false would see a half-done run.
    void executer() {
        fenetre->Demarrer();
        MRT_ATTENDRE_VRAI_DELAI(!fenetre->EnCours(), 30000);
    }

    HoteExport hote;
    ReglagesPreferences reglages;
    // The context keeps a pointer to the settings, so these are declared first: members are
    // destroyed in reverse order and the context goes before what it points to.
    ContexteFenetre contexte{.reglages = &reglages, .liste = {}};
    // Turns null by itself when the window is destroyed, whoever destroys it, so a delete inside a
    // test followed by the one in TearDown never frees the window twice.
    QPointer<WExporter> fenetre;
    QTemporaryDir dossier;
};

TEST_P(FenetreExport, OuvertureParDefaut) {
    WExporter* w = ouvrir();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Export"));
    EXPECT_TRUE(w->RBExporterResultatRecherche()->isChecked());
    // The host has no selected movie yet, so this choice is locked and its caption carries no
    // count.
    EXPECT_FALSE(w->RBExporterSelection()->isEnabled());
    EXPECT_EQ(Commun::TexteSansMarque(w->RBExporterSelection()->text()), QStringLiteral("Export selection"));
    EXPECT_EQ(w->TabPanelExport()->currentIndex(), 0);
    EXPECT_EQ(w->EFNomFichierFilmsXML()->text(), QStringLiteral("Marovinta_Movies.XML"));
    EXPECT_EQ(w->EFNomFichierEmpruntsCSV()->text(), QStringLiteral("Marovinta_Lent.CSV"));
    EXPECT_EQ(w->PMEncodageCSV()->currentText(), QStringLiteral("UTF8"));
    // These controls depend on a box that is still unticked, so they start locked.
    for (QWidget* c :
         std::initializer_list<QWidget*>{w->EFNomFichierFilmsXML(), w->CBInclureNomFilmXML(),
                                         w->CBRedimensionnerAffichesXML(), w->EFAfficheLargeurMaxXML()})
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
    EXPECT_TRUE(w->CBXBMCInclureAffiches()->isChecked() && w->CBXBMCSousDossier()->isChecked());
    EXPECT_FALSE(w->CBXBMCTitreVO()->isChecked() || w->CBXBMCCreerFichierISO()->isChecked());
    // Nothing is ticked, so there is nothing to start. This is not reported as a mistake: the
    // message list stays empty.
    EXPECT_FALSE(demarrable());
    EXPECT_TRUE(Lignes(*w).isEmpty());

    // The selection is set on the host before the window is opened again, and three ids give the
    // "3 movie(s)" of the caption.
    delete fenetre.data();
    hote.selection = {1, 2, 3};
    w = ouvrir();
    EXPECT_TRUE(w->RBExporterSelection()->isEnabled());
    EXPECT_EQ(Commun::TexteSansMarque(w->RBExporterSelection()->text()),
              QStringLiteral("Export selection - 3 movie(s)"));
}

TEST_P(FenetreExport, CascadesEtVerification) {
    WExporter* w = ouvrir();
    w->CBExporterFilmsXML()->setChecked(true);
    EXPECT_TRUE(w->EFNomFichierFilmsXML()->isEnabled());
    EXPECT_TRUE(demarrable());
    // The check runs on each change of the text, without any click: the start button and the
    // messages follow at once.
    w->EFNomFichierFilmsXML()->clear();
    EXPECT_FALSE(demarrable());
    EXPECT_EQ(Lignes(*w), QStringList({QStringLiteral("File name is required")}));
    // A name can be non-empty and still unusable: ".." is a folder, so it gets a message of its
    // own, which quotes it.
    w->EFNomFichierFilmsXML()->setText(QStringLiteral(".."));
    EXPECT_EQ(Lignes(*w), QStringList({QStringLiteral("Filemame ‘..’ is incorrect")}));
    w->EFNomFichierFilmsXML()->setText(QStringLiteral("films.xml"));
    EXPECT_TRUE(Lignes(*w).isEmpty());
    EXPECT_TRUE(demarrable());
    // The loans under the movies' name, in other letters: one file for both, refused.
    w->CBExporterEmpruntsXML()->setChecked(true);
    // "FILMS.xml" and "films.xml" differ only in case and would be one file on a file system that
    // ignores case. The message quotes the second name, that of the loans.
    w->EFNomFichierEmpruntsXML()->setText(QStringLiteral("FILMS.xml"));
    EXPECT_FALSE(demarrable());
    EXPECT_EQ(Lignes(*w),
              QStringList({QStringLiteral("File name ‘FILMS.xml’ is already used in this export")}));
    w->EFNomFichierEmpruntsXML()->setText(QStringLiteral("prets.xml"));
    EXPECT_TRUE(Lignes(*w).isEmpty());
    EXPECT_TRUE(demarrable());

    w->CBExporterEmpruntsXML()->setChecked(true);
    w->CBInclureNomFilmXML()->setChecked(true);
    // Unticking the loans both unticks and locks the movie title option that depends on them, so
    // no hidden choice is left behind for the run.
    w->CBExporterEmpruntsXML()->setChecked(false);
    EXPECT_FALSE(w->CBInclureNomFilmXML()->isEnabled() || w->CBInclureNomFilmXML()->isChecked());
    w->CBExporterAffichesXML()->setChecked(true);
    w->CBRedimensionnerAffichesXML()->setChecked(true);
    // A width that is not a number does not block the start, unlike a wrong file name.
    w->EFAfficheLargeurMaxXML()->setText(QStringLiteral("abc"));
    EXPECT_TRUE(demarrable());
    // The cascade goes down two levels: unticking the posters unticks the resizing, which in turn
    // empties and locks the width.
    w->CBExporterAffichesXML()->setChecked(false);
    EXPECT_FALSE(w->CBRedimensionnerAffichesXML()->isChecked());
    EXPECT_TRUE(w->EFAfficheLargeurMaxXML()->text().isEmpty());
    EXPECT_FALSE(w->EFAfficheLargeurMaxXML()->isEnabled());

    // Full Backup ticks and locks the six boxes; a change of page keeps them.
    w->RBExportComplet()->setChecked(true);
    // Three of the boxes stand for the six, taken from both the XML and the CSV pages.
    for (QCheckBox* c : {w->CBExporterFilmsXML(), w->CBExporterEmpruntsCSV(), w->CBExporterAffichesCSV()})
        EXPECT_TRUE(c->isChecked() && !c->isEnabled());
    EXPECT_FALSE(w->PBRecherche()->isEnabled());
    // The loans are ticked by the backup, so the option that depends on them opens even though the
    // loans' box itself is locked.
    EXPECT_TRUE(w->CBInclureNomFilmCSV()->isEnabled());
    w->TabPanelExport()->setCurrentIndex(1);
    EXPECT_TRUE(w->CBExporterFilmsCSV()->isChecked());
    // The name typed earlier, films.xml, has given way to the default one.
    EXPECT_EQ(w->EFNomFichierFilmsXML()->text(), QStringLiteral("Marovinta_Movies.XML"));
    EXPECT_TRUE(demarrable());
    // Leaving the full backup unticks what it had ticked and unlocks the library search. The CSV
    // page is in front with nothing ticked on it, so the start is refused again.
    w->RBExporterResultatRecherche()->setChecked(true);
    EXPECT_FALSE(w->CBExporterFilmsCSV()->isChecked());
    EXPECT_FALSE(w->EFNomFichierFilmsCSV()->isEnabled());
    EXPECT_TRUE(w->PBRecherche()->isEnabled());
    EXPECT_FALSE(demarrable());
    // The third page needs no ticked box to be startable, which the tests that run from it rely
    // on.
    w->TabPanelExport()->setCurrentIndex(2);
    EXPECT_TRUE(demarrable());
}

TEST_P(FenetreExport, PresetDeLaSelection) {
    hote.selection = {4};
    // The opener waits for the window to close: what it shows is read while it is open.
    QStringList vu;
    // Queued before the opener is called, because that call blocks: the timer fires inside the
    // window's own event loop. The list is captured by reference, which holds since it outlives
    // the blocking call.
    QTimer::singleShot(0, [this, &vu] {
        WExporter* w = hote.fenetre.findChild<WExporter*>();
        if (!w)
            return;
        // Each state adds its word, or an empty string when it does not hold. The list keeps six
        // places, so a failure shows by position which state is wrong.
        vu << (w->RBExporterSelection()->isChecked() ? "selection" : "")
           << (w->CBExporterFilmsXML()->isChecked() && w->CBExporterAffichesXML()->isChecked() ? "coches"
                                                                                               : "")
           << (w->CBInclureNomFilmXML()->isEnabled() ? "titre" : "")
           << (w->PBRecherche()->isEnabled() ? "" : "bibliotheque")
           << (w->ProcessStartButtonEnabled() ? "demarrable" : "") << (w->isModal() ? "modale" : "");
        // Without this the opener would never return and the test would hang.
        w->close();
    });
    DemandeFenetre d;
    d.contexte = &contexte;
    // Default services are enough here, as the window is only looked at and no run is started.
    WExporter::OuvrirSelection(hote, d, ServicesExporter());
    EXPECT_EQ(vu, QStringList({QStringLiteral("selection"), QStringLiteral("coches"), QStringLiteral("titre"),
                               QStringLiteral("bibliotheque"), QStringLiteral("demarrable"),
                               QStringLiteral("modale")}));
    // The window is gone once the opener has returned.
    EXPECT_FALSE(hote.fenetre.findChild<WExporter*>());
}

TEST_P(FenetreExport, SauvegardeXMLComplete) {
    for (int k = 1; k <= 3; ++k) {
        const qint64 id = AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Film %1").arg(k)}});
        // One loan for each of the three movies, hence three movies and three loans in the final
        // counts. No poster is added, so that count is zero.
        AddLoan(id, QStringLiteral("Ami"), QStringLiteral("2024-01-01"), QStringLiteral("0000-00-00"));
    }
    WExporter* w = ouvrir(dossier.path());
    w->RBExportComplet()->setChecked(true);
    executer();
    const QString cree = QDir(dossier.path()).filePath(QStringLiteral("Marovinta_20260115093005"));
    // The whole list is compared, in order: the folder is announced before the start line, and the
    // counts come after the end line.
    EXPECT_EQ(
        Lignes(*w),
        QStringList({QStringLiteral("The folder '%1' has been created").arg(QDir::toNativeSeparators(cree)),
                     QStringLiteral("Start of export"), QStringLiteral("--- End of export  ---"),
                     QStringLiteral("3 movie(s) exported"), QStringLiteral("3 lent(s) exported"),
                     QStringLiteral("0 poster(s) exported")}));
    EXPECT_TRUE(QFileInfo(QDir(cree).filePath(QStringLiteral("Marovinta_Movies.XML"))).size() > 0);
    // The posters' folder is made even when there is no poster to put in it.
    EXPECT_TRUE(QFileInfo(QDir(cree).filePath(QStringLiteral("Posters"))).isDir());
    // Once the run is over the choices are locked and the start button has become the one that
    // closes the window, so a second run needs a new window.
    EXPECT_FALSE(w->TabPanelExport()->isEnabled() || w->GroupBox1()->isEnabled());
    EXPECT_EQ(Commun::TexteSansMarque(w->ProcessContainer()->PBOk()->text()), QStringLiteral("Close"));
}

TEST_P(FenetreExport, DossierRefuse) {
    WExporter* w = ouvrir(QString());
    // This page can be started as it is, so the run gets as far as asking for the folder.
    w->TabPanelExport()->setCurrentIndex(2);
    executer();
    // There is no "Start of export" line: the run stops at the folder, but still closes with its
    // end line and zero counts.
    EXPECT_EQ(Lignes(*w),
              QStringList({QStringLiteral("Process canceled. No file generated."),
                           QStringLiteral("--- End of export  ---"), QStringLiteral("0 movie(s) exported"),
                           QStringLiteral("0 poster(s) exported")}));
    EXPECT_EQ(w->Parametres().etape, ParametresExport::Aucune);
}

// The folder chooser that the start button opens captions its action button "Export"; cancelling it
// starts nothing.
TEST_P(FenetreExport, LeChoixDuDossierSeValideParExport) {
    // The opener is called directly, not through ouvrir(), so that no folder answer is supplied
    // and the window shows its real dialog.
    DemandeFenetre d;
    d.contexte = &contexte;
    ServicesExporter s;
    s.connexion = contexte.Connexion();
    WExporter::Ouvrir(hote, d, std::move(s));
    fenetre = hote.fenetre.findChild<WExporter*>();
    ASSERT_TRUE(fenetre);
    fenetre->show();
    // The click lands near the left edge, on the box itself. The middle of a wide check box can
    // fall beyond its caption, where a click does nothing.
    QTest::mouseClick(fenetre->CBExporterFilmsXML(), Qt::LeftButton, {},
                      QPoint(8, fenetre->CBExporterFilmsXML()->height() / 2));
    ASSERT_TRUE(demarrable());
    QString titre;
    QStringList boutons;
    // The click on the start button does not return while the dialog is open, so the dialog has to
    // be examined from a timer, which keeps firing in the dialog's event loop.
    QTimer guet;
    guet.setInterval(5);
    QObject::connect(&guet, &QTimer::timeout, [&] {
        auto* dialogue = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // The dialog is not up yet: the next tick, 5 ms later, looks again.
        if (!dialogue || !dialogue->isVisible())
            return;
        // Stopped before anything else, so the dialog is read and dismissed only once.
        guet.stop();
        titre = dialogue->windowTitle();
        for (const QPushButton* b : dialogue->findChildren<QPushButton*>())
            if (b->isVisible())
                boutons << b->text();
        // Escape cancels the dialog, which lets the blocked click return.
        QTest::keyClick(dialogue, Qt::Key_Escape);
    });
    guet.start();
    QTest::mouseClick(fenetre->ProcessContainer()->PBOk(), Qt::LeftButton);
    MRT_ATTENDRE_VRAI_DELAI(!fenetre->EnCours(), 30000);
    EXPECT_EQ(titre, QStringLiteral("Export"));
    EXPECT_TRUE(boutons.contains(QStringLiteral("Export"))) << boutons.join(u',').toStdString();
    // "Choose" is Qt's own caption for picking a folder. It is looked for with and without its
    // shortcut mark.
    EXPECT_FALSE(boutons.contains(QStringLiteral("&Choose")) || boutons.contains(QStringLiteral("Choose")));
    EXPECT_EQ(Lignes(*fenetre).value(0), QStringLiteral("Process canceled. No file generated."));
    EXPECT_EQ(fenetre->Parametres().etape, ParametresExport::Aucune);
}

// An export into a folder that cannot be written says so, with the system's reason, instead of only that
// nothing was made.
TEST_P(FenetreExport, DossierEnLectureSeule) {
    testsupport::DossierLectureSeule lectureSeule;
    // If the folder can still be written to, the export would succeed and the test would prove
    // nothing.
    if (!lectureSeule.Pret())
        GTEST_SKIP() << "no folder can be made read-only here";
    AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Film")}});
    const QString natif = QDir::toNativeSeparators(lectureSeule.Dossier());
    for (int page = 0; page < 2; ++page) {
        SCOPED_TRACE(page);
        WExporter* w = ouvrir(lectureSeule.Dossier());
        w->TabPanelExport()->setCurrentIndex(page);
        QTest::mouseClick(page == 0 ? w->CBExporterFilmsXML() : w->CBExporterFilmsCSV(), Qt::LeftButton);
        ASSERT_TRUE(demarrable());
        QTest::mouseClick(w->ProcessContainer()->PBOk(), Qt::LeftButton);
        MRT_ATTENDRE_VRAI_DELAI(!fenetre->EnCours(), 30000);
        // No dated folder could be made in it: the folder is named, with the reason.
        const QStringList lignes = Lignes(*w);
        // Stops here when lines are missing, since the checks below index the first two directly.
        ASSERT_GE(lignes.size(), 2);
        EXPECT_TRUE(lignes[0].startsWith(natif + QStringLiteral(" could not be written: ")))
            << lignes.join(u'\n').toStdString();
        // The fixed words " could not be written: " take 23 characters, so a line longer than the
        // folder plus 24 holds a reason of at least two characters.
        EXPECT_GT(lignes[0].size(), natif.size() + 24) << "a reason follows";
        EXPECT_EQ(lignes[1], QStringLiteral("Process canceled. No file generated."));
        delete fenetre.data();
    }
}

// An export that could write nothing on a full disk leaves no empty dated folder behind: the window says
// it made it, then that it removed it.
TEST_P(FenetreExport, UnExportRateNeLaissePasSonDossierVide) {
    MRT_REQUIRE_DISQUE_PLEIN(disque);
    AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Film")}});
    WExporter* w = ouvrir(disque.Dossier());
    QTest::mouseClick(w->CBExporterFilmsXML(), Qt::LeftButton);
    QTest::mouseClick(w->CBExporterAffichesXML(), Qt::LeftButton);
    ASSERT_TRUE(demarrable());
    // The disk is filled only once the window is ready to start, so what fails is the export
    // itself and not the preparation.
    disque.Remplir();
    QTest::mouseClick(w->ProcessContainer()->PBOk(), Qt::LeftButton);
    MRT_ATTENDRE_VRAI_DELAI(!fenetre->EnCours(), 30000);
    const QString cree =
        QDir::toNativeSeparators(QDir(disque.Dossier()).filePath(QStringLiteral("Marovinta_20260115093005")));
    const QStringList lignes = Lignes(*w);
    // value(0) gives an empty string on an empty list, so a run without messages fails the
    // comparison instead of crashing.
    ASSERT_EQ(lignes.value(0), QStringLiteral("The folder '%1' has been created").arg(cree))
        << lignes.join(u'\n').toStdString();
    EXPECT_TRUE(lignes.contains(
        QStringLiteral("The folder '%1' has been removed: nothing could be written in it").arg(cree)))
        << lignes.join(u'\n').toStdString();
    EXPECT_FALSE(QFileInfo::exists(cree));
    // What was there before stays: the file that fills the disk.
    EXPECT_EQ(QDir(disque.Dossier()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("remplissage")});
}

// A media-centre run over a current media centre's folder asks once, before it starts, whether the
// media centre's own files are replaced: each answer pressed as a user presses it, and the files seen.
TEST_P(FenetreExport, LaQuestionSurLesFichiersDuCentreMultimedia) {
    // The run works on a copy, because one of the answers rewrites a file in it.
    QTemporaryDir medias;
    ASSERT_TRUE(CopierArbre(DossierCentre(), medias.path()));
    const QString nfo = QDir(medias.path()).filePath(QStringLiteral("Le Jardin (2011)/Le Jardin (2011).nfo"));
    // The movie's path leads to the video in the copied folder. The .nfo beside it has the same
    // base name, which makes it the one file that the question counts.
    AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Le Jardin")},
             {QStringLiteral("MediaType"), QStringLiteral("FICHIER")},
             {QStringLiteral("MediaChemin"),
              QDir(medias.path()).filePath(QStringLiteral("Le Jardin (2011)/Le Jardin (2011).avi"))}});
    // A missing or unreadable file reads as empty, so losing the file also shows as a change.
    const auto lire = [&nfo] {
        QFile f(nfo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray avant = lire();
    // The order matters: the first two answers leave the file as it was, so each case starts from
    // the same content. "Remplacer" changes it and must stay last.
    const struct {
        const char* bouton;
        bool remplace;
        const char* ligne;
    } cas[] = {
        {"Annuler", false, "Process canceled. No file generated."},
        {"Garder", false, "1 file(s) that another program wrote beside the movies kept, not exported"},
        {"Remplacer", true, "1 file(s) that another program wrote beside the movies replaced"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.bouton);
        WExporter* w = ouvrir(dossier.path());
        ASSERT_TRUE(w);
        w->show();
        w->TabPanelExport()->setCurrentIndex(2);
        w->RBExportComplet()->setChecked(true);
        {
            // Its scope ends with the run, so it answers for this run only and counts the
            // questions of this case alone.
            const RepondeurQuestions repondeur(c.bouton);
            executer();
            EXPECT_EQ(repondeur.questions, 1);
            EXPECT_TRUE(repondeur.texte.startsWith(QStringLiteral("1 file(s) beside the movies")))
                << repondeur.texte.toStdString();
        }
        EXPECT_TRUE(Lignes(*w).contains(QLatin1String(c.ligne))) << Lignes(*w).join(u'\n').toStdString();
        // Both directions in one check: the content must be unchanged for "Annuler" and "Garder",
        // and must differ for "Remplacer".
        EXPECT_EQ(lire() == avant, !c.remplace);
        delete fenetre.data();
    }
}

// With the profile's server stopped, a run tells the failure to reach the films once, with the engine's
// words, and says no "no movie to export"; nothing is written and the folder made for it goes.
TEST_P(FenetreExport, UnServeurArreteNeDitQueLEchecDeLaLecture) {
    // SQLite works on a file, so there is no server to stop.
    if (!mysql())
        GTEST_SKIP() << "a server to stop";
    // Added while the server still runs: the base is not empty, so a message about having no movie
    // would be false.
    AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Film")}});
    ArreterServeur();
    for (int onglet : {0, 1, 2}) {
        SCOPED_TRACE(onglet);
        // A new folder for each page, so whatever is found in it afterwards comes from this run.
        QTemporaryDir ici;
        WExporter* w = ouvrir(ici.path());
        ASSERT_TRUE(w);
        w->show();
        w->TabPanelExport()->setCurrentIndex(onglet);
        w->RBExportComplet()->setChecked(true);
        if (onglet < 2)
            QTest::mouseClick(onglet == 0 ? w->CBExporterFilmsXML() : w->CBExporterFilmsCSV(),
                              Qt::LeftButton);
        QTest::mouseClick(w->ProcessContainer()->PBOk(), Qt::LeftButton);
        MRT_ATTENDRE_VRAI_DELAI(!fenetre->EnCours(), 30000);
        const QStringList lignes = Lignes(*w);
        const QString tout = lignes.join(u'\n');
        // Exactly one line: reading both movies and loans must not repeat the same failure.
        EXPECT_EQ(lignes.filter(QStringLiteral("SQL error ")).size(), 1) << tout.toStdString();
        EXPECT_TRUE(tout.contains(QStringLiteral("Can't connect"))) << tout.toStdString();
        EXPECT_FALSE(tout.contains(QStringLiteral("No movie"))) << tout.toStdString();
        EXPECT_TRUE(QDir(ici.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty())
            << tout.toStdString();
        delete fenetre.data();
    }
}

// Names each run after its engine. The test below is covered too, as GoogleTest pairs tests with
// values only when the program starts.
INSTANTIATE_TEST_SUITE_P(Moteurs, FenetreExport, ::testing::Values(Engine::SQLite, Engine::MySQL),
                         [](const auto& i) { return EngineName(i).toStdString(); });

// With MRT_CAPTURES set to a folder, the window's three pages are saved there as pictures to look at.
TEST_P(FenetreExport, Captures) {
    const QString captures = qEnvironmentVariable("MRT_CAPTURES");
    // Only the SQLite run takes pictures; the other engine would overwrite them under the same
    // names.
    if (captures.isEmpty() || mysql())
        GTEST_SKIP() << "MRT_CAPTURES not set";
    hote.selection = {1, 2};
    WExporter* w = ouvrir();
    w->CBExporterFilmsXML()->setChecked(true);
    w->CBExporterAffichesXML()->setChecked(true);
    w->CBRedimensionnerAffichesXML()->setChecked(true);
    w->EFNomFichierFilmsXML()->setText(QStringLiteral("a/b"));
    // Lets the event loop run so that pending layout and painting are done before the picture is
    // taken.
    QTest::qWait(200);
    w->grab().save(QDir(captures).filePath(QStringLiteral("export_xml.png")));
    w->TabPanelExport()->setCurrentIndex(1);
    QTest::qWait(200);
    w->grab().save(QDir(captures).filePath(QStringLiteral("export_csv.png")));
    w->TabPanelExport()->setCurrentIndex(2);
    QTest::qWait(200);
    w->grab().save(QDir(captures).filePath(QStringLiteral("export_mc.png")));
}
