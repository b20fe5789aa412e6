/*
 * Runs the whole program against a MySQL profile whose connection can be cut and restored in the
 * middle of a test. The fixture creates a throwaway database on the real server, puts a local
 * relay in front of it and saves a profile that knows only the relay's port. Stopping the relay
 * therefore cuts off the program alone, while the side connections, which use the server's own
 * address, still reach the tables. Error messages and requests for the film editor are recorded
 * instead of shown, and the tests compare these records with the title, the counts, the list and
 * the Add button.
 */
#include "AppEssai.h"
#include "support/MenuEssai.h"
#include "support/QuandModale.h"
#include "support/TestSupport.h"

#include "app/AppTextes.h"
#include "controls/gui/mrtButton.h"
#include "controls/gui/mrtStatusBar.h"
#include "db/DbTestUtil.h"
#include "db/TcpRelay.h"
#include "db/mrtDatabase.h"
#include "filmlist/mrtFilmListModel.h"
#include "hote/Fenetres.h"
#include "hote/HotePrincipal.h"
#include "mainwindow/gui/Window1.h"
#include "prefs/MPref2.h"
#include "setupwizard/gui/WPrefs_Assistant.h"

#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

const QString kServeurMaison = QStringLiteral("Serveur Maison");

// Beside the default SQLite profile, the MySQL profile "Serveur Maison" whose two films are reached through
// a relay that a test stops and starts as the server itself.
class ProfilSansServeur : public AppEssai<::testing::Test> {
protected:
    void SetUp() override {
        AppEssai::SetUp();
        MRT_REQUIRE_MYSQL(s);
        serveur_ = s;
        relais_ = std::make_unique<TcpRelay>(s.host, s.port);
        ASSERT_GT(relais_->port(), 0);

        // Armed before demarrer(), since the wizard comes up during that first start; four presses
        // of its Next button take it to its end. The program is then closed, so that the MySQL
        // profile is added between two starts.
        testsupport::QuandModale<WPrefs_Assistant>([](WPrefs_Assistant* a) {
            for (int i = 0; i < 4; ++i)
                a->PBSuivant_Action();
        });
        demarrer();
        fermer();

        // The name is kept before the database is created, so TearDown also drops one whose
        // creation failed halfway.
        base_ = dbtest::uniqueMySqlName(QStringLiteral("mrt_sans_serveur"));
        qint64 code = 0;
        QString message;
        mrtDatabase::CreateMySQLDatabase(s.host, s.port, s.user, s.password, base_, "p_", code, message);
        ASSERT_EQ(code, 0) << message.toStdString();
        {
            dbtest::SideConnection c(s.host, s.port, s.user, s.password, base_);
            ASSERT_TRUE(c.ok());
            dbtest::insertFilm(c, QStringLiteral("p_films"), QStringLiteral("Alien"));
            dbtest::insertFilm(c, QStringLiteral("p_films"), QStringLiteral("Brazil"));
        }
        ASSERT_TRUE(MPref2::PreferencesRead());
        ASSERT_EQ(MPref2::PreferencesCreateProfil(kServeurMaison, QStringLiteral("MySQL")),
                  ProfileManager::Creation::Created);
        const auto valeur = [](const char* cle, const QVariant& v) {
            MPref2::PreferencesSetProfilValue(QString::fromLatin1(cle), v, kServeurMaison);
        };
        valeur("database/type", QStringLiteral("MySQL"));
        valeur("database/host", QStringLiteral("127.0.0.1"));
        // The relay's port, not the server's: with s.port here, stopping the relay would change
        // nothing for the program.
        valeur("database/port", relais_->port());
        valeur("database/user", s.user);
        valeur("database/password", s.password);
        valeur("database/base", base_);
        valeur("database/prefix", QStringLiteral("p_"));
        // Makes the next demarrer() open on the MySQL profile, without going through the profile
        // button.
        MPref2::PreferencesSetGlobalValue(QStringLiteral("profil_defaut"), kServeurMaison);
        ASSERT_TRUE(MPref2::PreferencesWrite());
        // The same title is expected whether the connection succeeds or not. The name is followed
        // by base@host, with a space before the closing bracket, whereas the SQLite profile shows
        // its name alone.
        titre_ =
            QStringLiteral("Marovinta 3.11.1 - Serveur Maison (") + base_ + QStringLiteral("@127.0.0.1 )");
    }
    void TearDown() override {
        // The database is dropped after the program's own teardown, through a direct connection,
        // so a test that ends with the relay stopped still cleans up. When SetUp ended before a
        // server was found or a name chosen, there is nothing to drop.
        AppEssai::TearDown();
        relais_.reset();
        if (serveur_ && !base_.isEmpty()) {
            dbtest::SideConnection admin(serveur_->host, serveur_->port, serveur_->user, serveur_->password,
                                         QString());
            admin.exec(QStringLiteral("DROP DATABASE IF EXISTS `") + base_ + u'`');
        }
    }

