// The rules of every transfer: addresses from downloaded code or from a reply never reach the local
// machine or network, checked after resolution and at each redirect; a cut, capped or overlong
// transfer is an error. Every server here is on 127.0.0.1, and the managers let nothing go elsewhere.
#include "ServeurBrut.h"

#include "reseau/ControleAdresses.h"
#include "reseau/SocketRecherche.h"
#include "reseau/TransfertHttp.h"
#include "reseau/lsReseau.h"
#include "scripts/RequetesReseau.h"
#include "support/AttenteQt.h"
#include "support/BoucleLocale.h"
#include "support/TestSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

using Reponse = RequetesScript::Reponse;

// One script request through the program's network path, waited for.
// `inactivite`: the idle limit of the transfer (ms).
Reponse Demander(QNetworkAccessManager& reseau, const QString& url, int delai = 5000, int inactivite = 5000) {
    RequetesReseau requetes(reseau, nullptr, QString(), inactivite);
    RequeteScript r;
    r.methode = QStringLiteral("GET");
    r.url = QUrl(url);
    std::optional<Reponse> recue;
    requetes.Envoyer(r, [&](const RequeteScript&, const Reponse& rep) { recue = rep; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return recue.has_value(); }, delai)) << url.toStdString();
    return recue.value_or(Reponse{-1, {}, {}});
}

// What a search socket gives for one request: the status and the body, or the error.
struct Resultat {
    int statut = -1;
    QByteArray corps;
    QString erreur;
};
Resultat Socket(QNetworkAccessManager& reseau, const RequeteHttp& requete, int delai = 5000,
                int inactivite = 5000) {
    QTemporaryDir dossier;
    SocketRecherche socket(false, inactivite, reseau);
    Resultat r;
    bool fini = false;
    QObject::connect(&socket, &SocketRecherche::Erreur, [&](const QString& e) {
        r.erreur = e;
        fini = true;
    });
    QObject::connect(&socket, &SocketRecherche::FichierRecu,
                     [&](const QString&, int statut, const QString& f) {
                         r.statut = statut;
                         QFile fichier(f);
                         if (fichier.open(QIODevice::ReadOnly))
                             r.corps = fichier.readAll();
                         fini = true;
                     });
    socket.Envoyer(requete, dossier.filePath(QStringLiteral("reponse")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return fini; }, delai)) << requete.url.toString().toStdString();
    return r;
}

RequeteHttp Http(const QString& url, bool controlee) {
    RequeteHttp r;
    r.url = QUrl(url);
    r.controlee = controlee;
    return r;
}

QString Locale(const QString& url) {
    return lsReseau::kAdresseLocale().arg(url);
}

