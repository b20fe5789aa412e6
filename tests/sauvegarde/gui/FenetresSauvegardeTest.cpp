/*
 * Drives four windows of the program, one for backup, one for migration and two for database
 * updates, through their real widgets under GoogleTest and checks what they show and what they
 * store. Two fixtures prepare temporary folders, real SQLite files and a settings object whose
 * maps the tests fill and read back directly, with a counter of writes. A test seeds the settings
 * first, then builds the window, which reads them, then acts by click, key or direct call, waits
 * for the run to end and compares texts and stored values. Folder choice and restoring are handed
 * to the windows as functions, so a test decides what they answer.
 */
#include "support/AttenteQt.h"
#include "support/ClavierFenetres.h"
#include "support/DisquePlein.h"
#include "support/PoliceAppliquee.h"
#include "support/ReglagesEssai.h"
#include "support/TestSupport.h"
#include "support/TextesVisibles.h"
#include "support/ZoneLocale.h"

#include "controls/Mnemoniques.h"
#include "controls/gui/PolitiquesApplication.h"
#include "core/TexteMenu.h"
#include "core/gui/EchelleFormulaires.h"
#include "db/mrtDatabase.h"
#include "process/ModeleMessagesProcess.h"
#include "process/gui/CCProcess.h"
#include "sauvegarde/gui/WBackup.h"
#include "sauvegarde/gui/WMigrationSandbox.h"
#include "sauvegarde/gui/WUpdateDatabase.h"
#include "sauvegarde/gui/WUpdatePath.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Reads one column from the top row down. Each row must have an item in that column, since
// QTableWidget::item gives null for a cell that was not filled and the text is read from it
// directly.
QStringList colonne(const QTableWidget* t, int c) {
    QStringList textes;
    for (int r = 0; r < t->rowCount(); ++r)
        textes << t->item(r, c)->text();
    return textes;
}

// Goes through the list's model rather than its widgets, so a row counts whether it is scrolled
// into view or not. An empty list gives an empty QStringList.
QStringList messages(const LBProcess* liste) {
    QStringList textes;
    for (int r = 0; r < liste->model()->rowCount(); ++r)
        textes << liste->model()->index(r, 0).data().toString();
    return textes;
}

// Each test gets its own fixture object, hence new folders and new settings. The windows are
// locals of the test body, so they are gone before the settings object they point to.
class FenetreBackup : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a
        // folder that could not be made.
        ASSERT_TRUE(dossier_.isValid());
        reglages_.globales[QStringLiteral("profil_defaut")] = QStringLiteral("Main");
        // The window shows 7 for this stored 5, so a 7 found in the settings later shows that the
        // window wrote its own value back.
        reglages_.globales[QStringLiteral("sauvegarde_frequence")] = QStringLiteral("5");
        // The all-zero date is the stored form of "no backup yet"; the window shows it as Never.
        reglages_.globales[QStringLiteral("derniere_sauvegarde")] = QStringLiteral("0000-00-00 00:00:00");
        profil(QStringLiteral("Main"), base(QStringLiteral("main")), QStringLiteral("2024-03-05 14:07:09"));
        // With this format the date 2024-03-05 14:07:09 above is shown as 05/03/2024 14:07:09, a
        // day and month that cannot be swapped unnoticed.
        reglages_.profils[QStringLiteral("Main")][QStringLiteral("preferences_generales/format_dates")] =
            QStringLiteral("JJ/MM/AAAA");
    }
    // Makes a real SQLite file in the fixture's folder, "main" giving main.data, so that a backup
    // run has something to copy.
    QString base(const QString& nom) {
        const QString chemin = dossier_.filePath(nom + QStringLiteral(".data"));
        qint64 code = 0;
        QString message;
        mrtDatabase::CreateSQLiteDatabase(chemin, code, message);
        return chemin;
    }
    // Adds a profile or, for a name already there, replaces these three values and leaves its
    // others. A test can thus call it again for Main to change the last backup and keep the date
    // format set by SetUp.
    void profil(const QString& nom, const QString& fichier, const QString& dernier) {
        reglages_.profils[nom][QStringLiteral("database/type")] = QStringLiteral("LocalSQL");
        reglages_.profils[nom][QStringLiteral("database/filename")] = fichier;
        reglages_.profils[nom][QStringLiteral("database/lastbackup")] = dernier;
    }
    // Builds the window on the settings as they are at this moment, so profiles and stored values
    // must be put in place before the call. The answer to the folder question is fixed here as
    // well: a path accepts it, an empty string cancels.
    std::unique_ptr<WBackup> fenetre(const QString& choix) {
        WBackup::Services s;
        s.reglages = &reglages_;
        // The path is captured by value because the window keeps this function after fenetre has
        // returned and its parameter is gone.
        s.choisirDossier = [choix](QWidget*, const QString&) { return choix; };
        auto w = std::make_unique<WBackup>(std::move(s));
        w->show();
        return w;
    }
    // Starts the run and waits for its end, so that a test may read rows and settings right after
    // it. Once a run is over, the same ProcessStart acts as Close.
    void lancer(WBackup& w) {
        w.ProcessStart();
        MRT_ATTENDRE_VRAI(!w.EnCours());
    }

    QTemporaryDir dossier_;
    QTemporaryDir cible_;
    ReglagesEssai reglages_;
};

} // namespace

