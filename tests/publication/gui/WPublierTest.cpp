/*
 * Drives the publishing window end to end against a local test server and a profile held in a test
 * database. The fixture stores the site's settings, gives the server its replies and builds the
 * services that the window receives, with alerts collected in a list instead of shown. Tests open
 * the window, let its run reach the point where Publish is enabled, then act on its buttons and
 * compare its lines, its captions and the requests the server recorded. The wizard and menus are
 * modal, so whatever answers them is queued before the call that opens them.
 */
#include "../../internet/ServeurEssai.h"
#include "db/ProfilFixture.h"
#include "support/AttenteQt.h"
#include "support/QuandModale.h"
#include "support/TextesVisibles.h"

#include "core/TexteCourt.h"
#include "prefs/ReglagesPreferences.h"
#include "publication/ClientPublication.h"
#include "publication/gui/WPublier.h"
#include "publication/gui/mrtLBProcessing.h"

#include <QApplication>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

namespace {

class Publier : public ProfilTest {
protected:
    // Stores the profile before any window exists, because services() reads the connection
    // settings from it. A test that needs another address must therefore change the setting before
    // it calls services().
    void SetUp() override {
        StorageTest::SetUp();
        // A skip or a fatal failure in the base SetUp only leaves that function, so it has to be
        // tested here before the profile is touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        PrefValues profil;
        profil.set(QStringLiteral("publication/url_site_publication"), serveur.Adresse());
        profil.set(QStringLiteral("publication/code_acces"), QStringLiteral("c0de"));
        profil.set(QStringLiteral("publication/repertoire_affiches"), QStringLiteral("affiches"));
        profil.set(QStringLiteral("publication/db_table_films"), QStringLiteral("films"));
        ActiverProfil(QStringLiteral("Site"), profil);
        // The reply depends on the "rquest" item of the address: the settings for get_config, an
        // echo for publish, and a plain OK status for whatever else is asked, check_server
        // included.
        serveur.repondre = [](const RequeteRecue& r) {
            const QString nom =
                QUrlQuery(QUrl(QString::fromUtf8(r.cible))).queryItemValue(QStringLiteral("rquest"));
            if (nom == u"get_config")
                return ReponseEssai{200, "{\"POSTERS_DIRECTORY\":\"affiches\",\"DB_TABLE\":\"mrt_films\","
                                         "\"API_VERSION\":\"2\",\"PHP_VERSION\":\"8.1\"}"};
            if (nom == u"publish") {
                // The publish reply sends back the action, title and ID it received. A film sent
                // as "Un" thus comes back as "Un", which the window's "0 Un -> added" line relies
                // on.
                const QJsonObject o = QJsonDocument::fromJson(r.corps).object();
                return ReponseEssai{200, QJsonDocument(QJsonObject{{"action", o.value("ACTION")},
                                                                   {"TitreVF", o.value("TitreVF")},
                                                                   {"ID", o.value("ID")}})
                                             .toJson(QJsonDocument::Compact)};
            }
            return ReponseEssai{200, "{\"status\":\"OK\"}"};
        };
    }

    // Builds the services afresh at each call, so a setting changed just before is taken into
    // account. The lambdas capture the fixture, which outlives the windows the tests create.
    WPublier::Services services() {
        WPublier::Services s;
        s.reglages = &reglages;
        s.connexion = ParametresConnexion::DuProfil(reglages);
        s.assistant.choisirDossier = [this](QWidget*) { return site.path(); };
        // The wizard's own alerts are dropped, while the window's go to alertes; neither opens a
        // message box that would block the test.
        s.assistant.alerte = [](QWidget*, const QString&) {};
        s.alerte = [this](QWidget*, const QString& m) { alertes << m; };
        return s;
    }

    ServeurEssai serveur;
    ReglagesPreferences reglages;
    QTemporaryDir site;
    QStringList alertes;
};

} // namespace

