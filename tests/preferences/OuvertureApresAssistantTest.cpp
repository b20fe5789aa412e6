/*
 * Starts the whole application in a temporary folder, answers its modal windows by script and
 * checks how the preferences window opens once the setup wizard is over. Each test fills an
 * App::Options with substitutes for storage, messages, screen and browser, then registers a
 * handler for each modal window before making the call that shows it. What the handlers note in
 * local variables is checked after that call returns. Both tests share process-wide state, the
 * incorrect-preferences flag and the database connections, so they reset the flag before the start
 * and drop the connections after the application is destroyed.
 */
#include "app/gui/App.h"
#include "core/Commun.h"
#include "db/mrtDatabase.h"
#include "hote/Fenetres.h"
#include "hote/TableCommandes.h"
#include "mainwindow/gui/Window1.h"
#include "preferences/gui/WPrefs3.h"
#include "prefs/CredentialStore.h"
#include "prefs/MPref2.h"
#include "setupwizard/gui/WPrefs_Assistant.h"
#include "support/QuandModale.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Presses the button `nom` of `fenetre` as the user does; a window without it is closed, so the test goes on.
void presser(QWidget* fenetre, const char* nom) {
    // The lookup goes by object name through all nested children and gives null when nothing
    // matches. A hidden or disabled button counts as missing too, because a click on it would
    // press nothing.
    auto* bouton = fenetre->findChild<QAbstractButton*>(QLatin1String(nom));
    if (!bouton || !bouton->isVisible() || !bouton->isEnabled()) {
        // ADD_FAILURE records the failure without leaving the test, so the close that follows
        // still runs and the modal call waiting on this window can return.
        ADD_FAILURE() << "no button " << nom << " to press";
        fenetre->close();
        return;
    }
    QTest::mouseClick(bouton, Qt::LeftButton);
}

} // namespace

// The first start's wizard cancelled: the alert sends the user to the preferences, which must open.
TEST(OuvertureApresAssistant, LesPreferencesSOuvrentApresLAssistantAnnule) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    // The application receives only a pointer to this store, so the store is declared outside the
    // inner block and outlives it.
    MemoryCredentialStore secrets;
    QStringList alertes;
    App::Options o;
    o.emplacements = {dossier.filePath("app"), dossier.filePath("data"), dossier.filePath("sys")};
    o.secrets = &secrets;
    o.afficherErreur = [](qint64, const QString&, const QString&) {};
    o.alerte = [&alertes](const QString& message, QWidget*) { alertes << message; };
    // A fixed screen area keeps window placement independent of the machine that runs the test.
    o.zoneDisponible = [] { return QRect(0, 0, 1600, 1000); };
    o.ouvrirUrl = [](const QUrl&) {};
    // The flag is global and may hold a value from an earlier test; starting from false proves
    // that the cancelled wizard is what sets it.
    Commun::gPreferencesIncorrectes = false;
    {
        // The inner block destroys the application before the database connections are removed
        // below.
        App app(VersionApp{QStringLiteral("3.11.1"), 3, 1}, o);
        testsupport::QuandModale<WPrefs_Assistant>([](WPrefs_Assistant* a) {
            // Its Cancel button is hidden: Escape cancels it.
            QTest::keyClick(a, Qt::Key_Escape);
        });
        // Cancelling the wizard does not make the start fail: it still returns true, with one
        // alert and the flag raised.
        ASSERT_TRUE(app.Event_Open());
        ASSERT_EQ(alertes.size(), 1);
        EXPECT_TRUE(alertes[0].contains(QStringLiteral("change the preferences")));
        ASSERT_TRUE(Commun::gPreferencesIncorrectes);

        // Neither -1 is an expected result, so a handler that never ran fails the checks on page
        // and profile count.
        int page = -1;
        int profils = -1;
        testsupport::QuandModale<WPrefs3>([&](WPrefs3* w) {
            page = w->PPPrefs()->currentIndex();
            // The first row of the list is its heading, so two rows mean one profile.
            profils = w->LBProfils()->rowCount() - 1;
            // Its Cancel button is hidden: Escape cancels it.
            QTest::keyClick(w, Qt::Key_Escape);
        });
        Window1* fenetre = app.Fenetre();
        ASSERT_TRUE(fenetre);
        // Only the incorrect-preferences field is changed from its default; the command has to be
        // active in that state, or the user could not repair the settings.
        EtatCommandes sansProfil;
        sansProfil.preferencesIncorrectes = true;
        ASSERT_TRUE(fenetre->Commandes()->Active(QStringLiteral("FilePreferences"), sansProfil));
        fenetre->Commandes()->Executer(QStringLiteral("FilePreferences"));
        EXPECT_EQ(page, 0);
        // The profile that the wizard made when it opened is there to be set.
        EXPECT_EQ(profils, 1);
    }
    // Qt wants no live handle on a connection when it is removed, so the shared database is
    // released first. The loop runs over a list of names returned by value, which the removals do
    // not alter.
    Commun::currentDB.reset();
    for (const QString& c : QSqlDatabase::connectionNames())
        QSqlDatabase::removeDatabase(c);
}

