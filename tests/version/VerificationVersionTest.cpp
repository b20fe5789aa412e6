/*
 * Tests the version check without its windows, from the plain text functions up to whole requests
 * over TLS. The first tests hand versions, header lines and XML straight to the functions. The
 * others use a fixture with a local server and a temporary folder: a test scripts the server,
 * takes a configuration that points at it, and lets verifier() send one request and wait for its
 * outcome. The total time limit is shared by all transfers, so a test that lowers it restores it
 * on leaving.
 */
#include "support/AttenteQt.h"
#include "version/ServeurVersionEssai.h"

#include "core/lsPrincipal.h"
#include "reseau/TransfertHttp.h"
#include "reseau/lsReseau.h"
#include "version/ClientVersion.h"
#include "version/VerificationVersion.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

using namespace VerificationVersion;

TEST(VerificationVersion, ComparaisonDesTroisPremiersChamps) {
    struct Cas {
        const char* offerte;
        bool plusRecente;
    };
    const Cas cas[] = {
        {"3.12", true},    {"4", true},         {"3.11.1", false},  {"3.10.9", false},
        {"3.11.0", false}, {"3.11.1.9", false}, {"3.11.2b", true},  {"v3.12.0", false},
        {"", false},       {"3.11.10", true},   {"2.99.99", false}, {"3.11.2.0", true},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(EstPlusRecente(QString::fromLatin1(c.offerte), QStringLiteral("3.11.1")), c.plusRecente)
            << c.offerte;
    EXPECT_EQ(NombreChamp(QStringLiteral("2b")), 2);
    EXPECT_EQ(NombreChamp(QStringLiteral("v3")), 0);
    // A number too large for an int counts as 0, as a field without leading digits does.
    EXPECT_EQ(NombreChamp(QStringLiteral("99999999999999999999")), 0);
}

TEST(VerificationVersion, LigneDeVersionEtEntetesDeLaRequete) {
    EXPECT_EQ(TexteVersion(QStringLiteral("3.12.0")), QStringLiteral("v3.12.0"));
    // With only two fields the second dot stays and nothing follows it, hence the final dot; a
    // fourth field is dropped.
    EXPECT_EQ(TexteVersion(QStringLiteral("4.0")), QStringLiteral("v4.0."));
    EXPECT_EQ(TexteVersion(QStringLiteral("3.12.0.7")), QStringLiteral("v3.12.0"));

    const VersionProgramme publiee{QStringLiteral("3.11.1"), false, 4};
    EXPECT_EQ(Referer(publiee), QStringLiteral("Marovinta_MAC_3_11_1"));
    EXPECT_EQ(UserAgent(publiee), QStringLiteral("Macintosh; MAROVINTA; 3.11.1"));
    EXPECT_EQ(Chemin(publiee), QStringLiteral("/mrt_version.xml"));
    // Only the flag differs from the case above: the last number, 4, now joins both headers and
    // another file is asked for.
    const VersionProgramme dev{QStringLiteral("3.11.1"), true, 4};
    EXPECT_EQ(Referer(dev), QStringLiteral("Marovinta_MAC_3_11_1_4"));
    EXPECT_EQ(UserAgent(dev), QStringLiteral("Macintosh; MAROVINTA; 3.11.1.4"));
    EXPECT_EQ(Chemin(dev), QStringLiteral("/mrt_version_DEVELOPPEMENT.xml"));
}

TEST(VerificationVersion, LectureDuFichier) {
    const std::optional<InfoVersion> en = Lire(FichierVersion("3.12.0"), true);
    ASSERT_TRUE(en);
    EXPECT_EQ(en->version, QStringLiteral("3.12.0"));
    EXPECT_EQ(en->infoHTML, QStringLiteral("<html><body><p>News</p></body></html>"));
    EXPECT_EQ(Lire(FichierVersion("3.12.0"), false)->infoHTML,
              QStringLiteral("<html><body><p>Nouveautés</p></body></html>"));
    // The root element never counts; an element at any depth below it does.
    const auto profond = Lire("<version2>9</version2>", true);
    ASSERT_TRUE(profond);
    // The file is well-formed, so a result comes back, but with an empty version.
    EXPECT_EQ(profond->version, QString());
    // The first element in document order wins, even when a later one is nearer the root.
    EXPECT_EQ(Lire("<a><b><version2>4.1</version2></b><version2>5</version2></a>", true)->version,
              QStringLiteral("4.1"));
    // An empty version is not a reading error here; ClientVersion turns it into a failure, as the
    // table of refused answers below shows.
    EXPECT_EQ(Lire("<a><version2/></a>", true)->version, QString());
    EXPECT_FALSE(Lire("<html><body>Not found", true));
    EXPECT_FALSE(Lire("", true));
}

namespace {
// A version file with `niveaux` elements nested inside it: 140,000 of them stay under the 1 MB cap.
QByteArray FichierImbrique(int niveaux) {
    // Each level costs seven bytes, so 140,000 levels make 980,000 bytes plus a short wrapper. The
    // offered version comes before the nesting, so a reader that stopped at it would miss the
    // depth.
    return "<?xml version=\"1.0\"?><version><version2>9.9.9</version2>" +
           QByteArray("<a>").repeated(niveaux) + QByteArray("</a>").repeated(niveaux) + "</version>";
}
} // namespace

TEST(VerificationVersion, UnFichierTropProfondEstRefuseParSaProfondeur) {
    // Proves that the size cap cannot be what refuses the deepest file.
    ASSERT_LT(FichierImbrique(140000).size(), ClientVersion::kTailleMax);
    ASSERT_TRUE(Lire(FichierImbrique(60), true));
    EXPECT_EQ(Lire(FichierImbrique(60), true)->version, QStringLiteral("9.9.9"));
    // The root adds one level: 61 open elements are accepted above, 65 are refused here.
    EXPECT_FALSE(Lire(FichierImbrique(64), true));
    EXPECT_FALSE(Lire(FichierImbrique(140000), true));
}

namespace {
// Outcome of one check: `recu` or `echec` is set by the signal that came, and both stay empty if
// none came in time.
struct Issue {
    std::optional<InfoVersion> recu;
    std::optional<int> echec;
    QString raison;
};

// One check, through `reseau` when given.
Issue verifier(ConfigurationVersion configuration, QNetworkAccessManager* reseau = nullptr) {
    // Declared before the client so that it is destroyed after it.
    QNetworkAccessManager propre;
    ClientVersion client(reseau ? reseau : &propre, std::move(configuration));
    Issue issue;
    QObject::connect(&client, &ClientVersion::Recu, [&](const InfoVersion& i) { issue.recu = i; });
    QObject::connect(&client, &ClientVersion::Echec, [&](int n, const QString& raison) {
        issue.echec = n;
        issue.raison = raison;
    });
    // Sent only once both signals are connected, so that even a failure reported at once is
    // caught.
    client.Envoyer();
    // A wait that runs out marks the test as failed but still returns, so callers test `recu`
    // before reading it and give `echec` a default.
    EXPECT_TRUE(QTest::qWaitFor([&] { return issue.recu || issue.echec; }, 20000));
    return issue;
}
} // namespace

class ClientVersionEssai : public ::testing::Test {
protected:
    // Built anew at each call, so a test can alter its copy without touching the next check. The
    // server's port is chosen at run time, hence the address read from it.
    ConfigurationVersion configuration() const {
        ConfigurationVersion c;
        c.site = serveur.Adresse();
        c.version = {QStringLiteral("3.11.1"), false, 1};
        c.fichierCible = dossier.filePath(QStringLiteral("marovinta_version.xml"));
        c.autoritesSupplementaires = ServeurVersionEssai::Autorite();
        return c;
    }
    QTemporaryDir dossier;
    ServeurVersionEssai serveur;
};

TEST_F(ClientVersionEssai, DemandeLeFichierAvecLesDeuxEntetesEtLeGarde) {
    serveur.corps = FichierVersion("3.12.0");
    const Issue issue = verifier(configuration());
    ASSERT_TRUE(issue.recu);
    EXPECT_EQ(issue.recu->version, QStringLiteral("3.12.0"));
    ASSERT_EQ(serveur.requetes.size(), 1);
    const EnteteHttpEssai& r = serveur.requetes.first();
    EXPECT_EQ(r.methode, "GET");
    EXPECT_EQ(r.cible, "/mrt_version.xml");
    EXPECT_EQ(r.entetes.value("referer"), "Marovinta_MAC_3_11_1");
    EXPECT_EQ(r.entetes.value("user-agent"), "Macintosh; MAROVINTA; 3.11.1");
    QFile garde(dossier.filePath(QStringLiteral("marovinta_version.xml")));
    ASSERT_TRUE(garde.open(QIODevice::ReadOnly));
    // The received file is kept byte for byte, not rewritten from what was parsed.
    EXPECT_EQ(garde.readAll(), serveur.corps);
}

TEST_F(ClientVersionEssai, UneReponseQuiNEstPasUnFichierDeVersionEstUnEchec) {
    struct Cas {
        int statut;
        QByteArray corps;
        int attendu;
    };
    // An HTTP error is reported by its own status, even when the body is a valid version file, as
    // in the 500 case. A 200 whose body offers no usable version is reported as -1.
    const Cas cas[] = {
        {404, "<html><body>Not found</body></html>", 404},
        {500, FichierVersion("9.0.0"), 500},
        {200, "Not XML at all", -1},
        {200, "", -1},
        // Refused at once on the thread of the network access, not read for minutes.
        {200, FichierImbrique(140000), -1},
        // Well-formed, but no version offered: not "up to date".
        {200, "<html><body><p>Welcome</p></body></html>", -1},
        {200, "<version><version2/><informations_html_en>News</informations_html_en></version>", -1},
        {200, "<version><version2>  </version2></version>", -1},
        {200, "<version><version2>v3.12.0</version2></version>", -1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.corps.left(80).toStdString());
        serveur.statut = c.statut;
        serveur.corps = c.corps;
        const Issue issue = verifier(configuration());
        EXPECT_FALSE(issue.recu) << c.statut;
        // No case expects 0, so a check that ended without a failure cannot pass here.
        EXPECT_EQ(issue.echec.value_or(0), c.attendu) << c.statut;
        if (c.attendu == -1) {
            EXPECT_EQ(issue.raison, lsPrincipal::kFichierDeVerificationDeVersionIncorrect());
        }
        // The folder serves all the cases, so a file left by any of them would show in the later
        // ones too.
        EXPECT_FALSE(QFile::exists(dossier.filePath(QStringLiteral("marovinta_version.xml"))));
    }
}

TEST_F(ClientVersionEssai, UnCertificatInconnuOuUnServeurMortEstUnEchec) {
    // Without the tests' authority the server's certificate is refused: nothing is read.
    ConfigurationVersion sansAutorite = configuration();
    sansAutorite.autoritesSupplementaires.clear();
    serveur.corps = FichierVersion("3.12.0");
    const Issue refuse = verifier(sansAutorite);
    EXPECT_FALSE(refuse.recu);
    EXPECT_EQ(refuse.echec.value_or(0), int(QNetworkReply::SslHandshakeFailedError));
    // The handshake fails before any request head is sent, so the server has nothing to record.
    EXPECT_TRUE(serveur.requetes.isEmpty());

    ConfigurationVersion mort = configuration();
    mort.site = QStringLiteral("https://127.0.0.1:1");
    EXPECT_EQ(verifier(mort).echec.value_or(0), int(QNetworkReply::ConnectionRefusedError));

    // Only the maker's HTTPS address is asked.
    ConfigurationVersion clair = configuration();
    // The same dead port as above, yet another error: the scheme is refused before any connection
    // is tried.
    clair.site = QStringLiteral("http://127.0.0.1:1");
    EXPECT_EQ(verifier(clair).echec.value_or(0), int(QNetworkReply::ProtocolUnknownError));
}

// A server that sends its head and then a byte now and then never lets Qt's idle time-out fire: the
// total limit, counted from the sending, stops the request and says why.
TEST_F(ClientVersionEssai, UnServeurQuiDistilleSaReponseEchoueASonDelaiTotal) {
    TransfertHttp::DefinirDelaiTotal(2000);
    // Restores the limit on every way out of the test, including the early return of a failed
    // ASSERT.
    struct Remettre {
        ~Remettre() { TransfertHttp::DefinirDelaiTotal(TransfertHttp::kDelaiTotalDefaut); }
    } remettre;
    // At one byte every 200 ms the announced million bytes would take more than two days, while
    // the limit of 2000 ms stops it after about ten.
    serveur.goutte = 200;
    const Issue issue = verifier(configuration());
    EXPECT_FALSE(issue.recu);
    EXPECT_EQ(issue.echec.value_or(0), int(QNetworkReply::TimeoutError));
    // The limit is set in milliseconds and told in seconds: 2000 gives 2.
    EXPECT_EQ(issue.raison, lsReseau::kDelaiDepasse().arg(2));
    EXPECT_EQ(serveur.requetes.size(), 1);
}

// A request that a silent server held until its time limit leaves nothing that holds back the next one,
// which asks again and gets its answer.
TEST_F(ClientVersionEssai, UneDemandeResteeSansReponseNeRetientPasLaSuivante) {
    TransfertHttp::DefinirDelaiTotal(2000);
    struct Remettre {
        ~Remettre() { TransfertHttp::DefinirDelaiTotal(TransfertHttp::kDelaiTotalDefaut); }
    } remettre;
    serveur.muettes = 1;
    serveur.corps = FichierVersion("3.12.0");
    // Shared by both checks, since a connection or a queue left over from the first could only
    // hold back the second within the same manager.
    QNetworkAccessManager reseau;
    const Issue retenue = verifier(configuration(), &reseau);
    EXPECT_EQ(retenue.echec.value_or(0), int(QNetworkReply::TimeoutError));
    const Issue suivante = verifier(configuration(), &reseau);
    ASSERT_TRUE(suivante.recu) << suivante.raison.toStdString();
    EXPECT_EQ(suivante.recu->version, QStringLiteral("3.12.0"));
    // Only the second check counts: the silent connection never got as far as a request.
    EXPECT_EQ(serveur.requetes.size(), 1);
}

// Each check asks on a connection of its own: one left waiting on a silent server, then abandoned (its
// window closed), holds back neither a check sent meanwhile nor the next one.
TEST_F(ClientVersionEssai, UneDemandeAbandonneeNeRetientNiUneAutreNiLaSuivante) {
    serveur.muettes = 1;
    serveur.corps = FichierVersion("3.12.0");
    QNetworkAccessManager reseau;
    auto abandonnee = std::make_unique<ClientVersion>(&reseau, configuration());
    bool finie = false;
    QObject::connect(abandonnee.get(), &ClientVersion::Recu, [&] { finie = true; });
    QObject::connect(abandonnee.get(), &ClientVersion::Echec, [&] { finie = true; });
    abandonnee->Envoyer();
    // The silent place must be taken by this request before the next check starts, or that check
    // could fall into it instead.
    MRT_ATTENDRE_EGAL(serveur.prises, 1);
    const Issue pendant = verifier(configuration(), &reseau);
    EXPECT_TRUE(pendant.recu) << pendant.raison.toStdString();
    // Still waiting, so the check above was answered beside it and not after it.
    EXPECT_FALSE(finie);
    // Destroys the client while its request is pending, with the manager still alive for the next
    // check.
    abandonnee.reset();
    const Issue apres = verifier(configuration(), &reseau);
    EXPECT_TRUE(apres.recu) << apres.raison.toStdString();
    // The check sent meanwhile and the one after; the abandoned request never reached the server's
    // list.
    EXPECT_EQ(serveur.requetes.size(), 2);
}

TEST_F(ClientVersionEssai, UnEchecDitPourquoi) {
    serveur.statut = 404;
    serveur.corps = "<html>Not found</html>";
    // The server's status line only says "Statut", so the words after the number are not taken
    // from it.
    EXPECT_EQ(verifier(configuration()).raison, QStringLiteral("HTTP 404 Not Found"));
    // A redirect that is not followed, or one that never ends, says so rather than give its status.
    const QString soiMeme = serveur.Adresse() + QStringLiteral("/mrt_version.xml");
    const struct {
        int statut;
        QString lieu;
        QString raison;
    } redirections[] = {
        {301, QStringLiteral("http://127.0.0.1:1/mrt_version.xml"),
         lsReseau::kRedirectionRefusee().arg(u"http://127.0.0.1:1/mrt_version.xml")},
        {302, soiMeme, lsReseau::kTropDeRedirections()},
        {302, QStringLiteral("ftp://127.0.0.1:1/mrt_version.xml"),
         lsReseau::kRedirectionRefusee().arg(u"ftp://127.0.0.1:1/mrt_version.xml")},
        {307, QStringLiteral("file:///etc/passwd"),
         lsReseau::kRedirectionRefusee().arg(u"file:///etc/passwd")},
    };
    for (const auto& r : redirections) {
        serveur.statut = r.statut;
        // The server gives this same answer to every request, so a redirect to its own address
        // goes round until the limit on redirects ends it.
        serveur.entetes = "Location: " + r.lieu.toUtf8() + "\r\n";
        const Issue redirigee = verifier(configuration());
        EXPECT_FALSE(redirigee.recu) << r.lieu.toStdString();
        EXPECT_EQ(redirigee.raison.toStdString(), r.raison.toStdString());
    }
    // A refused place of any length is named by its start and end.
    serveur.statut = 302;
    serveur.entetes = "Location: javascript:" + QByteArray(90000, 'A') + "\r\n";
    const Issue longue = verifier(configuration());
    EXPECT_FALSE(longue.recu);
    // The place alone is 90,000 letters long, so staying under 300 shows that it was shortened.
    EXPECT_LT(longue.raison.size(), 300) << longue.raison.left(300).toStdString();
    EXPECT_TRUE(longue.raison.contains(QStringLiteral("javascript:"))) << longue.raison.toStdString();
    // A redirect that names no place is told by its status.
    serveur.statut = 302;
    serveur.entetes.clear();
    EXPECT_EQ(verifier(configuration()).raison, QStringLiteral("HTTP 302 Moved Temporarily"));
    serveur.statut = 200;
    serveur.corps = "garbage";
    EXPECT_EQ(verifier(configuration()).raison, QStringLiteral("Version file is incorrect"));
    // One byte above the cap, the smallest body that must be refused for its size.
    serveur.corps = QByteArray(ClientVersion::kTailleMax + 1, ' ');
    const Issue grand = verifier(configuration());
    EXPECT_EQ(grand.echec.value_or(0), -1);
    EXPECT_EQ(grand.raison, lsReseau::kReponseTropGrande().arg(1));
    // Compressed, whatever the request asked: its bytes count as they come, never inflated past the cap.
    serveur.corps = qCompress(QByteArray(64 * 1024 * 1024, ' '), 9).mid(4);
    serveur.entetes = "Content-Encoding: deflate\r\n";
    const Issue gonfle = verifier(configuration());
    EXPECT_FALSE(gonfle.recu);
    EXPECT_EQ(gonfle.raison, lsReseau::kReponseTropGrande().arg(1));
    // The header still announces deflate, so this plain text fails at decompression and never
    // reaches the XML reader.
    serveur.corps = "not deflated";
    EXPECT_EQ(verifier(configuration()).raison, lsReseau::kReponseNonDecompressee().arg("deflate"));
    serveur.entetes.clear();
    ConfigurationVersion clair = configuration();
    clair.site = QStringLiteral("http://127.0.0.1:1");
    EXPECT_EQ(verifier(clair).raison,
              QStringLiteral(
                  "The version is only asked for over https, not at http://127.0.0.1:1/mrt_version.xml."));
}