    App::Options options() override {
        App::Options o = AppEssai::options();
        o.delaisMySQL = {1, 1, 1};
        // Only the title of each error is kept, one entry per call. A test that compares the
        // joined list with a single text thus also checks that the error came up once.
        o.afficherErreur = [this](qint64, const QString& titre, const QString&) { erreurs_ << titre; };
        o.fenetres = [this](RegistreFenetres& r) {
            // The backup window is replaced by a function that does nothing, and the editor by a
            // counter, so neither holds the test in a window of its own.
            r.Enregistrer(Fenetres::kSauvegarde, [](HotePrincipal&, DemandeFenetre&) {});
            r.Enregistrer(Fenetres::kEditeurFilm, [this](HotePrincipal&, DemandeFenetre&) { ++editions_; });
        };
        return o;
    }

    // Commun::currentDB is shared and outlives the App object. It is reset last so that the next
    // start in the same test does not find the previous connection.
    void fermer() {
        app_->Fenetre()->close();
        app_.reset();
        Commun::currentDB.reset();
    }

    Window1& fenetre() { return *app_->Fenetre(); }

    // The profile picked in the profile button's menu.
    void choisir(const QString& profil) {
        ASSERT_TRUE(testsupport::ChoisirDansMenu(fenetre().PBSelectionProfil(),
                                                 [&](const QString& p) { return p == profil; }));
    }

    // The count shown beside the source list's row `ligne`.
    std::string compteur(int ligne) {
        // A missing cell gives "(none)", while a count left blank gives "", which the last test
        // expects while the server is away.
        const QTableWidgetItem* item = fenetre().LBLibrarie()->item(ligne, 1);
        return item ? item->text().toStdString() : "(none)";
    }

    // Also false when no such button is found; the tests later expect true from the same call,
    // which rules that case out.
    bool ajouterActif() {
        auto* b = fenetre().findChild<mrtButton*>(QStringLiteral("mrtButtonAjouter"));
        return b && b->isEnabled();
    }

    std::optional<testsupport::MySqlServer> serveur_;
    std::unique_ptr<TcpRelay> relais_;
    QString base_;
    QString titre_;
    QStringList erreurs_;
    int editions_ = 0;
};