TEST_F(FenetreBackup, OpensWithEveryProfileAndTheStoredSettings) {
    profil(QStringLiteral("Autre"), base(QStringLiteral("autre")), QStringLiteral("0000-00-00 00:00:00"));
    // Last backups that are no date, as another program or an older file may leave them: none.
    profil(QStringLiteral("Illisible"), base(QStringLiteral("illisible")), QStringLiteral("garbage"));
    // This text has the shape of a date but a month 13 and an hour 99, so checking the shape alone
    // would let it through.
    profil(QStringLiteral("Impossible"), base(QStringLiteral("impossible")),
           QStringLiteral("2027-13-45 99:99:99"));
    auto w = fenetre(cible_.path());
    // The rows come in the order of the names, although Main was added first. Column 1 below
    // follows the same order, so its only real date is in the last row.
    EXPECT_EQ(colonne(w->LBBackup(), 0), (QStringList{QStringLiteral("Autre"), QStringLiteral("Illisible"),
                                                      QStringLiteral("Impossible"), QStringLiteral("Main")}));
    EXPECT_EQ(colonne(w->LBBackup(), 1),
              (QStringList{QStringLiteral("Never"), QStringLiteral("Never"), QStringLiteral("Never"),
                           QStringLiteral("05/03/2024 14:07:09")}));
    EXPECT_EQ(w->PMFrequenceSauvegarde()->currentText(), QStringLiteral("7"));
    EXPECT_FALSE(w->CBSauvegardeAuto()->isChecked());
    // On opening the frequency is enabled although the box is unticked; it follows the box only
    // when the box changes. That is why the box is ticked and then unticked below: unticking a box
    // that is already unticked emits no signal.
    EXPECT_TRUE(w->PMFrequenceSauvegarde()->isEnabled());
    EXPECT_EQ(w->STSauvegardeDate()->text(), QStringLiteral("Never"));
    EXPECT_EQ(Commun::TexteSansMarque(w->ProcessContainer()->PBOk()->text()), QStringLiteral("Backup"));
    w->CBSauvegardeAuto()->setChecked(true);
    w->CBSauvegardeAuto()->setChecked(false);
    EXPECT_FALSE(w->PMFrequenceSauvegarde()->isEnabled());
}

// A backup made at half past two on the night the clocks go forward here (made under another zone, or before
// the trip) still shows its time.
TEST_F(FenetreBackup, ABackupTimeTheZoneSkipsStillShows) {
    // Must be in place before the window is built and stay until the rows are read. In Paris the
    // clocks went from 02:00 to 03:00 on 31 March 2024, so 02:30 does not exist there as a local
    // time, and a conversion through local time would lose or shift it.
    const testsupport::ZoneLocale zone("Europe/Paris");
    profil(QStringLiteral("Main"), base(QStringLiteral("main")), QStringLiteral("2024-03-31 02:30:00"));
    auto w = fenetre(cible_.path());
    EXPECT_EQ(colonne(w->LBBackup(), 1), QStringList{QStringLiteral("31/03/2024 02:30:00")});
}

// The settings changed are kept by every way out: Cancel, Escape, and the window system's close (Alt+F4), the
// window having no close box of its own.
TEST_F(FenetreBackup, EveryWayOutKeepsTheChangedSettings) {
    enum class Sortie { Annuler, Echap, Fermeture };
    for (const Sortie sortie : {Sortie::Annuler, Sortie::Echap, Sortie::Fermeture}) {
        SCOPED_TRACE(int(sortie));
        // Set again on each pass, because the pass before has stored an unticked box and another
        // frequency in the same settings.
        reglages_.globales[QStringLiteral("sauvegarde_auto")] = true;
        reglages_.globales[QStringLiteral("sauvegarde_frequence")] = QStringLiteral("7");
        auto w = fenetre(cible_.path());
        EXPECT_FALSE(w->windowFlags() & Qt::WindowCloseButtonHint);
        ASSERT_TRUE(w->CBSauvegardeAuto()->isChecked());
        // The click goes near the left edge, where the box itself is. A check box reacts only over
        // its box and text, and the middle of a wide one may lie beyond both.
        QTest::mouseClick(w->CBSauvegardeAuto(), Qt::LeftButton, {},
                          QPoint(5, w->CBSauvegardeAuto()->height() / 2));
        ASSERT_FALSE(w->CBSauvegardeAuto()->isChecked());
        // Unticking has disabled the frequency, but setCurrentIndex still works on a disabled
        // combo box. The last entry is taken so the test need not know the choices offered.
        w->PMFrequenceSauvegarde()->setCurrentIndex(w->PMFrequenceSauvegarde()->count() - 1);
        const QString frequence = w->PMFrequenceSauvegarde()->currentText();
        switch (sortie) {
        case Sortie::Annuler:
            QTest::mouseClick(w->ProcessContainer()->PBCancel(), Qt::LeftButton);
            break;
        case Sortie::Echap:
            QTest::keyClick(w.get(), Qt::Key_Escape);
            break;
        case Sortie::Fermeture:
            // QWidget::close sends the same close event as a close asked for by the window system.
            w->close();
            break;
        }
        EXPECT_FALSE(w->isVisible());
        // The value was set to true before the window opened, so false here means it was written
        // and not merely absent.
        EXPECT_EQ(reglages_.globales.value(QStringLiteral("sauvegarde_auto")).toBool(), false);
        EXPECT_EQ(reglages_.globales.value(QStringLiteral("sauvegarde_frequence")).toString(), frequence);
    }
}

