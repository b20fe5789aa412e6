#include "support/AttenteQt.h"

#include "mobile/CheminsServis.h"
#include "mobile/HTTPServer.h"
#include "mobile/MMobile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

void ecrire(const QString& chemin, const QByteArray& contenu) {
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(contenu), contenu.size());
}

// A file of `taille` zero bytes that takes no room on disk: the big transfers read it, its content
// doesn't matter.
void ecrireCreux(const QString& chemin, qint64 taille) {
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_TRUE(f.resize(taille));
}

class ServeurMobile : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(racine.isValid());
        ASSERT_TRUE(QDir(racine.path()).mkpath(QStringLiteral("mobile/sous")));
        dossier = racine.filePath(QStringLiteral("mobile"));
        ecrire(dossier + QStringLiteral("/index.html"), "<html>index</html>");
        ecrire(dossier + QStringLiteral("/logo.png"), "PNG");
        ecrire(dossier + QStringLiteral("/a b"), "blank");
        ecrire(dossier + QStringLiteral("/sous/index.html"), "sub");
        ecrire(racine.filePath(QStringLiteral("x")), "SECRET");
        QByteArray base(1234567, 'd');
        for (int i = 0; i < base.size(); i += 997)
            base[i] = char(i % 251);
        donnees = base;
        ecrire(dossier + QStringLiteral("/marovinta_mobile.data"), donnees);
        serveur.rootDir = dossier;
        ASSERT_TRUE(serveur.Listen(0));
    }

    // What the server on `port` (0: the fixture's) sends back for the raw `requete`, until it closes (or
    // `delai` passes).
    QByteArray echange(const QByteArray& requete, bool* ferme = nullptr, int delai = 5000, int port = 0) {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, quint16(port != 0 ? port : serveur.Port()));
        EXPECT_TRUE(QTest::qWaitFor([&] { return s.state() == QAbstractSocket::ConnectedState; },
                                    attente::Delai(5000)));
        s.write(requete);
        QByteArray recu;
        const bool fini = QTest::qWaitFor(
            [&] {
                recu += s.readAll();
                return s.state() == QAbstractSocket::UnconnectedState;
            },
            delai);
        recu += s.readAll();
        if (ferme)
            *ferme = fini;
        return recu;
    }

    QTemporaryDir racine;
    QString dossier;
    QByteArray donnees;
    HTTPServer serveur;
};

} // namespace

TEST(CheminsServis, SeulsLesTroisFichiersDuDossier) {
    QTemporaryDir racine;
    QDir(racine.path()).mkpath(QStringLiteral("m/sous"));
    const QString m = racine.filePath(QStringLiteral("m"));
    for (const char* nom :
         {"index.html", "logo.png", "marovinta_mobile.data", "autre.txt", "sous/index.html"})
        ecrire(m + u'/' + QLatin1String(nom), "x");
    ecrire(racine.filePath(QStringLiteral("x")), "dehors");
    QFile::link(racine.filePath(QStringLiteral("x")), m + QStringLiteral("/lien"));
    struct Cas {
        const char* chemin;
        const char* fichier; // nullptr: nothing served
    };
    const Cas cas[] = {
        {"/", "index.html"},         {"/marovinta_mobile.data", "marovinta_mobile.data"},
        {"/logo.png", "logo.png"},   {"x/logo.png", "logo.png"},
        {"/%6Cogo.png", "logo.png"}, {"/autre.txt", nullptr},
        {"/sous/", nullptr},         {"/sous/index.html", nullptr},
        {"/logo.png/", nullptr},     {"/../x", nullptr},
        {"/%2E%2E/x", nullptr},      {"/%2e%2e/%2E%2E/x", nullptr},
        {"/%2E%2E%2Fx", nullptr},    {"/..%2Fx", nullptr},
        {"/lien", nullptr},          {"/logo.png%00", nullptr},
        {"/x?y=1", nullptr},         {"", nullptr},
        {"logo.png", nullptr},
    };
    for (const Cas& c : cas) {
        const QString trouve = CheminsServis::GetHTTPFileFromPath(m, QString::fromLatin1(c.chemin));
        if (c.fichier)
            EXPECT_EQ(trouve, QDir(m).canonicalPath() + u'/' + QLatin1String(c.fichier)) << c.chemin;
        else
            EXPECT_EQ(trouve, QString()) << c.chemin;
    }
    // A link named as a served file that leads out of the folder is not served either.
    QFile::remove(m + QStringLiteral("/logo.png"));
    QFile::link(racine.filePath(QStringLiteral("x")), m + QStringLiteral("/logo.png"));
    EXPECT_EQ(CheminsServis::GetHTTPFileFromPath(m, QStringLiteral("/logo.png")), QString());
}