// `donnees` in gzip form: qCompress's zlib stream between a gzip header and trailer.
QByteArray Gzip(const QByteArray& donnees) {
    const QByteArray zlib = qCompress(donnees, 9);
    // 4 bytes of length and 2 of zlib header before the deflate stream, 4 of checksum after.
    const QByteArray deflate = zlib.mid(6, zlib.size() - 10);
    quint32 crc = 0xffffffffu;
    for (const char c : donnees) {
        crc ^= quint8(c);
        for (int i = 0; i < 8; ++i)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    crc = ~crc;
    const auto le32 = [](quint32 v) {
        QByteArray b(4, '\0');
        for (int i = 0; i < 4; ++i)
            b[i] = char((v >> (8 * i)) & 0xff);
        return b;
    };
    return QByteArray("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10) + deflate + le32(crc) +
           le32(quint32(donnees.size()));
}

class DelaiTotal {
public:
    explicit DelaiTotal(int ms) { TransfertHttp::DefinirDelaiTotal(ms); }
    ~DelaiTotal() { TransfertHttp::DefinirDelaiTotal(TransfertHttp::kDelaiTotalDefaut); }
};

} // namespace

TEST(ControleAdresses, LocalAddressesInEveryFormAndOnlyLoopbackBySetting) {
    struct Cas {
        const char* adresse;
        bool locale;
        bool boucle; // reachable with the tests' setting
    };
    const Cas cas[] = {
        {"127.0.0.1", true, true},
        {"127.8.9.10", true, true},
        {"::1", true, true},
        {"::ffff:127.0.0.1", true, true},
        {"0.0.0.0", true, false},
        {"::", true, false},
        {"10.1.2.3", true, false},
        {"172.16.0.1", true, false},
        {"172.31.255.255", true, false},
        {"192.168.1.1", true, false},
        {"169.254.169.254", true, false},
        {"100.64.0.1", true, false},
        {"224.0.0.1", true, false},
        {"255.255.255.255", true, false},
        {"::ffff:169.254.169.254", true, false},
        {"::ffff:10.0.0.1", true, false},
        {"::a9fe:a9fe", true, false}, // the old IPv4-compatible form of 169.254.169.254
        {"64:ff9b::a9fe:a9fe", true, false},
        {"2002:a9fe:a9fe::1", true, false},
        {"fe80::1", true, false},
        {"fc00::1", true, false},
        {"fd12:3456::1", true, false},
        {"fec0::1", true, false},
        {"ff02::1", true, false},
        {"8.8.8.8", false, true},
        {"172.32.0.1", false, true},
        {"169.255.0.1", false, true},
        {"::ffff:8.8.8.8", false, true},
        {"2001:4860::8888", false, true},
        {"2002:0808:0808::1", false, true},
    };
    for (const Cas& c : cas) {
        const QHostAddress a(QString::fromLatin1(c.adresse));
        ASSERT_FALSE(a.isNull()) << c.adresse;
        EXPECT_EQ(ControleAdresses::Locale(a), c.locale) << c.adresse;
        EXPECT_EQ(ControleAdresses::Joignable(a), !c.locale) << c.adresse;
        const BoucleLocale boucle;
        EXPECT_EQ(ControleAdresses::Joignable(a), c.boucle) << c.adresse;
    }
    EXPECT_TRUE(ControleAdresses::Locale(QHostAddress())) << "no address is no place to go";
}

TEST(TransfertHttp, ALocalServerIsRefusedWithoutTheSettingAndReachedWithIt) {
    ServeurBrut serveur;
    serveur.repondre = [](QTcpSocket* s, const ServeurBrut::Recue&) {
        ServeurBrut::Envoyer(s, 200, {}, "secret");
    };
    GestionnaireGarde reseau;
    const QString parNom = QStringLiteral("http://localhost:%1/secret").arg(serveur.Port());
    const QString parAdresse = serveur.Base() + QStringLiteral("/secret");
    // Off by default: neither the address nor a name that resolves to it is reached.
    for (const QString& url : {parAdresse, parNom}) {
        const Reponse r = Demander(reseau, url);
        EXPECT_EQ(r.statut, 0) << url.toStdString();
        EXPECT_EQ(r.erreur, Locale(url)) << url.toStdString();
        EXPECT_TRUE(r.corps.isEmpty());
    }
    EXPECT_TRUE(serveur.Recues().isEmpty());
    // A poster address taken from a reply is refused the same way; the source's own address is not.
    EXPECT_EQ(Socket(reseau, Http(parAdresse, true)).erreur, Locale(parAdresse));
    EXPECT_TRUE(serveur.Recues().isEmpty());
    EXPECT_EQ(Socket(reseau, Http(parAdresse, false)).corps, "secret");
    ASSERT_EQ(serveur.Recues().size(), 1);

    const BoucleLocale boucle;
    for (const QString& url : {parAdresse, parNom}) {
        const Reponse r = Demander(reseau, url);
        EXPECT_EQ(r.statut, 200) << url.toStdString() << r.erreur.toStdString();
        EXPECT_EQ(r.corps, "secret");
    }
    EXPECT_EQ(Socket(reseau, Http(parAdresse, true)).corps, "secret");
    ASSERT_EQ(serveur.Recues().size(), 4);
    // The name was resolved and checked once: the connection went to the checked address, the name
    // only in the Host header.
    EXPECT_EQ(serveur.Recues().at(2).entetes.value("host"),
              "localhost:" + QByteArray::number(serveur.Port()));
    EXPECT_EQ(reseau.horsBoucle, 0);
}

TEST(TransfertHttp, EveryRedirectIsCheckedBeforeItIsFollowed) {
    enum class Issue { Locale, Refusee, Suivie, Boucle };
    struct Cas {
        const char* lieu;
        Issue issue;
    };
    const Cas cas[] = {
        {"http://169.254.169.254/latest/meta-data/", Issue::Locale},
        {"http://[::ffff:169.254.169.254]/", Issue::Locale},
        {"http://[::ffff:a9fe:a9fe]/", Issue::Locale},
        {"http://10.0.0.1/", Issue::Locale},
        {"http://192.168.0.1:8080/x", Issue::Locale},
        {"http://[fe80::1]/", Issue::Locale},
        {"http://0.0.0.0/", Issue::Locale},
        {"http://[::]/", Issue::Locale},
        {"file:///etc/passwd", Issue::Refusee},
        {"ftp://127.0.0.1/x", Issue::Refusee},
        {"/fin", Issue::Suivie},
        {"/boucle", Issue::Boucle},
    };
    ServeurBrut serveur;
    QByteArray lieu;
    serveur.repondre = [&lieu](QTcpSocket* s, const ServeurBrut::Recue& r) {
        if (r.chemin == "/fin")
            ServeurBrut::Envoyer(s, 200, {}, "fin");
        else if (r.chemin == "/boucle")
            ServeurBrut::Envoyer(s, 307, "Location: /boucle\r\n", {});
        else
            ServeurBrut::Envoyer(s, 302, "Location: " + lieu + "\r\n", "ailleurs");
    };
    GestionnaireGarde reseau;
    // The tests' setting lets loopback through, and nothing more.
    const BoucleLocale boucle;
    for (const Cas& c : cas) {
        lieu = c.lieu;
        for (const bool script : {true, false}) {
            QString erreur;
            QByteArray corps;
            if (script) {
                const Reponse r = Demander(reseau, serveur.Base() + "/depart");
                erreur = r.erreur;
                corps = r.corps;
            } else {
                const Resultat r = Socket(reseau, Http(serveur.Base() + "/depart", false));
                erreur = r.erreur;
                corps = r.corps;
            }
            const QString cible = QUrl(QString::fromLatin1(c.lieu)).toString();
            const QString attendue = c.issue == Issue::Locale    ? Locale(cible)
                                     : c.issue == Issue::Refusee ? lsReseau::kRedirectionRefusee().arg(cible)
                                     : c.issue == Issue::Boucle  ? lsReseau::kTropDeRedirections()
                                                                 : QString();
            EXPECT_EQ(erreur, attendue) << c.lieu << (script ? " (script)" : " (source)");
            EXPECT_EQ(corps, c.issue == Issue::Suivie ? QByteArray("fin") : QByteArray()) << c.lieu;
        }
    }
    EXPECT_EQ(reseau.horsBoucle, 0) << "no request left 127.0.0.1";
}

TEST(TransfertHttp, ARedirectToTheLocalMachineIsRefusedWithoutTheSetting) {
    // A built-in source's own address may be local (the user's setting); where it redirects may not.
    ServeurBrut serveur;
    serveur.repondre = [&serveur](QTcpSocket* s, const ServeurBrut::Recue& r) {
        if (r.chemin == "/depart")
            ServeurBrut::Envoyer(s, 301, "Location: " + serveur.Base().toLatin1() + "/secret\r\n", {});
        else
            ServeurBrut::Envoyer(s, 200, {}, "secret");
    };
    GestionnaireGarde reseau;
    const Resultat r = Socket(reseau, Http(serveur.Base() + "/depart", false));
    EXPECT_EQ(r.erreur, Locale(serveur.Base() + "/secret"));
    EXPECT_EQ(serveur.Recues().size(), 1);
    EXPECT_EQ(reseau.horsBoucle, 0);
}

TEST(TransfertHttp, CutAndCappedTransfersAreErrorsNeverReplies) {
    struct Cas {
        const char* nom;
        std::function<void(QTcpSocket*)> repondre;
        QString erreur; // the start of the error
    };
    const QByteArray complet = "<liste>tout</liste>";
    const QByteArray trop(TransfertHttp::kTailleMax + 64 * 1024, 'x');
    const QString cap = lsReseau::kReponseTropGrande().arg(32);
    const QString coupe = lsReseau::kTransfertCoupe().arg(QString());
    const QString gzipIllisible = lsReseau::kReponseNonDecompressee().arg(QStringLiteral("gzip"));
    // Far past the ratio at which Qt stops inflating, and under the cap once inflated.
    const QByteArray bombe = Gzip(QByteArray(24 * 1024 * 1024, '\0'));
    const auto gzip = [](QTcpSocket* s, const QByteArray& corps) {
        ServeurBrut::Envoyer(s, 200, "Content-Type: text/html\r\nContent-Encoding: gzip\r\n", corps);
    };
    const Cas cas[] = {
        {"a gzip-labelled body that does not inflate",
         [&gzip](QTcpSocket* s) { gzip(s, "<html><body>1 title</body></html>"); }, gzipIllisible},
        {"a gzip body whose stream is corrupt",
         [&gzip](QTcpSocket* s) { gzip(s, Gzip("<html>1 title</html>").left(10) + QByteArray(64, '\xff')); },
         gzipIllisible},
        {"a gzip body far past the inflate limit", [&gzip, &bombe](QTcpSocket* s) { gzip(s, bombe); },
         gzipIllisible},
        {"cut after part of the body",
         [](QTcpSocket* s) {
             s->write("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n1 title");
             s->disconnectFromHost();
         },
         coupe},
        {"cut after a complete-looking body",
         [&complet](QTcpSocket* s) {
             s->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(complet.size() + 10) +
                      "\r\n\r\n" + complet);
             s->disconnectFromHost();
         },
         coupe},
        {"cut inside a chunked body",
         [](QTcpSocket* s) {
             s->write("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nabcde\r\n");
             s->disconnectFromHost();
         },
         coupe},
        {"announced larger than the cap",
         [](QTcpSocket* s) {
             s->write("HTTP/1.1 200 OK\r\nContent-Length: " +
                      QByteArray::number(TransfertHttp::kTailleMax + 1) + "\r\n\r\nabc");
         },
         cap},
        {"larger than the cap without a length",
         [&trop](QTcpSocket* s) {
             s->write("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
             s->write(trop);
             s->disconnectFromHost();
         },
         cap},
    };
    const BoucleLocale boucle;
    for (const Cas& c : cas) {
        ServeurBrut serveur;
        serveur.repondre = [&c](QTcpSocket* s, const ServeurBrut::Recue&) { c.repondre(s); };
        GestionnaireGarde reseau;
        const Reponse r = Demander(reseau, serveur.Base() + "/x", 20000);
        EXPECT_EQ(r.statut, 0) << c.nom;
        EXPECT_TRUE(r.corps.isEmpty()) << c.nom;
        EXPECT_TRUE(r.erreur.startsWith(c.erreur)) << c.nom << ": " << r.erreur.toStdString();
        const Resultat s = Socket(reseau, Http(serveur.Base() + "/x", false), 20000);
        EXPECT_EQ(s.statut, -1) << c.nom << ": no file is handed on";
        EXPECT_TRUE(s.erreur.startsWith(c.erreur)) << c.nom << ": " << s.erreur.toStdString();
    }
    // A whole gzip body comes inflated.
    const QByteArray page = "<html>" + QByteArray(100000, 'x') + "</html>";
    ServeurBrut serveur;
    serveur.repondre = [&](QTcpSocket* s, const ServeurBrut::Recue&) { gzip(s, Gzip(page)); };
    GestionnaireGarde reseau;
    const Reponse r = Demander(reseau, serveur.Base() + "/x");
    EXPECT_EQ(r.statut, 200) << r.erreur.toStdString();
    EXPECT_EQ(r.corps, page);
    EXPECT_EQ(Socket(reseau, Http(serveur.Base() + "/x", false)).corps, page);
}

namespace {

// A manager that notes, at each turn a reply has bytes to hand, how many it holds unread: what the
// network access buffers beside what the transfer has read.
class GestionnaireMesure : public GestionnaireGarde {
public:
    qint64 tenusMax = 0;
    int lectures = 0;

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& requete, QIODevice* corps) override {
        QNetworkReply* r = GestionnaireGarde::createRequest(op, requete, corps);
        // Connected before the transfer's own handler: it sees the bytes before they are read.
        QObject::connect(r, &QNetworkReply::readyRead, r, [this, r] {
            ++lectures;
            tenusMax = std::max(tenusMax, r->bytesAvailable());
        });
        return r;
    }
};

// Sends `taille` bytes in chunks of 64 KB, as fast as the client takes them.
void EnvoyerParMorceaux(QTcpSocket* s, qint64 taille) {
    s->write("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nContent-Type: text/plain\r\n\r\n");
    auto reste = std::make_shared<qint64>(taille);
    const auto alimenter = [s, reste] {
        static const QByteArray bloc = "10000\r\n" + QByteArray(0x10000, 'x') + "\r\n";
        while (*reste > 0 && s->bytesToWrite() < 4 * bloc.size()) {
            s->write(bloc);
            *reste -= 0x10000;
        }
        if (*reste <= 0 && *reste > -0x10000) {
            s->write("0\r\n\r\n");
            *reste = -0x10000;
        }
    };
    QObject::connect(s, &QTcpSocket::bytesWritten, s, alimenter);
    alimenter();
}

} // namespace

