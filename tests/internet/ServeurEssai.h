#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QTcpServer;
class QTcpSocket;

// One request as the server read it.
struct RequeteRecue {
    QByteArray methode;
    QByteArray cible;                      // path and query, as sent
    QHash<QByteArray, QByteArray> entetes; // names in lower case
    QByteArray corps;
};

// What the server answers: a status and a body; `jamais` keeps the client waiting for ever; `coupe`
// announces a longer body than it sends, then closes; `suite` bytes of filler follow the body, made as
// the client takes them (a reply of any size costs the server little memory); `goutte` ms apart, one byte
// of a longer body follows the body, for ever; `entetes` are header lines added to the reply's ("Name:
// value\r\n" each); `retenue` keeps the reply until Liberer() sends it; `muette` announces a longer body
// than it sends, then sends nothing more and keeps the connection open.
struct ReponseEssai {
    int statut = 200;
    QByteArray corps;
    bool jamais = false;
    bool coupe = false;
    qint64 suite = 0;
    int goutte = 0;
    QByteArray entetes{};
    bool retenue = false;
    bool muette = false;
};

// A small HTTP server on 127.0.0.1 (HTTPS with a self-signed certificate when asked), recording the
// requests it reads and the connections that its clients closed.
class ServeurEssai : public QObject {
    Q_OBJECT
public:
    explicit ServeurEssai(bool tls = false);
    ~ServeurEssai() override;

    QString Adresse() const; // "http://127.0.0.1:port"
    // Sends the replies kept back to the clients still connected.
    void Liberer();
    std::function<ReponseEssai(const RequeteRecue&)> repondre;
    QList<RequeteRecue> requetes;
    int ouvertes = 0; // connections still open
    int connexions = 0;
    int retenuesCoupees = 0; // connections of replies kept back that their clients closed

private:
    void lire(QTcpSocket* s);
    void alimenter(QTcpSocket* s);
    void envoyer(QTcpSocket* s, const ReponseEssai& rep);
    QTcpServer* serveur_;
    bool tls_;
    QHash<QTcpSocket*, QByteArray> tampons_;
    QHash<QTcpSocket*, qint64> suites_; // filler bytes still to send
    QList<QPair<QPointer<QTcpSocket>, ReponseEssai>> retenues_;
    QList<QTcpSocket*> avecRetenue_; // connections that were sent a reply kept back, or wait for it
};