TEST_P(Publier, LOuvertureLanceUneSeulePublicationQuiVaJusquALaFermeture) {
    AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Un")}});
    WPublier w(services());
    // Server replies are kept in the temporary folder, which is removed with the fixture.
    w.Client().DefinirDossierReponses(site.path());
    w.Event_Open();
    w.show();
    // Event_Open only arms the timer; the run itself starts later, from the event loop that the
    // next wait turns.
    EXPECT_TRUE(w.TimerLancement()->isActive());
    MRT_ATTENDRE_VRAI(w.PBPublier()->isEnabled());
    EXPECT_TRUE(w.CBForcerMAJ()->isEnabled());
    EXPECT_TRUE(w.PBModifierReglages()->isEnabled());
    EXPECT_EQ(w.STPubURLSite()->text(), serveur.Adresse());
    // The profile holds one film and the site has received none, hence one addition and zero for
    // the other three counts.
    EXPECT_TRUE(w.LBProcess()->Lignes().contains(
        QStringLiteral("0 Analyse completed. Add : 1, Update : 0, Remove : 0, Up to date : 0 ")));
    w.PBPublier()->click();
    // The same button publishes and then closes: its caption changing to "Close" is what marks the
    // end of publishing.
    MRT_ATTENDRE_EGAL(w.PBPublier()->text(), QStringLiteral("Close"));
    EXPECT_TRUE(w.PBPublier()->isEnabled());
    EXPECT_EQ(w.LBProcess()->Lignes().last(), QStringLiteral("3 End of publishing!"));
    EXPECT_TRUE(w.LBProcess()->Lignes().contains(QStringLiteral("0 Un -> added")));
    // Each comparison counts as 0 or 1, so the sum is the number of check_server requests. A
    // second run started by mistake would make it 2.
    int verifications = 0;
    for (const RequeteRecue& r : serveur.requetes)
        verifications += r.cible.endsWith("check_server");
    EXPECT_EQ(verifications, 1);

    // The picture is written only when MRT_CAPTURES names a folder; an ordinary run leaves no
    // file.
    if (const QString dossier = qEnvironmentVariable("MRT_CAPTURES"); !dossier.isEmpty())
        w.grab().save(QDir(dossier).filePath(QStringLiteral("publier.png")));
}

TEST_P(Publier, SansAdresseLAssistantSOuvreEtSonAbandonLeDit) {
    // This must come before services(), which takes the connection settings from the profile at
    // that moment. Emptied, the address leaves the window nothing to connect to, and the wizard
    // opens instead.
    Reglage(QStringLiteral("publication/url_site_publication"), QString());
    WPublier w(services());
    // Queued before Event_Open, since that call runs the wizard modally and does not return until
    // the wizard is closed.
    QTimer::singleShot(0, [] {
        std::function<void()> annuler = [&annuler] {
            auto* a = qobject_cast<WAssistantPublication*>(QApplication::activeModalWidget());
            if (!a)
                return QTimer::singleShot(5, annuler);
            a->PBAnnuler()->click();
        };
        annuler();
    });
    w.Event_Open();
    // Giving up the wizard must leave no run pending: the timer stays idle, the server receives
    // nothing, and only "Modify settings" offers a way on.
    EXPECT_FALSE(w.TimerLancement()->isActive());
    EXPECT_EQ(w.LBProcess()->Lignes(), QStringList{QStringLiteral("4 Process canceled. No file generated.")});
    EXPECT_TRUE(w.PBModifierReglages()->isEnabled());
    EXPECT_TRUE(serveur.requetes.isEmpty());
}

TEST_P(Publier, UnAssistantTermineLanceLaPublicationUneFoisSansLeMinuteur) {
    Reglage(QStringLiteral("publication/url_site_publication"), QString());
    WPublier w(services());
    const QString adresse = serveur.Adresse();
    QTimer::singleShot(0, [adresse] {
        std::function<void()> remplir = [&remplir, adresse] {
            auto* a = qobject_cast<WAssistantPublication*>(QApplication::activeModalWidget());
            if (!a)
                return QTimer::singleShot(5, remplir);
            a->EFPubURLSite()->setText(adresse);
            a->EFPubRepertoireAffiches()->setText(QStringLiteral("affiches"));
            a->EFPubDBTableFilm()->setText(QStringLiteral("films"));
            // Five presses on Next go through the wizard's pages and finish it.
            for (int i = 0; i < 5; ++i)
                a->PBSuivant()->click();
        };
        remplir();
    });
    w.Event_Open();
    EXPECT_FALSE(w.TimerLancement()->isActive());
    // "Force update" becoming available shows that the run started by the wizard has got through
    // its checks.
    MRT_ATTENDRE_VRAI(w.CBForcerMAJ()->isEnabled());
    int verifications = 0;
    for (const RequeteRecue& r : serveur.requetes)
        verifications += r.cible.endsWith("check_server");
    // The wizard's end and the opening timer could both start a run. One check_server request,
    // with the timer idle, shows that only the wizard's did.
    EXPECT_EQ(verifications, 1);
    EXPECT_EQ(w.LBProcess()->Lignes().first(), QStringLiteral("3 Generating website files"));
}