// Without a length, a reply larger than the cap is stopped while the bytes the transfer holds stay within
// the cap and one buffer: the network access never takes more than that ahead of the reading.
TEST(TransfertHttp, AChunkedReplyOverTheCapIsStoppedWithItsBytesHeldWithinTheCapAndOneBuffer) {
    const qint64 taille = TransfertHttp::kTailleMax + 16 * 1024 * 1024;
    const QString cap = lsReseau::kReponseTropGrande().arg(32);
    const BoucleLocale boucle;
    struct Cas {
        const char* nom;
        bool socket;
    };
    for (const Cas& c : {Cas{"script request", false}, Cas{"search socket", true}}) {
        ServeurBrut serveur;
        serveur.repondre = [taille](QTcpSocket* s, const ServeurBrut::Recue&) {
            EnvoyerParMorceaux(s, taille);
        };
        GestionnaireMesure reseau;
        const QString erreur = c.socket ? Socket(reseau, Http(serveur.Base() + "/gros", false), 60000).erreur
                                        : Demander(reseau, serveur.Base() + "/gros", 60000).erreur;
        EXPECT_EQ(erreur, cap) << c.nom;
        EXPECT_GT(reseau.lectures, 0) << c.nom;
        EXPECT_LE(reseau.tenusMax, 2 * TransfertHttp::kTamponReponse)
            << c.nom << ": the network access held " << reseau.tenusMax << " bytes unread";
    }
}

