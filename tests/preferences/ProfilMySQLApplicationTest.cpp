/*
 * Runs the application against a MySQL server, from the first-start assistant to a film list
 * filled from a database made on the profiles page. Each modal window is driven by a callback
 * registered with QuandModale before the call that opens it, so registration and opening must keep
 * that order. Films are added through a side connection once the page has made the tables and
 * before the profile is chosen, so the list loaded afterwards has to find them. Errors and alerts
 * go into local lists that the expectations read at the end.
 */
#include "app/gui/App.h"
#include "core/Commun.h"
#include "db/DbTestUtil.h"
#include "db/mrtDatabase.h"
#include "hote/Fenetres.h"
#include "hote/TableCommandes.h"
#include "mainwindow/gui/Window1.h"
#include "preferences/gui/WPrefs3.h"
#include "preferences/gui/wProfil.h"
#include "prefs/CredentialStore.h"
#include "prefs/MPref2.h"
#include "setupwizard/gui/WPrefs_Assistant.h"
#include "support/MenuEssai.h"
#include "support/QuandModale.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Adds one film to the prefixed films table of the server's database, through a connection with its own
// session mode, whatever mode another case gives the server meanwhile.
void ajouterFilm(const testsupport::MySqlServer& s, const QString& base, const QString& titre) {
    dbtest::SideConnection c(s.host, s.port, s.user, s.password, base);
    // In a helper, a failed ASSERT only returns from the helper. The calling test goes on, and the
    // row count shows the missing film.
    ASSERT_TRUE(c.ok());
    // The p_ prefix is the one typed into the page by the test below, so the two must change
    // together.
    c.exec(QStringLiteral(
               "INSERT INTO p_films (TitreVF, PretEnCours, FilmVu, Sortie) VALUES (?, 'NON', 'NON', 'NON')"),
           {titre});
}

} // namespace

// A MySQL profile made on the profiles page, its database created there, is then chosen in the main
// window's profile selector and lists the films of that database.
TEST(ProfilMySQLApplication, CreeSurLaPagePuisChoisiDansLaFenetre) {
    MRT_REQUIRE_MYSQL(serveur);
    // The process id gives two test runs on one server different databases: process 4242 uses
    // mrt_page_4242.
    const QString base = QStringLiteral("mrt_page_%1").arg(QCoreApplication::applicationPid());
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    // The options hold a pointer to this store, and their callbacks hold references to the lists
    // below, so all are declared outside the block and outlive the App.
    MemoryCredentialStore secrets;
    App::Options o;
    o.emplacements = {dossier.filePath("app"), dossier.filePath("data"), dossier.filePath("sys")};
    o.secrets = &secrets;
    QStringList erreurs;
    o.afficherErreur = [&erreurs](qint64, const QString& titre, const QString& detail) {
        erreurs << titre + u'|' + detail;
    };
    QStringList alertes;
    o.alerte = [&alertes](const QString& m, QWidget*) { alertes << m; };
    o.zoneDisponible = [] { return QRect(0, 0, 1600, 1000); };
    o.ouvrirUrl = [](const QUrl&) {};
    // Requests for these two windows are answered by handlers that do nothing.
    o.fenetres = [](RegistreFenetres& r) {
        r.Enregistrer(Fenetres::kEditeurFilm, [](HotePrincipal&, DemandeFenetre&) {});
        r.Enregistrer(Fenetres::kSauvegarde, [](HotePrincipal&, DemandeFenetre&) {});
    };
    // This global outlives a test case, so it is reset before the App starts in case an earlier
    // case left it set.
    Commun::gPreferencesIncorrectes = false;
    {
        // The App lives in its own block so that it is destroyed before the database and its
        // connections are released below.
        App app(VersionApp{QStringLiteral("3.11.1"), 3, 1}, o);
        testsupport::QuandModale<WPrefs_Assistant>([](WPrefs_Assistant* a) {
            for (int i = 0; i < 4; ++i)
                a->PBSuivant_Action();
        });
        ASSERT_TRUE(app.Event_Open());
        Window1* fenetre = app.Fenetre();
        ASSERT_TRUE(fenetre);

        QString connexion;
        testsupport::QuandModale<WPrefs3>([&](WPrefs3* w) {
            // Registered inside the outer callback because PBAddProfile_Action opens this dialog
            // while the preferences window is still open.
            testsupport::QuandModale<wProfil>([](wProfil* d) {
                d->EFNomModele->setText(QStringLiteral("Serveur"));
                d->RBMySQL->click();
                d->PBEnregistrer_Action();
            });
            w->PBAddProfile_Action();
            w->EFDBHote()->setText(serveur.host);
            w->EFDBPort()->setText(QString::number(serveur.port));
            w->EFDBUserName()->setText(serveur.user);
            w->EFDBPassword()->setText(serveur.password);
            w->EFDBDatabaseName()->setText(base);
            w->EFDBPrefix()->setText(QStringLiteral("p_"));
            // The database does not exist until this call, so the connection test has to come
            // after it.
            w->PBCreerTables_Action();
            w->PBTesterConnexion_Action();
            // Copied while the window is open, because the expectation runs after it has closed.
            connexion = w->mrtRoundedMessageError()->Text();
            // The first profile stays the active one: selecting it stores the new one's tabs.
            w->LBProfils()->setCurrentCell(1, 0);
            w->PBOK_Action();
        });
        fenetre->Commandes()->Executer(QStringLiteral("FilePreferences"));
        EXPECT_EQ(connexion, QStringLiteral("Connection OK"));
        EXPECT_TRUE(alertes.contains(QStringLiteral("Creation of database '%1' completed").arg(base)))
            << alertes.join(u'\n').toStdString();
        ASSERT_TRUE(MPref2::PreferencesProfilExists(QStringLiteral("Serveur")));
        EXPECT_EQ(
            MPref2::PreferencesGetProfilValue(QStringLiteral("database/type"), QStringLiteral("Serveur")),
            QStringLiteral("MySQL"));
        EXPECT_EQ(MPref2::PreferencesGetGlobalValue(QStringLiteral("profil_defaut")).toString(),
                  QStringLiteral("Default"));
        EXPECT_EQ(
            MPref2::PreferencesGetProfilValue(QStringLiteral("database/base"), QStringLiteral("Serveur")),
            base);
        ajouterFilm(serveur, base, QStringLiteral("Alien"));
        ajouterFilm(serveur, base, QStringLiteral("Brazil"));

        // The selector offers the profile; choosing it connects to the server and lists its films.
        ASSERT_TRUE(testsupport::ChoisirDansMenu(fenetre->PBSelectionProfil(),
                                                 [](const QString& profil) { return profil == u"Serveur"; }));
        ASSERT_TRUE(Commun::currentDB);
        EXPECT_FALSE(Commun::currentDB->IsSQLite());
        QElapsedTimer attente;
        attente.start();
        // Rows arrive while events are processed, so the loop pumps them in slices of at most 50
        // ms. It stops at two rows or after 60 seconds, and the check that follows then reports
        // the count reached.
        while (fenetre->LBListe()->model()->rowCount() < 2 && attente.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_EQ(fenetre->LBListe()->model()->rowCount(), 2);
        EXPECT_TRUE(erreurs.isEmpty()) << erreurs.join(u'\n').toStdString();
    }
    // The shared database is dropped first, since Qt warns when a connection is removed while
    // still in use. connectionNames returns a separate list, so removing entries inside the loop
    // does not disturb it.
    Commun::currentDB.reset();
    for (const QString& c : QSqlDatabase::connectionNames())
        QSqlDatabase::removeDatabase(c);
}