// "Modify settings" after a run that was ready starts another, on another site that fails its checks: from
// that run's start Publish, the library and "Force update" are off, and the first run's films go to no site.
TEST_P(Publier, UneNouvellePublicationQuiEchoueNePublieRienDeLaPrecedente) {
    AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Un")}});
    WPublier w(services());
    w.Client().DefinirDossierReponses(site.path());
    w.Event_Open();
    w.show();
    // The first run has to be ready first, so that there is a prepared film which the second run
    // could wrongly publish.
    MRT_ATTENDRE_VRAI(w.PBPublier()->isEnabled());
    ASSERT_TRUE(w.PBModifierReglages()->isEnabled());

    // Its table is another; its first reply waits for the test.
    ServeurEssai autre;
    autre.repondre = [](const RequeteRecue& r) {
        const QString nom =
            QUrlQuery(QUrl(QString::fromUtf8(r.cible))).queryItemValue(QStringLiteral("rquest"));
        ReponseEssai reponse{200, "{\"status\":\"OK\"}"};
        // Only check_server is held back. The second run is thus frozen at its first request,
        // which gives the test time to look at the buttons while it is under way.
        reponse.retenue = nom == u"check_server";
        // The site announces table "mrt_autres" while the profile says "films" and the wizard
        // leaves that field alone, so the run stops at its checks.
        if (nom == u"get_config")
            reponse.corps = "{\"POSTERS_DIRECTORY\":\"affiches\",\"DB_TABLE\":\"mrt_autres\","
                            "\"API_VERSION\":\"2\",\"PHP_VERSION\":\"8.1\"}";
        return reponse;
    };
    testsupport::QuandModale<WAssistantPublication>([adresse = autre.Adresse()](WAssistantPublication* a) {
        a->EFPubURLSite()->setText(adresse);
        for (int i = 0; i < 5; ++i)
            QTest::mouseClick(a->PBSuivant(), Qt::LeftButton);
    });
    QTest::mouseClick(w.PBModifierReglages(), Qt::LeftButton);
    // A request received by the other server proves that the second run has started; looking at
    // the buttons earlier could show the state left by the first.
    MRT_ATTENDRE_VRAI(!autre.requetes.isEmpty());
    EXPECT_FALSE(w.PBPublier()->isEnabled());
    EXPECT_FALSE(w.PBRecherche()->isEnabled());
    EXPECT_FALSE(w.CBForcerMAJ()->isEnabled());
    autre.Liberer();
    // Both conditions are needed: the button is available again and the client has no request left
    // in progress, so the last line read next is final.
    MRT_ATTENDRE_VRAI(w.PBModifierReglages()->isEnabled() && !w.Client().EnCours());
    EXPECT_EQ(w.LBProcess()->Lignes().last(),
              QStringLiteral("2 Change the settings and start publishing again"));
    EXPECT_FALSE(w.PBPublier()->isEnabled());
    EXPECT_FALSE(w.PBRecherche()->isEnabled());
    EXPECT_FALSE(w.CBForcerMAJ()->isEnabled());

    // A click on the disabled button must have no effect, neither a request nor the change of
    // caption to "Close".
    QTest::mouseClick(w.PBPublier(), Qt::LeftButton);
    EXPECT_FALSE(w.Client().EnCours());
    EXPECT_NE(w.PBPublier()->text(), QStringLiteral("Close"));
    // Both servers are searched, since the first run's film could go to either site. The two
    // endings cover the sending of films and the update of the publishing date.
    for (const ServeurEssai* s : {&serveur, &autre})
        for (const RequeteRecue& r : s->requetes)
            EXPECT_FALSE(r.cible.endsWith("=publish") || r.cible.endsWith("update_publishing_date"))
                << r.cible.toStdString();
}

