#include "ServeurEssai.h"

#include "support/EnteteHttpEssai.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <utility>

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
            connect(s, &QTcpSocket::bytesWritten, this, [this, s] { alimenter(s); });
            connect(s, &QTcpSocket::disconnected, this, [this, s] {
                --ouvertes;
                if (avecRetenue_.removeOne(s))
                    ++retenuesCoupees;
                tampons_.remove(s);
                suites_.remove(s);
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
    const std::optional<EnteteHttpEssai> entete = LireEnteteHttp(t);
    if (!entete)
        return;
    RequeteRecue r{entete->methode, entete->cible, entete->entetes, {}};
    const qsizetype longueur = r.entetes.value("content-length", "0").toLongLong();
    if (t.size() < entete->taille + longueur)
        return;
    r.corps = t.mid(entete->taille, longueur);
    t.clear();
    requetes << r;
    const ReponseEssai rep = repondre ? repondre(r) : ReponseEssai{};
    if (rep.jamais)
        return;
    if (rep.retenue) {
        retenues_.append({s, rep});
        avecRetenue_.append(s);
        return;
    }
    envoyer(s, rep);
}

void ServeurEssai::Liberer() {
    for (const auto& [s, rep] : std::exchange(retenues_, {})) {
        if (s && s->state() == QAbstractSocket::ConnectedState)
            envoyer(s, rep);
    }
}

void ServeurEssai::envoyer(QTcpSocket* s, const ReponseEssai& rep) {
    const QByteArray annonce = QByteArray::number(
        rep.corps.size() + rep.suite + (rep.coupe || rep.muette ? 1000 : 0) + (rep.goutte > 0 ? 1000000 : 0));
    s->write("HTTP/1.1 " + QByteArray::number(rep.statut) + " Statut\r\nContent-Length: " + annonce +
             "\r\nContent-Type: text/plain\r\n" + rep.entetes + "\r\n" + rep.corps);
    if (rep.goutte > 0) {
        auto* minuterie = new QTimer(s);
        connect(minuterie, &QTimer::timeout, s, [s] { s->write(" "); });
        minuterie->start(rep.goutte);
    }
    if (rep.suite > 0) {
        suites_[s] = rep.suite;
        alimenter(s);
    }
    if (rep.coupe) {
        s->flush();
        s->disconnectFromHost();
    }
}

void ServeurEssai::alimenter(QTcpSocket* s) {
    const auto reste = suites_.find(s);
    if (reste == suites_.end())
        return;
    static const QByteArray bloc(64 * 1024, ' ');
    while (*reste > 0 && s->bytesToWrite() < 4 * bloc.size()) {
        const qint64 n = std::min<qint64>(*reste, bloc.size());
        s->write(bloc.constData(), n);
        *reste -= n;
    }
    if (*reste == 0)
        suites_.erase(reste);
}