// From the keyboard alone: the list has the focus when the window opens, and Tab goes from it to the check
// box, the frequency, Backup and Cancel and back to the list, never from cell to cell.
TEST_F(FenetreBackup, TabGoesRoundTheWindowFromTheList) {
    // A second row gives Tab a place to go inside the list, where a table moving from cell to cell
    // would show up in the round.
    profil(QStringLiteral("Autre"), base(QStringLiteral("autre")), QStringLiteral("0000-00-00 00:00:00"));
    auto w = fenetre(cible_.path());
    ASSERT_TRUE(testsupport::MontrerActive(*w));
    EXPECT_EQ(testsupport::TourParTab().join(u", ").toStdString(),
              "LBBackup, CBSauvegardeAuto, PMFrequenceSauvegarde, PBOk, PBCancel, LBBackup");
}

// Alt and the letter the check box shows tick it, as a click does, and the frequency follows.
TEST_F(FenetreBackup, AltAndTheLetterOfTheCheckBoxTickIt) {
    auto w = fenetre(cible_.path());
    ASSERT_TRUE(testsupport::MontrerActive(*w));
    const QChar lettre = Mnemoniques::Lettre(w->CBSauvegardeAuto()->text());
    ASSERT_FALSE(lettre.isNull()) << w->CBSauvegardeAuto()->text().toStdString();
    // The key is sent to the list, not to the check box, so the letter has to work from elsewhere
    // in the window. The tick is waited for, as Qt's buttons answer a mnemonic with an animated
    // click that takes effect a little later.
    QTest::keyClick(w->LBBackup(), lettre.toLower().toLatin1(), Qt::AltModifier);
    MRT_ATTENDRE_VRAI(w->CBSauvegardeAuto()->isChecked());
    EXPECT_TRUE(w->PMFrequenceSauvegarde()->isEnabled());
    // Sent to whichever control has the focus now, since the first press may have moved it.
    QTest::keyClick(QApplication::focusWidget(), lettre.toLower().toLatin1(), Qt::AltModifier);
    MRT_ATTENDRE_VRAI(!w->CBSauvegardeAuto()->isChecked());
    EXPECT_FALSE(w->PMFrequenceSauvegarde()->isEnabled());
}

// Backup pressed: the folder chooser opens in the saved backup folder when it is there, else (here, for a
// user without a Documents folder) in the home folder, never on a missing one.
TEST_F(FenetreBackup, TheFolderChooserOpensOnAFolderThatExists) {
    QTemporaryDir maison;
    ASSERT_TRUE(maison.isValid());
    // QDir::homePath follows HOME on Unix, and the configuration folder is moved as well so that
    // the real user's folder settings are not read. The new home is empty and therefore has no
    // Documents folder. Both variables must hold for the whole loop.
    const testsupport::Env home("HOME", QFile::encodeName(maison.path()));
    const testsupport::Env config("XDG_CONFIG_HOME",
                                  QFile::encodeName(maison.filePath(QStringLiteral(".config"))));
    for (const bool present : {true, false}) {
        SCOPED_TRACE(present ? "saved folder present" : "saved folder gone");
        // The folder "parti" is not created, so the second pass has a saved path that leads
        // nowhere.
        const QString sauve = present ? cible_.path() : cible_.filePath(QStringLiteral("parti"));
        reglages_.globales[QStringLiteral("repertoire_sauvegarde")] = sauve;
        WBackup::Services s;
        s.reglages = &reglages_;
        // Declared before the window because the chooser below writes to it by reference; locals
        // are destroyed in reverse order, so it outlives the window.
        QString depart;
        // Notes the folder proposed, then answers with an empty path, which cancels the choice and
        // lets the run end without a copy.
        s.choisirDossier = [&depart](QWidget*, const QString& d) {
            depart = d;
            return QString();
        };
        WBackup w(std::move(s));
        w.show();
        QTest::mouseClick(w.ProcessContainer()->PBOk(), Qt::LeftButton);
        MRT_ATTENDRE_VRAI(!w.EnCours());
        EXPECT_EQ(depart.toStdString(), (present ? sauve : maison.path()).toStdString());
    }
}