TEST(CheminsServis, DecodageDesEchappements) {
    using CheminsServis::ConvertURLString;
    EXPECT_EQ(ConvertURLString(QStringLiteral("a%20b")), QStringLiteral("a b"));
    EXPECT_EQ(ConvertURLString(QStringLiteral("%2541")), QStringLiteral("%41"));
    EXPECT_EQ(ConvertURLString(QStringLiteral("a+b")), QStringLiteral("a+b"));
    EXPECT_EQ(ConvertURLString(QStringLiteral("%zz")), QString(QChar(0)));
    EXPECT_EQ(ConvertURLString(QStringLiteral("%e9")), QStringLiteral("é"));
    EXPECT_EQ(ConvertURLString(QStringLiteral("%4")), QStringLiteral("\x04"));
    EXPECT_EQ(ConvertURLString(QStringLiteral("%4g")), QStringLiteral("\x04"));
}

TEST_F(ServeurMobile, CurlRecoitLeFichierEntier) {
    QProcess curl;
    const QString sortie = racine.filePath(QStringLiteral("recu"));
    const QString entetes = racine.filePath(QStringLiteral("entetes"));
    curl.start(QStringLiteral("curl"),
               {QStringLiteral("-s"), QStringLiteral("-D"), entetes, QStringLiteral("-o"), sortie,
                QStringLiteral("http://127.0.0.1:%1/marovinta_mobile.data").arg(serveur.Port())});
    MRT_ATTENDRE_VRAI_DELAI(curl.state() == QProcess::NotRunning, 20000);
    EXPECT_EQ(curl.exitCode(), 0) << curl.readAllStandardError().constData();
    QFile h(entetes);
    ASSERT_TRUE(h.open(QIODevice::ReadOnly));
    EXPECT_EQ(h.readAll(), "HTTP/1.1 200 OK\r\nContent-Length: 1234567\r\n\r\n");
    QFile f(sortie);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), donnees);
    EXPECT_EQ(MMobile::mobileTotalBytes, 1234);
    // Full once the server sees the client has taken the whole reply.
    MRT_ATTENDRE_VRAI(!MMobile::mobileIsLoading);
    EXPECT_EQ(MMobile::mobileTransferedBytes, (1234567 + 44) / 1000);
}

TEST_F(ServeurMobile, ReponsesBrutes) {
    struct Cas {
        const char* requete;
        QByteArray reponse;
    };
    const Cas cas[] = {
        {"GET / HTTP/1.1\r\nHost: x\r\n\r\n",
         "HTTP/1.1 200 OK\r\nContent-Length: 18\r\n\r\n<html>index</html>"},
        {"GET /logo.png HTTP/1.1\n\n", "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nPNG"},
        {"GET /nothing HTTP/1.1\r\n\r\n", "Error 404."},
        {"GET /../x HTTP/1.1\r\n\r\n", "Error 404."},
        {"GET /%2E%2E/x HTTP/1.1\r\n\r\n", "Error 404."},
        {"GET /a%20b HTTP/1.1\r\n\r\n", "Error 404."},
        {"GET /sous/ HTTP/1.1\r\n\r\n", "Error 404."},
        {"HEAD /logo.png HTTP/1.1\r\n\r\n", "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\n"},
        {"HEAD /nothing HTTP/1.1\r\n\r\n", ""},
        {"POST / HTTP/1.1\r\nContent-Length: 3\r\n\r\nabc", ""},
        {"get / HTTP/1.1\r\n\r\n", ""},
        {"\r\n", ""},
    };
    for (const Cas& c : cas) {
        bool ferme = false;
        EXPECT_EQ(echange(c.requete, &ferme), c.reponse) << c.requete;
        EXPECT_TRUE(ferme) << c.requete;
    }
}

