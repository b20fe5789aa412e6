#pragma once

#include "support/EnteteHttpEssai.h"

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>

// A server on 127.0.0.1 whose every answer the test writes itself on the socket: statuses, headers,
// redirects, bodies cut short or sent a byte at a time.
class ServeurBrut {
public:
    struct Recue {
        QByteArray chemin;
        QHash<QByteArray, QByteArray> entetes; // names in lower case
    };
    // Answers the request; the default closes the connection without a word.
    std::function<void(QTcpSocket*, const Recue&)> repondre;

    ServeurBrut() {
        serveur_.listen(QHostAddress::LocalHost);
        QObject::connect(&serveur_, &QTcpServer::newConnection, &serveur_, [this] {
            while (QTcpSocket* s = serveur_.nextPendingConnection()) {
                s->setParent(&serveur_);
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { lire(s); });
            }
        });
    }
    quint16 Port() const { return serveur_.serverPort(); }
    QString Base() const { return QStringLiteral("http://127.0.0.1:%1").arg(Port()); }
    const QList<Recue>& Recues() const { return recues_; }

    // A whole reply with its length, then the connection closed.
    static void Envoyer(QTcpSocket* s, int statut, const QByteArray& entetes, const QByteArray& corps) {
        s->write("HTTP/1.1 " + QByteArray::number(statut) + " X\r\n" + entetes + "Content-Length: " +
                 QByteArray::number(corps.size()) + "\r\nConnection: close\r\n\r\n" + corps);
        s->disconnectFromHost();
    }

private:
    void lire(QTcpSocket* s) {
        QByteArray& tampon = tampons_[s];
        tampon += s->readAll();
        const std::optional<EnteteHttpEssai> entete = LireEnteteHttp(tampon);
        if (!entete)
            return;
        tampon.clear();
        const Recue r{entete->cible, entete->entetes};
        recues_.append(r);
        if (repondre)
            repondre(s, r);
        else
            s->disconnectFromHost();
    }

    QTcpServer serveur_;
    QHash<QTcpSocket*, QByteArray> tampons_;
    QList<Recue> recues_;
};

// A manager that lets requests reach 127.0.0.1 only: any other host is counted and sent to a closed
// local port instead, so a fault in the checks can never put traffic on another address.
class GestionnaireGarde : public QNetworkAccessManager {
public:
    int horsBoucle = 0;

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& requete, QIODevice* corps) override {
        const QHostAddress hote(requete.url().host());
        if (hote != QHostAddress(QHostAddress::LocalHost)) {
            ++horsBoucle;
            QNetworkRequest detournee(requete);
            detournee.setUrl(QUrl(QStringLiteral("http://127.0.0.1:1/")));
            return QNetworkAccessManager::createRequest(op, detournee, corps);
        }
        return QNetworkAccessManager::createRequest(op, requete, corps);
    }
};
