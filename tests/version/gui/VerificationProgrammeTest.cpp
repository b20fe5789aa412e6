// The version check as the program runs it: the launch check armed by the main window, and the
// Help menu's check, against a local HTTPS server that the tests' own authority certifies.
#include "support/AttenteQt.h"
#include "support/TestSupport.h"
#include "version/ServeurVersionEssai.h"

#include "app/gui/App.h"
#include "core/Commun.h"
#include "hote/Fenetres.h"
#include "hote/TableCommandes.h"
#include "mainwindow/gui/Window1.h"
#include "prefs/CredentialStore.h"
#include "prefs/MPref2.h"
#include "reseau/TransfertHttp.h"
#include "setupwizard/gui/WPrefs_Assistant.h"
#include "version/gui/WNouvelleVersion.h"
#include "version/gui/WRechercheVersion.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QNetworkReply>
#include <QPushButton>
#include <QSqlDatabase>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

WNouvelleVersion* nouvelleVersion() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* n = qobject_cast<WNouvelleVersion*>(w); n && n->isVisible())
            return n;
    }
    return nullptr;
}

class VerificationProgramme : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dossier_.isValid());
        Commun::gPreferencesIncorrectes = false;
        Commun::gPositionFenetrePrincipale_width = 0;
        serveur_.corps = FichierVersion("3.12.0");
        // A first start whose wizard is finished: it makes the preferences and runs no check.
        QTimer::singleShot(0, [] { terminerAssistant(); });
        demarrer();
        EXPECT_TRUE(serveur_.requetes.isEmpty()) << "no launch check after the first-run wizard";
        fermer();
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<WNouvelleVersion*>(w))
                delete w;
        if (app_)
            fermer();
        for (const QString& c : QSqlDatabase::connectionNames())
            QSqlDatabase::removeDatabase(c);
    }

    static void terminerAssistant() {
        auto* assistant = qobject_cast<WPrefs_Assistant*>(QApplication::activeModalWidget());
        if (!assistant) {
            QTimer::singleShot(0, [] { terminerAssistant(); });
            return;
        }
        for (int i = 0; i < 4; ++i)
            assistant->PBSuivant_Action();
    }

    void demarrer() {
        App::Options o;
        o.emplacements = {dossier_.filePath("app"), dossier_.filePath("data"), dossier_.filePath("sys")};
        o.secrets = &secrets_;
        o.afficherErreur = [](qint64, const QString&, const QString&) {};
        o.alerte = [](const QString&, QWidget*) {};
        o.zoneDisponible = [] { return QRect(0, 0, 1600, 1000); };
        o.ouvrirUrl = [this](const QUrl& url) { ouvertes_ << url; };
        o.identite.siteAnglais = QUrl(serveur_.Adresse());
        o.identite.siteFrancais = QUrl(serveur_.Adresse());
        o.autoritesVersion = ServeurVersionEssai::Autorite();
        // The first film the wizard asks for, and the backup reminder, are not under test here.
        o.fenetres = [](RegistreFenetres& r) {
            r.Enregistrer(Fenetres::kEditeurFilm, [](HotePrincipal&, DemandeFenetre&) {});
            r.Enregistrer(Fenetres::kSauvegarde, [](HotePrincipal&, DemandeFenetre&) {});
        };
        app_ = std::make_unique<App>(VersionApp{QStringLiteral("3.11.1"), 3, 1}, std::move(o));
        ASSERT_TRUE(app_->Event_Open());
    }
    void fermer() {
        app_->Fenetre()->close();
        app_.reset();
        Commun::currentDB.reset();
    }
    Window1& fenetre() { return *app_->Fenetre(); }

    QTemporaryDir dossier_;
    MemoryCredentialStore secrets_;
    ServeurVersionEssai serveur_;
    std::unique_ptr<App> app_;
    QList<QUrl> ouvertes_;
};

// Reads the check sheet's message (and, in `raison`, why it failed) once it has turned to its second page,
// then closes it. A sheet still searching after the tests' longest wait is cancelled, its message unread.
void lireMessage(std::shared_ptr<QString> message, std::shared_ptr<QString> raison = nullptr,
                 QDeadlineTimer fin = QDeadlineTimer(attente::kDelaiMinimalMs)) {
    QTimer::singleShot(20, [message, raison, fin] {
        auto* w = qobject_cast<WRechercheVersion*>(QApplication::activeModalWidget());
        if (w && w->PagePanel1()->currentIndex() == 0 && fin.hasExpired()) {
            QTest::mouseClick(w->PBAnnuler(), Qt::LeftButton);
            return;
        }
        if (!w || w->PagePanel1()->currentIndex() != 1) {
            lireMessage(message, raison, fin);
            return;
        }
        *message = w->STMessage()->text();
        if (raison)
            *raison = w->STRaison()->isVisible() ? w->STRaison()->text() : QStringLiteral("(hidden)");
        QTest::mouseClick(w->PBFermer(), Qt::LeftButton);
    });
}

} // namespace