TEST_F(ServeurMobile, LesConnexionsMuettesSontFermees) {
    // A request line that never ends, and a client that never speaks, are closed after a few seconds.
    bool ferme = false;
    EXPECT_EQ(echange("GET /logo.png", &ferme, HTTPConnection::kDelaiInactif + 3000), QByteArray());
    EXPECT_TRUE(ferme);
    EXPECT_EQ(echange(QByteArray(HTTPConnection::kLigneMax + 10, 'a'), &ferme), QByteArray());
    EXPECT_TRUE(ferme);
}

TEST_F(ServeurMobile, UnGrosFichierPartParMorceaux) {
    // The client reads nothing: the server queues a bounded part of the file, not all of it.
    const qint64 gros = 50 * 1024 * 1024;
    ecrireCreux(dossier + QStringLiteral("/marovinta_mobile.data"), gros);
    QTcpSocket s;
    s.setReadBufferSize(1024);
    s.connectToHost(QHostAddress::LocalHost, quint16(serveur.Port()));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return s.state() == QAbstractSocket::ConnectedState; }, attente::Delai(5000)));
    s.write("GET /marovinta_mobile.data HTTP/1.1\r\n\r\n");
    MRT_ATTENDRE_VRAI(MMobile::mobileIsLoading);
    QTest::qWait(300);
    ASSERT_EQ(serveur.Connexions().size(), 1);
    EXPECT_TRUE(MMobile::mobileIsLoading);
    EXPECT_LT(MMobile::mobileTransferedBytes * 1000, gros / 2);
    // Stopping the server ends the transfer.
    serveur.StopListening();
    MRT_ATTENDRE_VRAI(serveur.Connexions().isEmpty());
    EXPECT_FALSE(serveur.IsListening());
    EXPECT_FALSE(MMobile::mobileIsLoading);
}

namespace {

// A client that sends its request one byte at a time, a byte each `intervalle` ms, for as long as its
// connection stays open.
class Goutte : public QObject {
public:
    Goutte(quint16 port, int intervalle) {
        socket.connectToHost(QHostAddress::LocalHost, port);
        connect(&minuterie, &QTimer::timeout, this, [this] {
            if (socket.state() == QAbstractSocket::ConnectedState)
                socket.write(QByteArray(1, "GET /marovinta_mobile.data HTTP/1.1"[envoyes++ % 35]));
        });
        connect(&socket, &QTcpSocket::readyRead, this, [this] { recu += socket.readAll(); });
        connect(&socket, &QTcpSocket::disconnected, this, [this] { ferme = true; });
        connect(&socket, &QTcpSocket::errorOccurred, this, [this] { ferme = true; });
        minuterie.start(intervalle);
    }
    bool Connecte() const { return socket.state() == QAbstractSocket::ConnectedState; }

    QTcpSocket socket;
    QTimer minuterie;
    int envoyes = 0;
    QByteArray recu;
    bool ferme = false;
};

} // namespace

// A request line that comes a byte at a time is cut at its deadline, however often its bytes come.
TEST_F(ServeurMobile, UneRequeteGoutteAGoutteEstCoupeeASonEcheance) {
    HTTPServer lent(nullptr, DelaisServeur{60000, 300});
    lent.rootDir = dossier;
    ASSERT_TRUE(lent.Listen(0));
    Goutte goutte(quint16(lent.Port()), 20);
    MRT_ATTENDRE_VRAI_DELAI(goutte.ferme, 30000);
    EXPECT_GT(goutte.envoyes, 0);
    EXPECT_EQ(goutte.recu, QByteArray());
}