TEST_F(FenetreBackup, ARunWithAFailedProfileKeepsTheLastFullBackupDate) {
    // The file of this profile is not created, so its copy fails while that of Main succeeds in
    // the same run.
    profil(QStringLiteral("Parti"), dossier_.filePath(QStringLiteral("parti.data")),
           QStringLiteral("2020-01-01 00:00:00"));
    auto w = fenetre(cible_.path());
    lancer(*w);
    const QList<LigneSauvegarde> l = w->processDict();
    ASSERT_EQ(l.size(), 2);
    // Only the start is compared, since the rest of the file name changes from run to run.
    EXPECT_TRUE(l[0].comment.startsWith(QStringLiteral("Backup -> backup_Main_")))
        << l[0].comment.toStdString();
    EXPECT_EQ(w->LBBackup()->item(1, 2)->text(), QStringLiteral("Error: The source database was not found"));
    EXPECT_EQ(w->LBBackup()->item(1, 2)->foreground().color(), QColor(Qt::red));
    EXPECT_NE(
        reglages_.ValeurProfil(QStringLiteral("database/lastbackup"), QStringLiteral("Main")).toString(),
        QStringLiteral("2024-03-05 14:07:09"));
    // Dates are kept per profile: Main gets a new one although Parti failed, and Parti keeps its
    // old one. The global date, checked next, moves only when the whole run succeeds, so it stays
    // at zeros here.
    EXPECT_EQ(
        reglages_.ValeurProfil(QStringLiteral("database/lastbackup"), QStringLiteral("Parti")).toString(),
        QStringLiteral("2020-01-01 00:00:00"));
    EXPECT_EQ(reglages_.ValeurGlobale(QStringLiteral("derniere_sauvegarde")).toString(),
              QStringLiteral("0000-00-00 00:00:00"));
    // The chosen folder is remembered even though one profile failed, and is stored with the
    // platform's own separators.
    EXPECT_EQ(reglages_.ValeurGlobale(QStringLiteral("repertoire_sauvegarde")).toString(),
              QDir::toNativeSeparators(cible_.path()));
    // The whole run makes one write, not one per profile. Close makes the second, counted at the
    // end of the test.
    EXPECT_EQ(reglages_.ecritures, 1);
    EXPECT_EQ(Commun::TexteSansMarque(w->ProcessContainer()->PBOk()->text()), QStringLiteral("Close"));
    // Close stores the settings as shown.
    w->ProcessStart();
    // SetUp stored 5; 7 is what the window showed.
    EXPECT_EQ(reglages_.ValeurGlobale(QStringLiteral("sauvegarde_frequence")).toString(),
              QStringLiteral("7"));
    EXPECT_EQ(reglages_.ecritures, 2);
}

// A row's comment that its column cuts, the cause of a failed copy, is read whole in a tooltip over it; a
// text shown whole raises none.
TEST_F(FenetreBackup, ACommentCutByItsColumnIsReadWholeInItsTooltip) {
    // A target folder that refuses the copy gives a long error text without touching the source
    // database.
    testsupport::DossierLectureSeule lectureSeule;
    ASSERT_TRUE(lectureSeule.Pret());
    auto w = fenetre(lectureSeule.Dossier());
    lancer(*w);
    QTableWidget* liste = w->LBBackup();
    ASSERT_EQ(liste->rowCount(), 1);
    const QString commentaire = liste->item(0, 2)->text();
    // Makes sure the text really is cut. In a column wide enough for it, the tooltip check below
    // would prove nothing.
    EXPECT_GT(liste->fontMetrics().horizontalAdvance(commentaire), liste->columnWidth(2))
        << commentaire.toStdString();
    EXPECT_EQ(testsupport::BulleDe(*liste, liste->model()->index(0, 2)), commentaire);
    EXPECT_EQ(testsupport::BulleDe(*liste, liste->model()->index(0, 0)), QString());
    // Covers the remaining cells too: the list of texts cut and without a tooltip must be empty,
    // and it is printed if it is not.
    EXPECT_TRUE(testsupport::TextesCoupesSansBulle(*liste).isEmpty())
        << testsupport::TextesCoupesSansBulle(*liste).join(u'\n').toStdString();
}