namespace {

// A server on 127.0.0.1 in a thread of its own, so that it sends as fast as the connection takes bytes,
// however busy the client's thread is: each request gets a chunked reply of `taille` bytes, cut off as
// soon as the client has closed the connection; or, made with EntetesSansFin, header lines without end
// until the connection is closed.
class ServeurRapide {
public:
    struct EntetesSansFin {};
    explicit ServeurRapide(qint64 taille) : taille_(taille) {
        fil_.reset(QThread::create([this] { servir(); }));
        fil_->start();
        pret_.acquire();
    }
    explicit ServeurRapide(EntetesSansFin) : ServeurRapide(-1) {}
    ~ServeurRapide() {
        arret_ = true;
        fil_->wait();
    }
    QString Base() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_.load()); }
    // The bytes of body (or of headers) sent over every connection so far.
    qint64 Envoyes() const { return envoyes_; }

private:
    void servir() {
        QTcpServer serveur;
        serveur.listen(QHostAddress::LocalHost);
        port_ = serveur.serverPort();
        pret_.release();
        while (!arret_) {
            if (!serveur.waitForNewConnection(50))
                continue;
            std::unique_ptr<QTcpSocket> s(serveur.nextPendingConnection());
            QByteArray demande;
            while (!demande.contains("\r\n\r\n") && demande.size() < 65536 && s->waitForReadyRead(5000))
                demande += s->readAll();
            if (taille_ < 0)
                entetesSansFin(*s);
            else
                fragmentee(*s);
        }
    }
    void fragmentee(QTcpSocket& s) {
        s.write("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nContent-Type: text/plain\r\n\r\n");
        static const QByteArray bloc = "10000\r\n" + QByteArray(0x10000, 'x') + "\r\n";
        for (qint64 reste = taille_; reste > 0 && s.state() == QAbstractSocket::ConnectedState;
             reste -= 0x10000) {
            s.write(bloc);
            envoyes_ += 0x10000;
            // Written out before the next block: the server's own buffer stays one block.
            while (s.bytesToWrite() > 0 && s.waitForBytesWritten(5000)) {
            }
            if (s.bytesToWrite() > 0)
                break;
        }
        if (s.state() == QAbstractSocket::ConnectedState) {
            s.write("0\r\n\r\n");
            s.waitForBytesWritten(5000);
        }
    }
    void entetesSansFin(QTcpSocket& s) {
        s.write("HTTP/1.1 200 OK\r\n");
        static const QByteArray ligne = "X-Bourrage: " + QByteArray(1000, 'x') + "\r\n";
        while (!arret_ && s.state() == QAbstractSocket::ConnectedState) {
            s.write(ligne);
            envoyes_ += ligne.size();
            while (!arret_ && s.bytesToWrite() > 0 && s.state() == QAbstractSocket::ConnectedState)
                s.waitForBytesWritten(50);
        }
    }

    const qint64 taille_;
    std::unique_ptr<QThread> fil_;
    QSemaphore pret_;
    std::atomic<bool> arret_{false};
    std::atomic<quint16> port_{0};
    std::atomic<qint64> envoyes_{0};
};