// While 40 clients send their requests a byte at a time, and would hold every place for ever, the
// companion is served: it takes the place of the one that has waited longest.
TEST_F(ServeurMobile, LeCompagnonEstServiPendantQueQuaranteClientsGouttent) {
    HTTPServer lent(nullptr, DelaisServeur{600000, 600000});
    lent.rootDir = dossier;
    ASSERT_TRUE(lent.Listen(0));
    std::vector<std::unique_ptr<Goutte>> gouttes;
    for (int i = 0; i < 40; ++i)
        gouttes.push_back(std::make_unique<Goutte>(quint16(lent.Port()), 50));
    const auto fermes = [&] {
        return std::count_if(gouttes.begin(), gouttes.end(), [](const auto& g) { return g->ferme; });
    };
    // Every one of the 40 was taken in: the last 16 hold the places, the others gave theirs up.
    MRT_ATTENDRE_VRAI_DELAI(fermes() == 40 - HTTPServer::kConnexionsMax &&
                                lent.Connexions().size() == HTTPServer::kConnexionsMax,
                            30000);

    bool ferme = false;
    EXPECT_EQ(echange("GET /marovinta_mobile.data HTTP/1.1\r\n\r\n", &ferme, 60000, lent.Port()),
              "HTTP/1.1 200 OK\r\nContent-Length: 1234567\r\n\r\n" + donnees);
    EXPECT_TRUE(ferme);
    // The others still drip, one place fewer.
    MRT_ATTENDRE_EGAL(fermes(), 40 - HTTPServer::kConnexionsMax + 1);
    MRT_ATTENDRE_EGAL(lent.Connexions().size(), HTTPServer::kConnexionsMax - 1);
    for (const auto& g : gouttes)
        EXPECT_TRUE(g->recu.isEmpty());
}

TEST_F(ServeurMobile, UnPortOccupeEstUneErreur) {
    HTTPServer second;
    second.rootDir = dossier;
    EXPECT_FALSE(second.Listen(serveur.Port()));
    EXPECT_EQ(second.ErrorCode(), int(QAbstractSocket::AddressInUseError));
    EXPECT_FALSE(second.IsListening());
}

namespace {

// A client that asks for the database and never reads its reply, on a socket with a small receiving
// buffer: the server's sending stalls at once. Whether it was answered and whether the server ended
// the connection are read from the socket's state, not by reading.
class LecteurLent {
public:
    // `tampon`: its receiving buffer's size, 0 for the system's.
    explicit LecteurLent(quint16 port, int tampon = 4096) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (tampon > 0)
            ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &tampon, sizeof tampon);
        sockaddr_in adresse{};
        adresse.sin_family = AF_INET;
        adresse.sin_port = htons(port);
        adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd_, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse) == 0) {
            const char requete[] = "GET /marovinta_mobile.data HTTP/1.1\r\n\r\n";
            connecte_ = ::send(fd_, requete, sizeof requete - 1, MSG_NOSIGNAL) == qint64(sizeof requete - 1);
        }
    }
    ~LecteurLent() { Fermer(); }
    LecteurLent(const LecteurLent&) = delete;
    LecteurLent& operator=(const LecteurLent&) = delete;

    bool Connecte() const { return connecte_; }
    void Fermer() {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }
    // Bytes of the reply are waiting.
    bool Repondu() const { return (etat() & POLLIN) != 0; }
    // The server ended the connection.
    bool Ferme() const { return (etat() & (POLLRDHUP | POLLHUP | POLLERR)) != 0; }
    // The bytes of the reply it has received, none read.
    qint64 Recus() const {
        int n = 0;
        return ::ioctl(fd_, FIONREAD, &n) == 0 ? n : -1;
    }