// A login typed in the site's address shows neither on the window's address, after the opening's run or after
// the wizard's, nor in its lines when a request fails.
TEST_P(Publier, LeMotDePasseDeLAdresseNeSAfficheNiSurLaFenetreNiDansSesLignes) {
    AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Un")}});
    const QString avecLogin =
        QString(serveur.Adresse()).replace(QStringLiteral("http://"), QStringLiteral("http://u:pw@"));
    Reglage(QStringLiteral("publication/url_site_publication"), avecLogin);
    WPublier w(services());
    w.Client().DefinirDossierReponses(site.path());
    w.Event_Open();
    w.show();
    MRT_ATTENDRE_VRAI(w.PBPublier()->isEnabled());
    EXPECT_EQ(w.STPubURLSite()->text(), serveur.Adresse());

    // The wizard's run fails at its second request.
    serveur.repondre = [](const RequeteRecue& r) {
        // The replies change only after the first run is ready: check_server still succeeds, and
        // get_config then answers 500.
        return r.cible.endsWith("=get_config") ? ReponseEssai{500, "x"}
                                               : ReponseEssai{200, "{\"status\":\"OK\"}"};
    };
    testsupport::QuandModale<WAssistantPublication>([avecLogin](WAssistantPublication* a) {
        a->EFPubURLSite()->setText(avecLogin);
        for (int i = 0; i < 5; ++i)
            QTest::mouseClick(a->PBSuivant(), Qt::LeftButton);
    });
    QTest::mouseClick(w.PBModifierReglages(), Qt::LeftButton);
    MRT_ATTENDRE_VRAI(w.PBModifierReglages()->isEnabled() && !w.Client().EnCours());
    EXPECT_EQ(w.STPubURLSite()->text(), serveur.Adresse());
    const QStringList lignes = w.LBProcess()->Lignes();
    // The failed request is still named in full, server and path, but with the address that
    // carries no login.
    EXPECT_TRUE(
        lignes.contains(u"2 " + serveur.Adresse() + QStringLiteral("/rest/api.php?rquest=get_config")))
        << lignes.join(u'\n').toStdString();
    EXPECT_FALSE(lignes.join(u'\n').contains(QStringLiteral("pw"))) << lignes.join(u'\n').toStdString();
}

// Cancel and Escape leave the window before a run and after it, as does Close once a run has ended.
TEST_P(Publier, LaFenetreSeQuitteParAnnulerEchapEtFermer) {
    AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Un")}});
    // The first word names the way out, either Escape or a button's object name; "after" asks for
    // a completed publication first.
    for (const char* sortie : {"PBAnnuler", "Escape", "PBAnnuler after", "Escape after", "PBPublier after"}) {
        SCOPED_TRACE(sortie);
        const QString s = QString::fromLatin1(sortie);
        // The window must be on the heap because closing it deletes it. The QPointer turns null at
        // that moment, which is how the test sees that the window was really left.
        QPointer<WPublier> w = new WPublier(services());
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->Client().DefinirDossierReponses(site.path());
        w->Event_Open();
        w->show();
        MRT_ATTENDRE_VRAI(w->PBPublier()->isEnabled());
        if (s.endsWith(u"after")) {
            QTest::mouseClick(w->PBPublier(), Qt::LeftButton);
            MRT_ATTENDRE_EGAL(w->PBPublier()->text(), QStringLiteral("Close"));
        }
        // For a button, the text before the first space is its object name: "PBAnnuler after"
        // gives "PBAnnuler".
        if (s.startsWith(u"Escape"))
            QTest::keyClick(w.data(), Qt::Key_Escape);
        else
            QTest::mouseClick(w->findChild<QPushButton*>(s.section(u' ', 0, 0)), Qt::LeftButton);
        MRT_ATTENDRE_VRAI(w.isNull());
    }
}