// The most a TCP socket's receive buffer may grow to here. The network access stops reading once a buffer
// is unread, but a read it has already taken from the socket comes in whole: a server in another thread
// may fill the socket's buffer while the client's thread waits for a core.
qint64 TamponReceptionMax() {
    QFile f(QStringLiteral("/proc/sys/net/ipv4/tcp_rmem"));
    if (f.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> valeurs = f.read(256).simplified().split(' ');
        bool ok = false;
        if (const qint64 max = valeurs.value(2).toLongLong(&ok); ok && max > 0)
            return max;
    }
    return 6 * 1024 * 1024;
}

} // namespace

// A server that sends far past the cap faster than the client reads, with and without a body in the
// request: the transfer ends as an error that names the cap, the network access never holds more than
// one buffer and the socket's own unread, and the server stops soon after the cap.
TEST(TransfertHttp, AFastChunkedReplyFarOverTheCapIsStoppedAtTheCapWithOneBufferHeld) {
    const qint64 taille = 200 * 1024 * 1024;
    const QString cap = lsReseau::kReponseTropGrande().arg(32);
    const BoucleLocale boucle;
    enum class Voie { Script, Socket, SocketAvecCorps };
    struct Cas {
        const char* nom;
        Voie voie;
    };
    for (const Cas& c : {Cas{"script request", Voie::Script}, Cas{"search socket", Voie::Socket},
                         Cas{"search socket with a body", Voie::SocketAvecCorps}}) {
        const ServeurRapide serveur(taille);
        GestionnaireMesure reseau;
        QString erreur;
        if (c.voie == Voie::Script) {
            erreur = Demander(reseau, serveur.Base() + "/gros", 60000).erreur;
        } else {
            RequeteHttp requete = Http(serveur.Base() + "/gros", false);
            if (c.voie == Voie::SocketAvecCorps) {
                requete.methode = QStringLiteral("POST");
                requete.corps = "titre=Alien";
                requete.typeContenu = "application/x-www-form-urlencoded";
            }
            erreur = Socket(reseau, requete, 60000).erreur;
        }
        EXPECT_EQ(erreur, cap) << c.nom;
        EXPECT_GT(reseau.lectures, 0) << c.nom;
        EXPECT_LE(reseau.tenusMax, TransfertHttp::kTamponReponse + TamponReceptionMax())
            << c.nom << ": the network access held " << reseau.tenusMax << " bytes unread";
        EXPECT_LT(serveur.Envoyes(), taille) << c.nom << ": the whole reply was taken";
    }
}