private:
    short etat() const {
        pollfd p{fd_, short(POLLIN | POLLRDHUP), 0};
        return ::poll(&p, 1, 0) == 1 ? p.revents : 0;
    }
    int fd_ = -1;
    bool connecte_ = false;
};

} // namespace

// Twenty clients that fetch the database and read it slowly, one after the other, hold the places being
// answered (the last comers take the places of the slowest); a normal request that comes then is served
// at once, in the place of the slowest of them, and the others are still held.
TEST_F(ServeurMobile, UneRequeteEstServiePendantQueVingtClientsLisentLentement) {
    ecrireCreux(dossier + QStringLiteral("/marovinta_mobile.data"), 50 * 1024 * 1024);
    HTTPServer serveurLent(nullptr, DelaisServeur{600000, 600000, 600000});
    serveurLent.rootDir = dossier;
    ASSERT_TRUE(serveurLent.Listen(0));
    std::vector<std::unique_ptr<LecteurLent>> lents;
    const auto fermes = [&] {
        return std::count_if(lents.begin(), lents.end(), [](const auto& l) { return l->Ferme(); });
    };
    for (int i = 0; i < 20; ++i) {
        lents.push_back(std::make_unique<LecteurLent>(quint16(serveurLent.Port())));
        ASSERT_TRUE(lents.back()->Connecte());
        MRT_ATTENDRE_VRAI(lents.back()->Repondu());
    }
    MRT_ATTENDRE_EGAL(fermes(), 20 - HTTPServer::kConnexionsMax);
    ASSERT_EQ(serveurLent.Connexions().size(), HTTPServer::kConnexionsMax);

    bool ferme = false;
    EXPECT_EQ(echange("GET /index.html HTTP/1.1\r\n\r\n", &ferme, 60000, serveurLent.Port()),
              "HTTP/1.1 200 OK\r\nContent-Length: 18\r\n\r\n<html>index</html>");
    EXPECT_TRUE(ferme);
    // One slow reader gave its place; the others are still being answered.
    MRT_ATTENDRE_EGAL(fermes(), 20 - HTTPServer::kConnexionsMax + 1);
    MRT_ATTENDRE_EGAL(serveurLent.Connexions().size(), HTTPServer::kConnexionsMax - 1);
    for (const HTTPConnection* c : serveurLent.Connexions())
        EXPECT_FALSE(c->EnAttenteDeRequete());
}

// The companion takes 4 MB of the database at a phone's pace, then 20 clients ask for it and read nothing:
// the system fills their sending buffers at once, which they have not taken. The companion keeps its place
// and gets the whole file; five of them give theirs up.
TEST_F(ServeurMobile, DesClientsQuiNeLisentRienNeCoupentPasLeCompagnon) {
    const qint64 taille = 24 * 1024 * 1024;
    ecrireCreux(dossier + QStringLiteral("/marovinta_mobile.data"), taille);
    HTTPServer serveurLent(nullptr, DelaisServeur{600000, 600000, 600000});
    serveurLent.rootDir = dossier;
    ASSERT_TRUE(serveurLent.Listen(0));
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in adresse{};
    adresse.sin_family = AF_INET;
    adresse.sin_port = htons(quint16(serveurLent.Port()));
    adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse), 0);
    const char requete[] = "GET /marovinta_mobile.data HTTP/1.1\r\n\r\n";
    ASSERT_EQ(::send(fd, requete, sizeof requete - 1, MSG_NOSIGNAL), qint64(sizeof requete - 1));
    std::atomic<qint64> recus{0};
    std::atomic<bool> reprendre{false}, fini{false};
    std::thread compagnon([&] {
        std::vector<char> tampon(64 * 1024);
        for (;;) {
            if (recus >= 4 * 1024 * 1024 && !reprendre) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
            const ssize_t n = ::recv(fd, tampon.data(), tampon.size(), 0);
            if (n <= 0)
                break;
            recus += n;
            // A phone's pace, a few megabytes a second, until the others have come.
            if (!reprendre)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        fini = true;
    });
    // However the test ends, the companion stops reading and is waited for.
    const std::unique_ptr<void, std::function<void(void*)>> fin(&recus, [&](void*) {
        reprendre = true;
        ::shutdown(fd, SHUT_RDWR);
        compagnon.join();
        ::close(fd);
    });
    MRT_ATTENDRE_VRAI_DELAI(recus >= 4 * 1024 * 1024, 30000);
    std::vector<std::unique_ptr<LecteurLent>> lents;
    for (int i = 0; i < 20 && !fini; ++i) {
        lents.push_back(std::make_unique<LecteurLent>(quint16(serveurLent.Port()), 0));
        EXPECT_TRUE(lents.back()->Connecte());
        // Its buffers filled, as they are once its reply has flowed a moment.
        MRT_ATTENDRE_VRAI(lents.back()->Recus() >= 32 * 1024 || lents.back()->Ferme());
    }
    const auto fermes = [&] {
        return std::count_if(lents.begin(), lents.end(), [](const auto& l) { return l->Ferme(); });
    };
    MRT_ATTENDRE_EGAL(fermes(), 20 - HTTPServer::kConnexionsMax + 1);
    EXPECT_FALSE(fini); // the companion was not cut
    reprendre = true;
    MRT_ATTENDRE_VRAI_DELAI(fini.load(), 60000);
    EXPECT_EQ(recus.load(),
              qint64(std::strlen("HTTP/1.1 200 OK\r\nContent-Length: 25165824\r\n\r\n")) + taille);
}