// The profiles' columns keep their design widths at a font changed while the window shows.
TEST_F(FenetreBackup, TheColumnsFollowAFontChangedWhileItShows) {
    testsupport::PoliceAppliquee police(13);
    auto w = fenetre(cible_.path());
    QTableWidget* liste = w->LBBackup();
    EXPECT_EQ(liste->columnWidth(1), AEchelle(160));
    police.Changer(16);
    // The widths follow the font change through the event loop, so the first column is waited for
    // before the second is read.
    MRT_ATTENDRE_EGAL(liste->columnWidth(0), AEchelle(150));
    // Written as a number so that the check does not rest on AEchelle alone: 160 x 1.6 = 256 at
    // size 16.
    EXPECT_EQ(liste->columnWidth(1), 256);
}

TEST_F(FenetreBackup, AFullRunRecordsItsTime) {
    auto w = fenetre(cible_.path());
    lancer(*w);
    const QString derniere = reglages_.ValeurGlobale(QStringLiteral("derniere_sauvegarde")).toString();
    // The profile and the global setting must hold the very same text, so one time serves for
    // both; two clock readings could differ by a second.
    EXPECT_EQ(
        derniere,
        reglages_.ValeurProfil(QStringLiteral("database/lastbackup"), QStringLiteral("Main")).toString());
    EXPECT_NE(derniere, QStringLiteral("0000-00-00 00:00:00"));
    // Both show the new time in the profile's date format, so the label on the window and the row
    // cannot disagree.
    EXPECT_EQ(w->STSauvegardeDate()->text(), w->LBBackup()->item(0, 1)->text());
    EXPECT_EQ(QDir(cible_.path()).entryList(QDir::Files).size(), 1);
}

// Backup pressed from the keyboard, the folder chooser (a modal window of its own) accepted with Return while
// its completion list shows: the window is active again with the focus on its button, which now reads Close,
// so that the keyboard and a screen reader go on in it.
TEST_F(FenetreBackup, AfterAFolderChosenByReturnTheFocusIsBackOnTheButton) {
    const PolitiquesApplication politiques;
    WBackup::Services s;
    s.reglages = &reglages_;
    const QString cible = cible_.path();
    // Opens a real modal dialog in place of the fixed answer, because the return of activation and
    // focus from another window is what is tested here.
    s.choisirDossier = [cible](QWidget* parent, const QString&) {
        QFileDialog choix(parent, QStringLiteral("Backup"), QDir::homePath());
        choix.setFileMode(QFileDialog::Directory);
        choix.setOption(QFileDialog::ShowDirsOnly);
        // A native dialog has no Qt widgets, so the keys sent below would not reach its name
        // field.
        choix.setOption(QFileDialog::DontUseNativeDialog);
        // Queued before exec, which blocks until the dialog closes; the timer fires inside the
        // dialog's own event loop. With the dialog as its context, it is dropped if the dialog
        // goes first.
        QTimer::singleShot(0, &choix, [&choix, cible] {
            // Without this wait the focus could still be in the backup window, and the path would
            // be typed there.
            MRT_ATTENDRE_VRAI(QApplication::activeWindow() == &choix);
            QWidget* champ = QApplication::focusWidget();
            QTest::keyClicks(champ, cible);
            QTest::keyClick(champ, Qt::Key_Return);
        });
        return choix.exec() == QDialog::Accepted && !choix.selectedFiles().isEmpty()
                   ? choix.selectedFiles().constFirst()
                   : QString();
    };
    WBackup w(std::move(s));
    ASSERT_TRUE(testsupport::MontrerActive(w));
    QPushButton* bouton = w.ProcessContainer()->PBOk();
    ASSERT_TRUE(testsupport::AllerParTab(QStringLiteral("PBOk")));
    QTest::keyClick(bouton, Qt::Key_Return);
    MRT_ATTENDRE_VRAI(!w.EnCours());
    EXPECT_EQ(Commun::TexteSansMarque(bouton->text()), QStringLiteral("Close"));
    EXPECT_EQ(QDir(cible_.path()).entryList(QDir::Files).size(), 1);
    // Activation comes back to the window after the dialog has closed, as a later event, hence the
    // waits on both the window and the focus.
    MRT_ATTENDRE_VRAI(QApplication::activeWindow() == &w);
    MRT_ATTENDRE_EGAL(testsupport::NomControle(QApplication::focusWidget()), QStringLiteral("PBOk"));
}

TEST_F(FenetreBackup, ACancelledFolderChoiceWritesNothing) {
    auto w = fenetre(QString());
    lancer(*w);
    EXPECT_EQ(w->LBBackup()->item(0, 2)->text(), QStringLiteral("Process cancelled by user"));
    EXPECT_EQ(reglages_.ecritures, 0);
    // Looks for the key itself, because an empty folder stored by mistake would read just like a
    // missing one.
    EXPECT_FALSE(reglages_.globales.contains(QStringLiteral("repertoire_sauvegarde")));
}

