// The main window over a MySQL collection whose server stops answering while the user works on the
// detail page, and answers again.
#include "StorageFixture.h"
#include "TcpRelay.h"
#include "XvfbDisplay.h"
#include "support/AttenteQt.h"
#include "support/BoutonsPage.h"
#include "support/TestSupport.h"

#include "controls/gui/mrtStatusBar.h"
#include "core/Commun.h"
#include "detailview/gui/VueDetail.h"
#include "hote/Fenetres.h"
#include "mainwindow/gui/Window1.h"
#include "support/ReglagesEssai.h"

#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <optional>

namespace {

class ServeurMuet : public StorageTest {
protected:
    void TearDown() override {
        fenetre.reset();
        Commun::currentDB.reset();
        StorageTest::TearDown();
    }

    // Clicks a row of the film list as the user does.
    void ClicLigne(qint64 id) {
        QTableView* liste = fenetre->LBListe();
        const int ligne = fenetre->LigneFilm(id);
        ASSERT_GE(ligne, 0);
        const QRect r = liste->visualRect(liste->model()->index(ligne, 1));
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, r.center());
    }
    std::optional<QPoint> Bouton(const char* mot) { return boutonspage::Bouton(fenetre->VueHTML(), mot); }
    void ClicBouton(const char* mot) { boutonspage::ClicBouton(fenetre->VueHTML(), mot); }
    QString Compte(int ligne) const {
        const QTableWidgetItem* i = fenetre->LBLibrarie()->item(ligne, 1);
        return i ? i->text() : QString();
    }

    ReglagesEssai reglages;
    RapportEssai erreurs;
    RegistreFenetres fenetres;
    Window1::Services services;
    std::unique_ptr<Window1> fenetre;
};

} // namespace

// With the server stopped, Return says why the loan could not be recorded and the database total
// stays the one counted; once the server answers again, the next film chosen counts again.
TEST_P(ServeurMuet, ReturnTellsWhyAndCountsAreNeverShownAsZero) {
    if (!xvfb::Disponible())
        GTEST_SKIP() << "no X server for web views";
    const qint64 prete = AddFilm({{"TitreVF", "Prêté"}, {"PretEnCours", "OUI"}});
    AddLoan(prete, "Anne", "2025-05-06", "0000-00-00");
    const qint64 libre = AddFilm({{"TitreVF", "Libre"}});
    const testsupport::MySqlServer serveur = *testsupport::mysqlServer();
    TcpRelay relais(serveur.host, serveur.port);
    Commun::currentDB = ConnectThrough(relais.port());
    ASSERT_TRUE(Commun::currentDB);
    Commun::gPreferencesIncorrectes = false;
    QTemporaryDir temp;
    reglages.dossierTemporaire = temp.path();
    reglages.liste["colonnes"] = QStringList{QStringLiteral("TitreVF")};
    fenetre = std::make_unique<Window1>(services, reglages, erreurs, fenetres);
    Window1& f = *fenetre;
    f.InitialiseLBListe();
    f.LBLibrarie()->selectRow(1);
    f.LBListeMiseAJour(f.RechercheLigne(1));
    f.MaJCompteurs();
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f, attente::Delai(5000)));
    ASSERT_EQ(Compte(1), QStringLiteral("2"));

    ClicLigne(prete);
    MRT_ATTENDRE_VRAI_DELAI(Bouton("restituer").has_value(), 20000);
    relais.Freeze(true);
    ClicBouton("restituer");
    MRT_ATTENDRE_EGAL_DELAI(erreurs.erreurs.size(), 1, 30000);
    EXPECT_FALSE(erreurs.details.first().isEmpty());
    // Marking the film as seen recounts while the server is still silent.
    ClicBouton("marquervu");
    MRT_ATTENDRE_VRAI_DELAI(Compte(1).isEmpty(), 30000);
    EXPECT_TRUE(f.StatusBar()->centerMessage().contains(QStringLiteral("- 2 movie(s) in database")))
        << f.StatusBar()->centerMessage().toStdString();

    relais.Freeze(false);
    ClicLigne(libre);
    MRT_ATTENDRE_EGAL_DELAI(Compte(1), QStringLiteral("2"), 30000);
    EXPECT_EQ(f.StatusBar()->centerMessage(),
              QStringLiteral("2 movie(s) in list - 2 movie(s) in database - 1 movie(s) selected"));
    const auto film = db->ReadID(QString::number(prete), false);
    ASSERT_TRUE(film);
    EXPECT_EQ(film->GetValue(QStringLiteral("PretEnCours")).toString(), QStringLiteral("OUI"));
}

INSTANTIATE_TEST_SUITE_P(Engines, ServeurMuet, ::testing::Values(Engine::MySQL),
                         [](const auto& info) { return EngineName(info).toStdString(); });