// A client that keeps to a pace of a megabyte a second, a phone's on a slow network, well above the least
// one: the system takes the reply into its buffers at once and gives the server room again only once the
// client has read much of them, seconds later, longer than the server waits for an idle client. The client
// gets the whole file all the same.
TEST_F(ServeurMobile, UnClientQuiLitPosementRecoitToutLeFichier) {
    const qint64 taille = 8 * 1024 * 1024;
    ecrireCreux(dossier + QStringLiteral("/marovinta_mobile.data"), taille);
    HTTPServer serveurPose(nullptr, DelaisServeur{1000});
    serveurPose.rootDir = dossier;
    ASSERT_TRUE(serveurPose.Listen(0));
    QProcess curl;
    curl.start(QStringLiteral("curl"),
               {QStringLiteral("-s"), QStringLiteral("--limit-rate"), QStringLiteral("1m"),
                QStringLiteral("-o"), QStringLiteral("/dev/null"), QStringLiteral("-w"),
                QStringLiteral("%{size_download}"),
                QStringLiteral("http://127.0.0.1:%1/marovinta_mobile.data").arg(serveurPose.Port())});
    MRT_ATTENDRE_VRAI_DELAI(curl.state() == QProcess::NotRunning, 120000);
    EXPECT_EQ(curl.exitCode(), 0) << curl.readAllStandardError().constData();
    EXPECT_EQ(curl.readAllStandardOutput(), QByteArray::number(taille));
}

// A client that takes the start of the database, then nothing more, its connection left open (a phone gone to
// sleep): it goes once it has taken nothing for the time a reply may stand still, and no transfer shows then.
TEST_F(ServeurMobile, UnClientQuiNePrendPlusRienEstCoupe) {
    ecrireCreux(dossier + QStringLiteral("/marovinta_mobile.data"), 64 * 1024 * 1024);
    DelaisServeur delais{200, 10000, 600000};
    delais.arretReponse = 1000;
    HTTPServer serveurArrete(nullptr, delais);
    serveurArrete.rootDir = dossier;
    ASSERT_TRUE(serveurArrete.Listen(0));
    LecteurLent arrete(quint16(serveurArrete.Port()), 0);
    ASSERT_TRUE(arrete.Connecte());
    MRT_ATTENDRE_VRAI(arrete.Recus() > 0 && MMobile::mobileIsLoading);
    MRT_ATTENDRE_VRAI_DELAI(arrete.Ferme(), 30000);
    EXPECT_TRUE(serveurArrete.Connexions().isEmpty());
    EXPECT_FALSE(MMobile::mobileIsLoading);
}