// A MySQL profile and an SQLite one in an external file, which the migration brings into the databases
// folder.
class FenetreMigration : public ::testing::Test {
protected:
    void SetUp() override {
        // The databases folder exists but is empty, and the external file lies outside it, next to
        // it.
        ASSERT_TRUE(QDir(dossier.path()).mkpath(QStringLiteral("bases")));
        const QString externe = dossier.filePath(QStringLiteral("externe.data"));
        qint64 code = 0;
        QString message;
        mrtDatabase::CreateSQLiteDatabase(externe, code, message);
        // Profile A is row 0 of the window and B is row 1; the tests rely on this order. A has no
        // local file to bring in, so its row has no tick.
        reglages.profils[QStringLiteral("A")] = {{QStringLiteral("database/type"), QStringLiteral("MySQL")}};
        reglages.profils[QStringLiteral("B")] = {
            {QStringLiteral("database/type"), QStringLiteral("LocalSQL")},
            {QStringLiteral("database/emplacement"), QStringLiteral("Externe")},
            {QStringLiteral("database/filename"), externe}};
        services.dossierBases = dossier.filePath(QStringLiteral("bases"));
        // Does a real restore, so a migration test copies an actual file. The function passed
        // along removes a file and answers 0 when that worked and another code when it did not.
        services.restaurer = [](const QString& source, const QString& cible, qint64& c, QString& m) {
            return mrtDatabase::RestoreSQLiteDatabase(
                source, cible, c, m, [](const QString& p) { return QFile::remove(p) ? 0 : 1001; });
        };
    }

    QTemporaryDir dossier;
    ReglagesEssai reglages;
    ServicesMigration services;
};

TEST_F(FenetreMigration, ExternalRowsAreTickedAndTheRunEndsOnClose) {
    WMigrationSandbox w(&reglages, services);
    w.show();
    QTableWidget* t = w.LBMigration();
    // Asks whether the role holds a value at all. checkState() would say Unchecked both for a box
    // left unticked and for a row that has no box.
    EXPECT_FALSE(t->item(0, 0)->data(Qt::CheckStateRole).isValid());
    EXPECT_EQ(t->item(1, 0)->checkState(), Qt::Checked);
    EXPECT_EQ(colonne(t, 3), (QStringList{QString(), QStringLiteral("External")}));
    EXPECT_TRUE(w.PBMigrer()->isDefault());
    // The run is over when click returns, so the results are read below without waiting.
    w.PBMigrer()->click();
    EXPECT_EQ(w.PPBoutons()->currentIndex(), 1);
    // Once migrated, the row loses its box and reads Internal, so it is no longer offered for
    // migration.
    EXPECT_FALSE(t->item(1, 0)->data(Qt::CheckStateRole).isValid());
    EXPECT_EQ(t->item(1, 3)->text(), QStringLiteral("Internal"));
    EXPECT_TRUE(reglages.ValeurGlobale(QStringLiteral("migration_interne_ok")).toBool());
    // Close takes the focus, and a screen reader hears with it what became of the profile migrated.
    EXPECT_EQ(w.focusWidget(), w.PBFermer());
    EXPECT_EQ(w.PBFermer()->accessibleDescription(),
              t->item(1, 1)->text() + QStringLiteral(": ") + t->item(1, 4)->text());
    w.PBFermer()->click();
    EXPECT_FALSE(w.isVisible());
    // No frequency was stored before, so this 7 comes from closing the window.
    EXPECT_EQ(reglages.ValeurGlobale(QStringLiteral("sauvegarde_frequence")).toString(), QStringLiteral("7"));
    // One write for the run and one for Close.
    EXPECT_EQ(reglages.ecritures, 2);
}

