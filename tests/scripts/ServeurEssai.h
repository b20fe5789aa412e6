/*
 * Gives tests a local HTTP server and a way to wait for what it sets in motion. The bytes of a
 * connection pile up in a buffer until the header block is whole; then the request is recorded,
 * the page set by Servir is written and the connection closed. It all runs on the thread's event
 * loop, so nothing is answered until Attendre, or another loop, turns it.
 */
#pragma once

#include "support/EnteteHttpEssai.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>

// A small HTTP server on 127.0.0.1 that answers each path with a fixed status and body and
// records the requests it received (first line and headers).
class ServeurEssai {
public:
    struct Page {
        int statut = 200;
        QByteArray corps;
    };
    struct Recue {
        QByteArray methode;
        QByteArray chemin;
        QHash<QByteArray, QByteArray> entetes; // names in lower case
    };

    ServeurEssai() {
        // With no port given the system picks a free one, which Base() reads back.
        serveur_.listen(QHostAddress::LocalHost);
        QObject::connect(&serveur_, &QTcpServer::newConnection, &serveur_, [this] {
            while (QTcpSocket* s = serveur_.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { lire(s); });
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QString Base() const { return QStringLiteral("http://127.0.0.1:%1").arg(serveur_.serverPort()); }
    void Servir(const QByteArray& chemin, Page page) { pages_.insert(chemin, std::move(page)); }
    const QList<Recue>& Recues() const { return recues_; }

private:
    void lire(QTcpSocket* s) {
        QByteArray& tampon = tampons_[s];
        tampon += s->readAll();
        const std::optional<EnteteHttpEssai> entete = LireEnteteHttp(tampon);
        if (!entete)
            return;
        // This ends the life of what tampon refers to, so nothing below may use it.
        tampons_.remove(s);
        const Recue r{entete->methode, entete->cible, entete->entetes};
        recues_.append(r);
        // The key is the whole target, query included: a page set as "/a" does not answer
        // "/a?q=x", which gets 404.
        const Page page = pages_.value(r.chemin, Page{404, "absent"});
        QByteArray reponse = "HTTP/1.1 " + QByteArray::number(page.statut) +
                             " X\r\nContent-Length: " + QByteArray::number(page.corps.size()) +
                             "\r\nConnection: close\r\n\r\n" + page.corps;
        s->write(reponse);
        s->disconnectFromHost();
    }

    QTcpServer serveur_;
    QHash<QByteArray, Page> pages_;
    QHash<QTcpSocket*, QByteArray> tampons_;
    QList<Recue> recues_;
};

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

// Runs the event loop until `fait` answers true or `ms` milliseconds have passed.
template <typename F> bool Attendre(F fait, int ms = 60000) {
    QElapsedTimer chrono;
    chrono.start();
    // A condition already true returns at once, without a turn of the loop.
    while (!fait()) {
        if (chrono.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}