// The transfer's figure counts what the client has taken, not what the system holds still for it: a client
// that reads nothing has the few kilobytes its small buffer took, whatever the server has handed over.
TEST_F(ServeurMobile, LeTransfertCompteCeQueLeClientAPris) {
    ecrireCreux(dossier + QStringLiteral("/marovinta_mobile.data"), 4 * 1024 * 1024);
    LecteurLent lent(quint16(serveur.Port()));
    ASSERT_TRUE(lent.Connecte());
    MRT_ATTENDRE_VRAI(MMobile::mobileIsLoading && MMobile::mobileTransferedBytes > 0);
    EXPECT_LE(MMobile::mobileTransferedBytes * 1000, lent.Recus());
    lent.Fermer();
    MRT_ATTENDRE_VRAI(serveur.Connexions().isEmpty());
}

// While the companion downloads the collection, a browser fetches the index page: the window goes on
// showing the collection's transfer, which alone ends it.
TEST_F(ServeurMobile, UnePageDemandeePendantLeTransfertNeLeFaitPasDisparaitre) {
    const qint64 gros = 4 * 1024 * 1024;
    ecrireCreux(dossier + QStringLiteral("/marovinta_mobile.data"), gros);
    LecteurLent lent(quint16(serveur.Port()));
    ASSERT_TRUE(lent.Connecte());
    MRT_ATTENDRE_VRAI(MMobile::mobileIsLoading && MMobile::mobileTransferedBytes > 0);
    const QByteArray page = echange("GET /index.html HTTP/1.1\r\n\r\n");
    EXPECT_TRUE(page.endsWith("<html>index</html>")) << page.toStdString();
    EXPECT_TRUE(MMobile::mobileIsLoading);
    EXPECT_EQ(MMobile::mobileTotalBytes, gros / 1000);
    EXPECT_LE(MMobile::mobileTransferedBytes * 1000, lent.Recus());
    lent.Fermer();
    MRT_ATTENDRE_VRAI(serveur.Connexions().isEmpty());
    EXPECT_FALSE(MMobile::mobileIsLoading);
}

// A reply that its client reads too slowly is cut at its deadline, however long the client would hold
// it: nothing else closes these connections (their requests came whole, they are never idle long
// enough, and they are fewer than the places).
TEST_F(ServeurMobile, UneReponseLueTropLentementEstCoupeeASonEcheance) {
    ecrireCreux(dossier + QStringLiteral("/marovinta_mobile.data"), 50 * 1024 * 1024);
    HTTPServer serveurLent(nullptr, DelaisServeur{600000, 600000, 200, qint64(1) << 40});
    serveurLent.rootDir = dossier;
    ASSERT_TRUE(serveurLent.Listen(0));
    std::vector<std::unique_ptr<LecteurLent>> lents;
    for (int i = 0; i < 10; ++i) {
        lents.push_back(std::make_unique<LecteurLent>(quint16(serveurLent.Port())));
        ASSERT_TRUE(lents.back()->Connecte());
    }
    for (const auto& l : lents)
        MRT_ATTENDRE_VRAI(l->Ferme());
    MRT_ATTENDRE_VRAI(serveurLent.Connexions().isEmpty());
    EXPECT_FALSE(MMobile::mobileIsLoading);
}