// What a screen reader hears of the profile list: the row an arrow comes to with its texts and its tick's
// state, and after Space the profile with the new state, not the tick column's heading; a row with no tick
// has none said. The run migrates only the rows left ticked.
TEST_F(FenetreMigration, AScreenReaderSaysTheProfileWithItsTick) {
    WMigrationSandbox w(&reglages, services);
    ASSERT_TRUE(testsupport::MontrerActive(w));
    QTableWidget* t = w.LBMigration();
    // Clicks the first row outside the tick column, which gives the list the focus and makes row 0
    // current without changing a tick. Down then leads to row 1.
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(t->item(0, 1)).center());
    ASSERT_TRUE(t->hasFocus());
    auto* porteur = t->findChild<QWidget*>(QStringLiteral("porteurDeLaCoche"));
    // Asks anew at each call, since what is exposed changes with the current row. Null means that
    // no tick is announced: the carrier is missing or does not have exactly one child.
    const auto lue = [porteur]() -> QAccessibleInterface* {
        QAccessibleInterface* p = porteur ? QAccessible::queryAccessibleInterface(porteur) : nullptr;
        return p && p->childCount() == 1 ? p->child(0) : nullptr;
    };
    // A failed ASSERT inside leaves only this lambda, not the test, so the steps after it still
    // run. The trace text says which key came before the failure.
    const auto verifier = [&](const QString& nom, bool coche, const char* quand) {
        SCOPED_TRACE(quand);
        QAccessibleInterface* i = lue();
        ASSERT_TRUE(i);
        EXPECT_EQ(i->role(), QAccessible::CheckBox);
        EXPECT_EQ(i->text(QAccessible::Name), nom);
        EXPECT_EQ(bool(i->state().checked), coche);
        EXPECT_TRUE(i->state().focused);
        EXPECT_EQ(t->item(1, 0)->checkState() == Qt::Checked, coche);
    };
    QStringList textes;
    // Builds the expected name from the row as shown: the tick column and the empty cells are left
    // out, and runs of spaces become one.
    for (int c = 1; c < t->columnCount(); ++c)
        if (!t->item(1, c)->text().isEmpty())
            textes << t->item(1, c)->text().simplified();
    QTest::keyClick(t, Qt::Key_Down);
    ASSERT_EQ(t->currentRow(), 1);
    verifier(textes.join(QStringLiteral(", ")), true, "Down");
    QTest::keyClick(t, Qt::Key_Space);
    // After Space only the profile's name is said with the new state; the other texts of the row
    // are not repeated.
    verifier(QStringLiteral("B"), false, "Space");
    QTest::keyClick(t, Qt::Key_Up);
    EXPECT_FALSE(lue()) << "a row with no tick";
    // Space on a row without a box must not give it one.
    QTest::keyClick(t, Qt::Key_Space);
    EXPECT_FALSE(t->item(0, 0)->data(Qt::CheckStateRole).isValid());
    // B was unticked above, so the run passes over it and it stays External.
    w.PBMigrer()->click();
    EXPECT_EQ(t->item(1, 3)->text(), QStringLiteral("External"));
}

// From the keyboard alone: Escape before the run cancels, storing nothing; once the run is over, Escape
// closes as Close does, storing the backup settings.
TEST_F(FenetreMigration, EscapeClosesTheWindowBeforeAndAfterTheRun) {
    // The cancelled pass comes first and migrates nothing, so the second pass still finds B
    // external and ticked.
    for (const bool lancee : {false, true}) {
        SCOPED_TRACE(lancee);
        // Both passes share the fixture's settings, so the counter and the key are cleared before
        // each window.
        reglages.ecritures = 0;
        reglages.globales.remove(QStringLiteral("sauvegarde_frequence"));
        WMigrationSandbox w(&reglages, services);
        ASSERT_TRUE(testsupport::MontrerActive(w));
        if (lancee) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            ASSERT_EQ(w.PPBoutons()->currentIndex(), 1);
        }
        // Taken after the run, which writes once itself, so that the difference counts only what
        // Escape stores.
        const int avant = reglages.ecritures;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(w.result(), lancee ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(reglages.ecritures - avant, lancee ? 1 : 0);
        EXPECT_EQ(reglages.globales.contains(QStringLiteral("sauvegarde_frequence")), lancee);
    }
}

TEST(FenetreMAJLiens, TheStartButtonNeedsALinkKindAndASearchText) {
    // The braces matter: with parentheses, C++ would read this line as the declaration of a
    // function. Default connection parameters are enough here, since no run is started.
    WUpdatePath w{ParametresConnexion()};
    w.show();
    EXPECT_EQ(messages(w.LBMessages()),
              QStringList{QStringLiteral("Caution: Any change in this screen is irreversible")});
    // Read from the item's data, not from its caption, which is a separate text.
    EXPECT_EQ(w.PMOperator()->currentData().toString(), QStringLiteral("Commence par"));
    QPushButton* ok = w.ProcessContainer()->PBOk();
    EXPECT_EQ(Commun::TexteSansMarque(ok->text()), QStringLiteral("OK"));
    struct Etape {
        const char* action;
        std::function<void()> faire;
        bool actif;
    };
    // The steps build on one another, each starting from the state left by the one before. A
    // single space counts as a search text, so the text is not trimmed; unticking the trailer then
    // disables the button although that space is still there, and ticking the movie enables it
    // again.
    const Etape etapes[] = {
        {"trailer ticked, no text", [&] { w.CBLinkToTrailer()->setChecked(true); }, false},
        {"a space typed", [&] { w.EFSearch()->setText(QStringLiteral(" ")); }, true},
        {"trailer unticked", [&] { w.CBLinkToTrailer()->setChecked(false); }, false},
        {"movie ticked", [&] { w.CBLinkToMovie()->setChecked(true); }, true},
        {"text cleared", [&] { w.EFSearch()->clear(); }, false},
    };
    for (const Etape& e : etapes) {
        SCOPED_TRACE(e.action);
        e.faire();
        EXPECT_EQ(ok->isEnabled(), e.actif);
    }
}