// Over the message list the pointer raises the tooltip of the row under it: the text of a row cut short, cut
// to a message's length; nothing over a row shown whole, whatever the last message.
TEST_P(Publier, LaBulleDeLaListeDesMessagesEstCelleDeSaLigne) {
    WPublier w(services());
    w.show();
    // Row positions mean something only once the window is shown and laid out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    mrtLBProcessing* liste = w.LBProcess();
    liste->AddLine(1, QStringLiteral("The server is up and running!"));
    // A million characters cannot fit in the row, so this line is sure to be cut, while the one
    // before it is shown whole.
    liste->AddLine(0, QString(1'000'000, u'x'));
    EXPECT_TRUE(liste->toolTip().isEmpty()) << liste->toolTip().size() << " characters";
    const QString surLaPremiere = testsupport::BulleDe(*liste, liste->model()->index(0, 0));
    EXPECT_TRUE(surLaPremiere.isEmpty()) << surLaPremiere.size() << " characters";
    const QString bulle = testsupport::BulleDe(*liste, liste->model()->index(1, 0));
    // The tooltip is cut as well: the first kMessageCourtCaracteres characters, then an ellipsis.
    EXPECT_EQ(bulle, QString(Commun::kMessageCourtCaracteres, u'x') + u'…');
    const QStringList lignes = liste->Lignes();
    ASSERT_EQ(lignes.size(), 2);
    EXPECT_EQ(lignes.first(), QStringLiteral("1 The server is up and running!"));
    EXPECT_TRUE(lignes.last().startsWith(QStringLiteral("0 xxx")));
}

namespace {

// The main window's source list: heading, four fixed views, "Last search", heading, then the saved searches.
struct Sources : SourceListe {
    // Seven fixed rows, 0 to 6, so a saved search appended by a test starts at row 7. The two
    // index methods below must follow this order: "Last search" is row 5 and "SEARCHES" row 6.
    QStringList lignes{"LIBRARY",          "All my movies", "Movies not seen", "Lent",
                       "Latest additions", "Last search",   "SEARCHES"};
    QString TexteLigne(int ligne) const override { return lignes.value(ligne); }
    int NombreLignes() const override { return int(lignes.size()); }
    int LigneSelectionnee() const override { return 1; }
    int IndiceDerniereRecherche() const override { return 5; }
    int IndiceRecherche() const override { return 6; }
};

} // namespace

// The profile's default list is the row the preferences offer under that name, whatever its case: a fixed
// view, or a saved search even when it has a heading's or "Last search"'s name, never the heading or the
// "Last search" row; a name that no such row has gives "All my movies".
TEST_P(Publier, LaListeParDefautEstLaLigneQueLesPreferencesProposent) {
    // With searches "Thrillers" and "LIBRARY", the rows 7 and 8 are added and the name "LIBRARY"
    // gives 8, passing over the heading at row 0. "LENT" matches row 3 and shows that row's own
    // caption, "Lent". "Gone" matches nothing and falls back to row 1.
    const struct {
        const char* stockee;
        QStringList recherches; // the saved searches, rows 7 on
        int ligne;
        const char* legende;
    } cas[] = {
        {"Last search", {"Last search"}, 7, "Last search"},
        {"LIBRARY", {"Thrillers", "LIBRARY"}, 8, "LIBRARY"},
        {"SEARCHES", {"SEARCHES"}, 7, "SEARCHES"},
        {"thrillers", {"Thrillers"}, 7, "Thrillers"},
        {"LENT", {"Thrillers"}, 3, "Lent"},
        {"Last search", {}, 1, "All my movies"},
        {"SEARCHES", {"Thrillers"}, 1, "All my movies"},
        {"LIBRARY", {}, 1, "All my movies"},
        {"Gone", {"Thrillers"}, 1, "All my movies"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.stockee) + " / " + c.recherches.join(u',').toStdString());
        Reglage(QStringLiteral("publication/liste_defaut"), QString::fromUtf8(c.stockee));
        Sources sources;
        sources.lignes << c.recherches;
        QList<int> demandees;
        WPublier::Services s = services();
        s.sources = &sources;
        // Records the row asked for and returns no search: the test needs only the choice of the
        // row. The list is declared before the window, so it outlives the lambda that the window
        // holds.
        s.rechercheLigne = [&demandees](int ligne) -> std::shared_ptr<mrtDBSearch> {
            demandees << ligne;
            return nullptr;
        };
        WPublier w(std::move(s));
        w.Event_Open();
        EXPECT_EQ(w.PBRecherche()->text(), QString::fromUtf8(c.legende));
        // The run compares the films of that row's search.
        EXPECT_EQ(demandees, QList<int>{c.ligne});
    }
}

// One engine is enough here, so the suite runs on SQLite only.
INSTANTIATE_TEST_SUITE_P(Engines, Publier, ::testing::Values(Engine::SQLite),
                         [](const auto& info) { return EngineName(info).toStdString(); });