TEST_F(VerificationProgramme, LaVerificationAuLancementAnnonceUneVersionPlusRecente) {
    demarrer();
    MRT_ATTENDRE_VRAI(nouvelleVersion() != nullptr);
    ASSERT_EQ(serveur_.requetes.size(), 1);
    const EnteteHttpEssai& r = serveur_.requetes.first();
    EXPECT_EQ(r.cible, "/mrt_version.xml");
    EXPECT_EQ(r.entetes.value("referer"), "Marovinta_MAC_3_11_1");
    EXPECT_EQ(r.entetes.value("user-agent"), "Macintosh; MAROVINTA; 3.11.1");
    EXPECT_TRUE(fenetre().VersionAffiche);
    EXPECT_EQ(fenetre().VersionDisponible, QStringLiteral("3.12.0"));
    WNouvelleVersion* w = nouvelleVersion();
    EXPECT_EQ(w->StaticText3()->text(), QStringLiteral("Marovinta v3.12.0 is avalaible."));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("A new version is available!"));
    // Download opens the maker's download page in the browser and closes the window.
    w->PBTelecharger()->click();
    ASSERT_EQ(ouvertes_.size(), 1);
    EXPECT_EQ(ouvertes_.first(), QUrl(serveur_.Adresse() + QStringLiteral("/downloads/")));
    MRT_ATTENDRE_VRAI(nouvelleVersion() == nullptr);
}

TEST_F(VerificationProgramme, SansVerifierVersionRienNEstEnvoye) {
    ASSERT_TRUE(MPref2::PreferencesRead());
    MPref2::PreferencesSetGlobalValue(QStringLiteral("verifier_version"), false);
    ASSERT_TRUE(MPref2::PreferencesWrite());
    demarrer();
    QTest::qWait(2500);
    EXPECT_TRUE(serveur_.requetes.isEmpty());
    EXPECT_EQ(nouvelleVersion(), nullptr);
}

TEST_F(VerificationProgramme, LaVerificationDuMenuDitLIssue) {
    ASSERT_TRUE(MPref2::PreferencesRead());
    MPref2::PreferencesSetGlobalValue(QStringLiteral("verifier_version"), false);
    ASSERT_TRUE(MPref2::PreferencesWrite());
    demarrer();
    QAction* commande = fenetre().Commandes()->Action(QStringLiteral("AideVerifierMisesAJour"));
    ASSERT_TRUE(commande && commande->isEnabled());

    struct Cas {
        int statut;
        QByteArray corps;
        QString message;
    };
    const Cas cas[] = {
        {404, "<html>Not found</html>", QStringLiteral("Unable to check the version (404)")},
        {200, "garbage", QStringLiteral("Unable to check the version (-1)")},
        {200, FichierVersion("3.11.1"), QStringLiteral("Marovinta is up-to-date!")},
    };
    for (const Cas& c : cas) {
        serveur_.statut = c.statut;
        serveur_.corps = c.corps;
        auto message = std::make_shared<QString>();
        lireMessage(message);
        commande->trigger();
        EXPECT_EQ(*message, c.message) << c.statut;
        EXPECT_FALSE(fenetre().VersionAffiche);
        EXPECT_EQ(nouvelleVersion(), nullptr);
    }

    // A newer version: the sheet closes by itself and the new-version window follows.
    serveur_.statut = 200;
    serveur_.corps = FichierVersion("3.12");
    commande->trigger();
    EXPECT_TRUE(fenetre().VersionAffiche);
    ASSERT_NE(nouvelleVersion(), nullptr);
    EXPECT_EQ(nouvelleVersion()->StaticText3()->text(), QStringLiteral("Marovinta v3.12. is avalaible."));
}

// A site that sends its head and then a byte now and then: the sheet stops at the total limit of every
// transfer (the global setting, lowered here) and says so, instead of searching for ever.
TEST_F(VerificationProgramme, LaVerificationDuMenuSArreteAuDelaiTotalDUnServeurQuiDistille) {
    ASSERT_TRUE(MPref2::PreferencesRead());
    MPref2::PreferencesSetGlobalValue(QStringLiteral("verifier_version"), false);
    MPref2::PreferencesSetGlobalValue(TransfertHttp::kCleDelaiTotal, 2000);
    ASSERT_TRUE(MPref2::PreferencesWrite());
    demarrer();
    serveur_.goutte = 200;
    auto message = std::make_shared<QString>();
    auto raison = std::make_shared<QString>();
    lireMessage(message, raison);
    fenetre().Commandes()->Action(QStringLiteral("AideVerifierMisesAJour"))->trigger();
    TransfertHttp::DefinirDelaiTotal(TransfertHttp::kDelaiTotalDefaut);
    EXPECT_EQ(*message,
              QStringLiteral("Unable to check the version (%1)").arg(int(QNetworkReply::TimeoutError)));
    EXPECT_EQ(*raison, QStringLiteral("The transfer took longer than 2 seconds: it was stopped."));
    EXPECT_EQ(serveur_.requetes.size(), 1);
    EXPECT_FALSE(fenetre().VersionAffiche);
}