// From the keyboard alone: the window opens on its first check box, Return does nothing while the start
// button is disabled (the window stays open, nothing runs), and once a link kind and a search text are
// given Return starts the run.
TEST(FenetreMAJLiens, ReturnDoesNothingUntilTheStartButtonIsEnabled) {
    const PolitiquesApplication politiques;
    WUpdatePath w{ParametresConnexion()};
    ASSERT_TRUE(testsupport::MontrerActive(w));
    QPushButton* ok = w.ProcessContainer()->PBOk();
    EXPECT_EQ(testsupport::NomControle(QApplication::focusWidget()), QStringLiteral("CBLinkToTrailer"));
    // Looks up the focus at each press, so the keys go where a user's would, even after Tab has
    // moved it.
    const auto presser = [](Qt::Key touche) { QTest::keyClick(QApplication::focusWidget(), touche); };

    presser(Qt::Key_Return);
    ASSERT_TRUE(w.isVisible());
    EXPECT_EQ(Commun::TexteSansMarque(ok->text()), QStringLiteral("OK"));
    presser(Qt::Key_Space);
    EXPECT_TRUE(w.CBLinkToTrailer()->isChecked());
    // A link kind is ticked but the search text is empty, so the button is still disabled. The
    // settings group staying enabled shows that no run began.
    presser(Qt::Key_Return);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.GBSettings()->isEnabled());

    presser(Qt::Key_Tab);
    presser(Qt::Key_Tab);
    ASSERT_EQ(testsupport::NomControle(QApplication::focusWidget()), QStringLiteral("EFSearch"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("/films"));
    ASSERT_TRUE(ok->isEnabled());
    // Pressed in the search field, not on the button: Return reaches the start button from there.
    presser(Qt::Key_Return);
    // The settings are locked as soon as the run starts, before its end is waited for below.
    EXPECT_FALSE(w.GBSettings()->isEnabled());
    MRT_ATTENDRE_EGAL(ok->text(), QStringLiteral("Close"));
    EXPECT_TRUE(w.isVisible());
}

// From the keyboard alone: the "Search" caption's letter goes to the search text, so that what is typed
// next is the text searched; Tab then goes to the operator and on to the replacement.
TEST(FenetreMAJLiens, TheSearchCaptionsLetterGoesToTheSearchText) {
    const PolitiquesApplication politiques;
    WUpdatePath w{ParametresConnexion()};
    ASSERT_TRUE(testsupport::MontrerActive(w));
    const QString legende = w.findChild<QLabel*>(QStringLiteral("STSearch"))->text();
    // The letter is read from the caption's & mark, so the test holds if another letter is chosen.
    // The letter must be one of A to Z, since the key is worked out from its distance to A: an r
    // becomes R, 17 after A, hence Qt::Key_R.
    const qsizetype marque = legende.indexOf(u'&');
    ASSERT_GE(marque, 0) << legende.toStdString();
    const QChar lettre = legende.at(marque + 1).toUpper();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(Qt::Key_A + (lettre.unicode() - u'A')),
                    Qt::AltModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("/films"));
    EXPECT_EQ(w.EFSearch()->text(), QStringLiteral("/films"));
    // Shows that the typed text went to the search field alone.
    EXPECT_TRUE(w.EFReplace()->text().isEmpty());
    QStringList tour;
    for (int i = 0; i < 2; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        tour << testsupport::NomControle(QApplication::focusWidget());
    }
    EXPECT_EQ(tour, (QStringList{QStringLiteral("PMOperator"), QStringLiteral("EFReplace")}));
    // The caption still names the operator for a screen reader; the search text keeps its own name.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(w.PMOperator())->text(QAccessible::Name),
              QStringLiteral("Search"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(w.EFSearch())->text(QAccessible::Name),
              QStringLiteral("Text to find"));
}

// Unlike the link window, this one needs no input, so its start button is enabled from the outset
// and no warning is listed.
TEST(FenetreReparation, OffersUpdateWithAnEmptyList) {
    WUpdateDatabase w{ParametresConnexion()};
    w.show();
    EXPECT_EQ(Commun::TexteSansMarque(w.ProcessContainer()->PBOk()->text()), QStringLiteral("Update"));
    EXPECT_TRUE(w.ProcessContainer()->PBOk()->isEnabled());
    EXPECT_EQ(Commun::TexteSansMarque(w.ProcessContainer()->PBCancel()->text()), QStringLiteral("Cancel"));
    EXPECT_TRUE(messages(w.LBMessages()).isEmpty());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Database"));
}

TEST_F(FenetreMigration, TheColumnsFollowAFontChangedWhileItShows) {
    testsupport::PoliceAppliquee police(13);
    WMigrationSandbox w(&reglages, services);
    w.show();
    QTableWidget* t = w.LBMigration();
    EXPECT_EQ(t->columnWidth(1), AEchelle(120));
    police.Changer(16);
    // The last width to be read is preceded by a wait on another column, as the change arrives
    // through events. The fixed number below is 120 x 1.6 = 192, the same factor as in the backup
    // list.
    MRT_ATTENDRE_EGAL(t->columnWidth(3), AEchelle(100));
    EXPECT_EQ(t->columnWidth(1), 192);
}
