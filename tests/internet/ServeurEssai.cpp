#include "ServeurEssai.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>

namespace {
QByteArray lireFichier(const QString& nom) {
    QFile f(QStringLiteral(MRT_TEST_DATA "/internet/") + nom);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

ServeurEssai::ServeurEssai(bool tls) : tls_(tls) {
    if (tls) {
        auto* ssl = new QSslServer(this);
        QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
        conf.setLocalCertificate(QSslCertificate(lireFichier(QStringLiteral("serveur.crt"))));
        conf.setPrivateKey(QSslKey(lireFichier(QStringLiteral("serveur.key")), QSsl::Rsa));
        conf.setPeerVerifyMode(QSslSocket::VerifyNone);
        ssl->setSslConfiguration(conf);
        serveur_ = ssl;
    } else {
        serveur_ = new QTcpServer(this);
    }
    serveur_->listen(QHostAddress::LocalHost, 0);
    connect(serveur_, &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket* s = serveur_->nextPendingConnection()) {
            ++connexions;
            ++ouvertes;
            connect(s, &QTcpSocket::readyRead, this, [this, s] { lire(s); });
            connect(s, &QTcpSocket::disconnected, this, [this, s] {
                --ouvertes;
                tampons_.remove(s);
                s->deleteLater();
            });
        }
    });
}

ServeurEssai::~ServeurEssai() = default;

QString ServeurEssai::Adresse() const {
    return QStringLiteral("%1://127.0.0.1:%2").arg(tls_ ? u"https" : u"http").arg(serveur_->serverPort());
}

void ServeurEssai::lire(QTcpSocket* s) {
    QByteArray& t = tampons_[s];
    t += s->readAll();
    const qsizetype fin = t.indexOf("\r\n\r\n");
    if (fin < 0)
        return;
    RequeteRecue r;
    const QList<QByteArray> lignes = t.left(fin).split('\n');
    const QList<QByteArray> premiere = lignes.value(0).trimmed().split(' ');
    r.methode = premiere.value(0);
    r.cible = premiere.value(1);
    for (qsizetype i = 1; i < lignes.size(); ++i) {
        const qsizetype deux = lignes[i].indexOf(':');
        if (deux > 0)
            r.entetes.insert(lignes[i].left(deux).trimmed().toLower(), lignes[i].mid(deux + 1).trimmed());
    }
    const qsizetype longueur = r.entetes.value("content-length", "0").toLongLong();
    if (t.size() < fin + 4 + longueur)
        return;
    r.corps = t.mid(fin + 4, longueur);
    t.clear();
    requetes << r;
    const ReponseEssai rep = repondre ? repondre(r) : ReponseEssai{};
    if (rep.jamais)
        return;
    const QByteArray annonce = QByteArray::number(rep.coupe ? rep.corps.size() + 1000 : rep.corps.size());
    s->write("HTTP/1.1 " + QByteArray::number(rep.statut) + " Statut\r\nContent-Length: " + annonce +
             "\r\nContent-Type: text/plain\r\n\r\n" + rep.corps);
    if (rep.coupe) {
        s->flush();
        s->disconnectFromHost();
    }
}