// The program's own openers: the film list's "Modify columns" opens the column page alone, whose OK
// writes the list settings only and rebuilds the list; the preferences command opens every page, and
// its OK sets the main window up again.
TEST(OuvertureApresAssistant, LesOuvreursDuProgramme) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    MemoryCredentialStore secrets;
    App::Options o;
    o.emplacements = {dossier.filePath("app"), dossier.filePath("data"), dossier.filePath("sys")};
    o.secrets = &secrets;
    QStringList erreurs;
    // Errors are kept by title here, unlike in the test above, so that the end can require that
    // none was reported.
    o.afficherErreur = [&erreurs](qint64, const QString& titre, const QString&) { erreurs << titre; };
    o.alerte = [](const QString&, QWidget*) {};
    o.zoneDisponible = [] { return QRect(0, 0, 1600, 1000); };
    o.ouvrirUrl = [](const QUrl&) {};
    // The first film that the finished wizard asks for is not entered here.
    o.fenetres = [](RegistreFenetres& r) {
        // Both windows get openers that do nothing, so neither waits for input during the start.
        r.Enregistrer(Fenetres::kEditeurFilm, [](HotePrincipal&, DemandeFenetre&) {});
        r.Enregistrer(Fenetres::kSauvegarde, [](HotePrincipal&, DemandeFenetre&) {});
    };
    Commun::gPreferencesIncorrectes = false;
    {
        App app(VersionApp{QStringLiteral("3.11.1"), 3, 1}, o);
        testsupport::QuandModale<WPrefs_Assistant>([](WPrefs_Assistant* a) {
            // Four presses take the wizard from its first page to its end; the cleared flag
            // checked after the start confirms that it was completed.
            for (int i = 0; i < 4; ++i)
                presser(a, "PBSuivant");
        });
        ASSERT_TRUE(app.Event_Open());
        ASSERT_FALSE(Commun::gPreferencesIncorrectes);
        Window1* fenetre = app.Fenetre();
        const QDir prefs(MPref2::PreferencesGetPreferencesFolder());
        const QString fichierPrefs = prefs.filePath(QStringLiteral("Marovinta_Preferences.xml"));
        const QString fichierListe = prefs.filePath(QStringLiteral("Marovinta_ModeListe.xml"));
        // A file that cannot be opened reads as empty, hence the non-empty check below: without
        // it, two failed reads would compare as equal.
        const auto contenu = [](const QString& chemin) {
            QFile f(chemin);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        const QByteArray preferences = contenu(fichierPrefs);
        ASSERT_FALSE(preferences.isEmpty());
        // With the file gone, finding it again after OK proves that this OK wrote it.
        QFile::remove(fichierListe);

        QStringList actifs;
        testsupport::QuandModale<WPrefs3>([&actifs](WPrefs3* w) {
            // The enabled toolbar actions are noted before OK closes the window; they show which
            // pages can be reached.
            for (QAction* a : w->TBPrefs1()->actions()) {
                if (a->isEnabled())
                    actifs << a->objectName();
            }
            presser(w, "PBOK");
        });
        fenetre->Commandes()->Executer(QStringLiteral("ModifierColonnes"));
        EXPECT_EQ(actifs, QStringList{QStringLiteral("TBReglageListe")});
        EXPECT_TRUE(QFile::exists(fichierListe));
        // Byte equality shows that OK on the column page left the general preferences file alone.
        EXPECT_EQ(contenu(fichierPrefs), preferences);

        // The second handler appends to the same list, so the first window's entry has to go.
        actifs.clear();
        testsupport::QuandModale<WPrefs3>([&actifs](WPrefs3* w) {
            for (QAction* a : w->TBPrefs1()->actions()) {
                if (a->isEnabled())
                    actifs << a->objectName();
            }
            // One setting is really changed, so the file must differ afterwards and the stored
            // value can be read back as false.
            w->CBVerifierVersion()->setChecked(false);
            presser(w, "PBOK");
        });
        fenetre->Commandes()->Executer(QStringLiteral("FilePreferences"));
        EXPECT_EQ(actifs.size(), 6);
        EXPECT_FALSE(MPref2::PreferencesGetGlobalValue(QStringLiteral("verifier_version")).toBool());
        EXPECT_NE(contenu(fichierPrefs), preferences);
        EXPECT_FALSE(Commun::gPreferencesIncorrectes);
        EXPECT_EQ(fenetre->windowTitle(), QStringLiteral("Marovinta 3.11.1 - Default"));
        EXPECT_TRUE(erreurs.isEmpty()) << erreurs.join(u'\n').toStdString();
    }
    Commun::currentDB.reset();
    for (const QString& c : QSqlDatabase::connectionNames())
        QSqlDatabase::removeDatabase(c);
}