TEST(TransfertHttp, AServerThatFallsSilentEndsAtTheIdleLimitWithItsOwnError) {
    struct Cas {
        const char* nom;
        std::function<void(QTcpSocket*)> repondre;
    };
    const Cas cas[] = {
        {"takes the request and never answers", [](QTcpSocket*) {}},
        {"sends 3 bytes of 100, then nothing",
         [](QTcpSocket* s) { s->write("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nabc"); }},
    };
    const QString muet = lsReseau::kServeurMuet().arg(1);
    const BoucleLocale boucle;
    for (const Cas& c : cas) {
        ServeurBrut serveur;
        serveur.repondre = [&c](QTcpSocket* s, const ServeurBrut::Recue&) { c.repondre(s); };
        GestionnaireGarde reseau;
        const Reponse r = Demander(reseau, serveur.Base() + "/x", 20000, 300);
        EXPECT_EQ(r.statut, 0) << c.nom;
        EXPECT_TRUE(r.corps.isEmpty()) << c.nom;
        EXPECT_EQ(r.erreur, muet) << c.nom << ": " << r.erreur.toStdString();
        const Resultat s = Socket(reseau, Http(serveur.Base() + "/x", false), 20000, 300);
        EXPECT_EQ(s.statut, -1) << c.nom << ": no file is handed on";
        EXPECT_EQ(s.erreur, muet) << c.nom << ": " << s.erreur.toStdString();
        EXPECT_EQ(serveur.Recues().size(), 2) << c.nom;
    }
}