// The server stopped, the profile that cannot connect is the one the title and the profile button name,
// its commands inactive; once the server is back, the next view chosen in the source list lists its films
// and the window is whole again: its title, its counts and its commands.
TEST_F(ProfilSansServeur, LaFenetreNommeLeProfilNonConnecteEtRevientAvecLeServeur) {
    const struct {
        const char* nom;
        bool auDemarrage;
    } cas[] = {
        {"chosen with the profile button", false},
        {"active at the start", true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // Both passes share one fixture, so errors of the first would otherwise be counted in the
        // second.
        erreurs_.clear();
        if (c.auDemarrage) {
            relais_->Stop();
            demarrer();
        } else {
            demarrer();
            ASSERT_EQ(fenetre().windowTitle(), titre_);
            relais_->Stop();
            // Leaving for the SQLite profile must raise no error even with the relay down;
            // choosing the MySQL profile again then forces a new connection, which fails.
            choisir(QStringLiteral("Default"));
            ASSERT_EQ(fenetre().windowTitle(), QStringLiteral("Marovinta 3.11.1 - Default"));
            ASSERT_TRUE(erreurs_.isEmpty()) << erreurs_.join(u'\n').toStdString();
            choisir(kServeurMaison);
        }
        EXPECT_EQ(erreurs_.join(u'\n').toStdString(), AppTextes::kServeurMySQLInjoignable().toStdString());
        EXPECT_EQ(fenetre().windowTitle().toStdString(), titre_.toStdString());
        EXPECT_EQ(fenetre().PBSelectionProfil()->text().toStdString(), kServeurMaison.toStdString());
        EXPECT_FALSE(ajouterActif());
        EXPECT_EQ(fenetre().ModeleListe()->rowCount(), 0);

        relais_->Start();
        // Nothing here asks for a reconnection: the change of view has to bring it about. Going to
        // row 2 and then back to row 1 makes each click a real change.
        CliquerVue(fenetre(), 2);
        CliquerVue(fenetre(), 1);
        EXPECT_EQ(fenetre().ModeleListe()->rowCount(), 2);
        EXPECT_EQ(fenetre().windowTitle().toStdString(), titre_.toStdString());
        EXPECT_EQ(fenetre().PBSelectionProfil()->text().toStdString(), kServeurMaison.toStdString());
        EXPECT_EQ(compteur(1), "2");
        EXPECT_EQ(compteur(2), "2");
        EXPECT_EQ(fenetre().StatusBar()->centerMessage().toStdString(),
                  "2 movie(s) in list - 2 movie(s) in database");
        EXPECT_TRUE(ajouterActif());
        editions_ = 0;
        QTest::mouseClick(fenetre().findChild<mrtButton*>(QStringLiteral("mrtButtonAjouter")),
                          Qt::LeftButton);
        EXPECT_EQ(editions_, 1);
        fermer();
    }
}

// A server whose tables are made after the start, as another installation of the program makes them: the
// next view chosen lists the films and the commands work again.
TEST_F(ProfilSansServeur, LesTablesFaitesApresLeDemarrageSontRetrouvees) {
    dbtest::SideConnection c(serveur_->host, serveur_->port, serveur_->user, serveur_->password, base_);
    ASSERT_TRUE(c.ok());
    // The relay stays up here: the server answers but the films table is missing, so a different
    // error is expected from the one for an unreachable server.
    c.exec(QStringLiteral("RENAME TABLE p_films TO p_films_ailleurs"));
    demarrer();
    EXPECT_EQ(erreurs_.join(u'\n').toStdString(), AppTextes::kTablesIntrouvables().toStdString());
    EXPECT_FALSE(ajouterActif());

    c.exec(QStringLiteral("RENAME TABLE p_films_ailleurs TO p_films"));
    CliquerVue(fenetre(), 2);
    CliquerVue(fenetre(), 1);
    EXPECT_EQ(fenetre().ModeleListe()->rowCount(), 2);
    EXPECT_EQ(compteur(1), "2");
    EXPECT_EQ(fenetre().StatusBar()->centerMessage().toStdString(),
              "2 movie(s) in list - 2 movie(s) in database");
    EXPECT_TRUE(ajouterActif());
}

// Counts that could not be made while the server was away are made again by the next list read that
// succeeds, without a film to be clicked first.
TEST_F(ProfilSansServeur, LaListeRelueRecompteLesVues) {
    demarrer();
    Window1& f = fenetre();
    // Proves the count had been made once, so the blank found later comes from the cut and not
    // from a slow start.
    ASSERT_EQ(compteur(1), "2");
    relais_->Stop();
    editions_ = 0;
    QTableView* liste = f.LBListe();
    // The click gives the list its focus and current row, then Return asks for the editor. Once
    // that request is over the counts are read again, which fails with the relay stopped and
    // leaves them blank.
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                      liste->visualRect(f.ModeleListe()->index(0, 1)).center());
    QTest::keyClick(liste, Qt::Key_Return);
    ASSERT_EQ(editions_, 1);
    ASSERT_EQ(compteur(1), "");

    relais_->Start();
    CliquerVue(f, 2);
    EXPECT_EQ(f.ModeleListe()->rowCount(), 2);
    // Rows 1 and 2 each count both films and row 3 counts none. Its "0" differs from the blank of
    // a failed count, so it too shows that the count was made again.
    for (int ligne = 1; ligne <= 3; ++ligne) {
        SCOPED_TRACE(ligne);
        EXPECT_EQ(compteur(ligne), ligne == 3 ? "0" : "2");
    }
    EXPECT_EQ(f.StatusBar()->centerMessage().toStdString(), "2 movie(s) in list - 2 movie(s) in database");
}

} // namespace
