/*
 * Answers HTTPS requests on the loopback address as the tests script it through public fields. A
 * new connection is first either kept silent or passed on to the TLS handshake; once encrypted, it
 * gets a buffer of its own, and a complete request head is recorded before the answer goes out.
 * The fields are read when a connection or a request arrives, so a test can change them between
 * two checks. Everything runs on the event loop, which the test must keep turning while it waits.
 */
#include "version/ServeurVersionEssai.h"

#include <QFile>
#include <QHash>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTimer>

namespace {

// Takes the first connections of a server that never answers them (a proxy or a server that hangs).
class ServeurTls : public QSslServer {
public:
    ServeurTls(const int& muettes, int& prises, QObject* parent)
        : QSslServer(parent), muettes_(muettes), prises_(prises) {}

protected:
    void incomingConnection(qintptr descripteur) override {
        // Both counters are references to the public fields, so a test can set `muettes` after the
        // server is built. With 1, the first connection is held and the second goes on to TLS.
        if (prises_ < muettes_) {
            ++prises_;
            // The plain socket keeps the descriptor open, so the client sees an accepted
            // connection whose handshake never advances.
            auto* muette = new QTcpSocket(this);
            muette->setSocketDescriptor(descripteur);
            return;
        }
        QSslServer::incomingConnection(descripteur);
    }

private:
    const int& muettes_;
    int& prises_;
};

QByteArray lire(const char* nom) {
    QFile f(QStringLiteral(MRT_TEST_DATA "/version/") + QLatin1String(nom));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

ServeurVersionEssai::ServeurVersionEssai() : serveur_(new ServeurTls(muettes, prises, this)) {
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    conf.setLocalCertificate(QSslCertificate(lire("serveur.crt")));
    conf.setPrivateKey(QSslKey(lire("serveur.key"), QSsl::Rsa));
    conf.setPeerVerifyMode(QSslSocket::VerifyNone);
    serveur_->setSslConfiguration(conf);
    // Port 0 lets the system pick a free one, which Adresse() reads back.
    serveur_->listen(QHostAddress::LocalHost, 0);
    connect(serveur_, &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket* s = serveur_->nextPendingConnection()) {
            // A head may arrive in several pieces, so the bytes gather here until it can be read
            // whole.
            auto* tampon = new QByteArray;
            connect(s, &QTcpSocket::disconnected, s, [s, tampon] {
                delete tampon;
                s->deleteLater();
            });
            connect(s, &QTcpSocket::readyRead, this, [this, s, tampon] {
                *tampon += s->readAll();
                const std::optional<EnteteHttpEssai> e = LireEnteteHttp(*tampon);
                if (!e)
                    return;
                tampon->clear();
                requetes << *e;
                if (goutte > 0) {
                    // The announced length is far above what is sent, so the client keeps waiting
                    // for the rest. The timer belongs to the socket and stops with it.
                    s->write("HTTP/1.1 200 Statut\r\nContent-Length: 1000000\r\n\r\n");
                    auto* minuterie = new QTimer(s);
                    connect(minuterie, &QTimer::timeout, s, [s] { s->write("<"); });
                    minuterie->start(goutte);
                    return;
                }
                s->write("HTTP/1.1 " + QByteArray::number(statut) + " Statut\r\n" + entetes +
                         "Content-Length: " + QByteArray::number(corps.size()) +
                         "\r\nConnection: close\r\n\r\n" + corps);
                s->disconnectFromHost();
            });
        }
    });
}

ServeurVersionEssai::~ServeurVersionEssai() = default;

QString ServeurVersionEssai::Adresse() const {
    return QStringLiteral("https://127.0.0.1:%1").arg(serveur_->serverPort());
}

QList<QSslCertificate> ServeurVersionEssai::Autorite() {
    return QSslCertificate::fromData(lire("ca.crt"));
}

QByteArray FichierVersion(const QByteArray& version) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<marovinta><version2>" + version +
           "</version2><versioncomplete>x</versioncomplete>"
           "<informations_html_en><![CDATA[<html><body><p>News</p></body></html>]]></informations_html_en>"
           "<informations_html_fr><![CDATA[<html><body><p>Nouveautés</p></body></html>]]></"
           "informations_html_fr>"
           "</marovinta>";
}