// A client that ends its sending once its request is sent (an HTTP/1.0 client, a shutdown of its output)
// still gets the whole reply, then the close.
TEST_F(ServeurMobile, UnClientQuiFermeSonEnvoiRecoitToutLeFichier) {
    QByteArray gros(5000000, 'g');
    for (qsizetype i = 0; i < gros.size(); i += 991)
        gros[i] = char(i % 241);
    ecrire(dossier + QStringLiteral("/marovinta_mobile.data"), gros);
    struct Cas {
        const char* chemin;
        QByteArray contenu;
        const char* suite; // sent once the server has read the request line
    };
    const Cas cas[] = {
        {"/marovinta_mobile.data", gros, ""},
        {"/index.html", "<html>index</html>", ""},
        {"/marovinta_mobile.data", gros, "Host: x\r\n\r\n"},
    };
    for (const Cas& c : cas) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ASSERT_GE(fd, 0);
        sockaddr_in adresse{};
        adresse.sin_family = AF_INET;
        adresse.sin_port = htons(quint16(serveur.Port()));
        adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse), 0);
        const QByteArray requete =
            QByteArray("GET ") + c.chemin + (*c.suite ? " HTTP/1.0\r\n" : " HTTP/1.0\r\n\r\n");
        ASSERT_EQ(::send(fd, requete.constData(), size_t(requete.size()), MSG_NOSIGNAL), requete.size());
        if (*c.suite) {
            MRT_ATTENDRE_VRAI(serveur.Connexions().size() == 1 &&
                              !serveur.Connexions()[0]->EnAttenteDeRequete());
            ASSERT_EQ(::send(fd, c.suite, strlen(c.suite), MSG_NOSIGNAL), qint64(strlen(c.suite)));
        }
        ASSERT_EQ(::shutdown(fd, SHUT_WR), 0);
        QByteArray recu;
        int fin = 1; // 0: closed by the server, -1: reset
        // Reads what has come; true once the server has ended the connection.
        const auto fini = [&] {
            char tampon[65536];
            for (;;) {
                const ssize_t n = ::recv(fd, tampon, sizeof tampon, MSG_DONTWAIT);
                if (n > 0) {
                    recu.append(tampon, n);
                    continue;
                }
                if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
                    return false;
                fin = n == 0 ? 0 : -1;
                return true;
            }
        };
        MRT_ATTENDRE_VRAI_DELAI(fini(), 60000);
        ::close(fd);
        EXPECT_EQ(fin, 0) << c.chemin << " " << c.suite;
        EXPECT_EQ(recu.size(), 37 + QByteArray::number(c.contenu.size()).size() + c.contenu.size())
            << c.chemin << " " << c.suite;
        EXPECT_TRUE(recu == "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(c.contenu.size()) +
                                "\r\n\r\n" + c.contenu)
            << c.chemin << " " << c.suite;
    }
    MRT_ATTENDRE_VRAI(serveur.Connexions().isEmpty());
    MRT_ATTENDRE_VRAI(!MMobile::mobileIsLoading);

    // A client that closes before the end of the reply still ends it.
    LecteurLent parti(quint16(serveur.Port()));
    ASSERT_TRUE(parti.Connecte());
    MRT_ATTENDRE_VRAI(parti.Repondu() && MMobile::mobileIsLoading);
    parti.Fermer();
    MRT_ATTENDRE_VRAI(serveur.Connexions().isEmpty());
    EXPECT_FALSE(MMobile::mobileIsLoading);
}

// A reply the system holds whole for a client that does not take it (a phone on a slow network) keeps its
// connection until the client has it: stopping the server cuts it there and then.
TEST_F(ServeurMobile, LArretDuServeurCoupeUneReponseQueLeSystemeEnvoieEncore) {
    ASSERT_LT(donnees.size(), 2 * 1024 * 1024); // within what the system holds of a stalled reply
    LecteurLent lent(quint16(serveur.Port()));
    ASSERT_TRUE(lent.Connecte());
    MRT_ATTENDRE_VRAI(serveur.Connexions().size() == 1 && serveur.Connexions()[0]->EnVidange());
    EXPECT_LT(MMobile::mobileTransferedBytes, donnees.size() / 1000);
    EXPECT_TRUE(MMobile::mobileIsLoading);
    EXPECT_FALSE(lent.Ferme());
    serveur.StopListening();
    MRT_ATTENDRE_VRAI(lent.Ferme());
    EXPECT_FALSE(MMobile::mobileIsLoading);
}