TEST(TransfertHttp, ATransferThatNeverStopsTricklingEndsAtTheTotalLimit) {
    // One byte every 150 ms keeps the idle time-out (5 s) from ever firing.
    const DelaiTotal total(1000);
    ServeurBrut serveur;
    serveur.repondre = [](QTcpSocket* s, const ServeurBrut::Recue&) {
        s->write("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n");
        auto* goutte = new QTimer(s);
        QObject::connect(goutte, &QTimer::timeout, s, [s] { s->write("x"); });
        goutte->start(150);
    };
    GestionnaireGarde reseau;
    const BoucleLocale boucle;
    QElapsedTimer chrono;
    chrono.start();
    const Reponse r = Demander(reseau, serveur.Base() + "/lent", 10000);
    EXPECT_EQ(r.statut, 0);
    EXPECT_EQ(r.erreur, lsReseau::kDelaiDepasse().arg(1));
    EXPECT_LT(chrono.elapsed(), 8000);
    const Resultat s = Socket(reseau, Http(serveur.Base() + "/lent", false), 10000);
    EXPECT_EQ(s.erreur, lsReseau::kDelaiDepasse().arg(1));
}

// A request that a server held unanswered until the total limit leaves nothing that holds back the next
// ones to that server: each asks again and gets its answer.
TEST(TransfertHttp, ARequestHeldUntilTheTotalLimitDoesNotHoldBackTheNextOnes) {
    const DelaiTotal total(1000);
    ServeurBrut serveur;
    serveur.repondre = [](QTcpSocket* s, const ServeurBrut::Recue& r) {
        if (r.chemin != "/muet")
            ServeurBrut::Envoyer(s, 200, {}, "ok");
    };
    GestionnaireGarde reseau;
    const BoucleLocale boucle;
    EXPECT_EQ(Demander(reseau, serveur.Base() + "/muet", 10000).erreur, lsReseau::kDelaiDepasse().arg(1));
    for (int k = 0; k < 3; ++k) {
        const Reponse r = Demander(reseau, serveur.Base() + "/ok", 10000);
        EXPECT_EQ(r.statut, 200) << k << " " << r.erreur.toStdString();
    }
}

// Headers that never end are no reply: the transfer ends at its total limit, with that error.
TEST(TransfertHttp, HeadersThatNeverEndStopAtTheTotalLimit) {
    const DelaiTotal total(1000);
    const ServeurRapide serveur{ServeurRapide::EntetesSansFin{}};
    GestionnaireGarde reseau;
    const BoucleLocale boucle;
    const Reponse r = Demander(reseau, serveur.Base() + "/entetes", 10000);
    EXPECT_EQ(r.statut, 0);
    EXPECT_EQ(r.erreur, lsReseau::kDelaiDepasse().arg(1));
    EXPECT_GT(serveur.Envoyes(), 0);
}

TEST(LsReseau, EveryTextHasItsFrenchTranslation) {
    testsupport::ExpectTranslated(lsReseau::Entrees());
}
