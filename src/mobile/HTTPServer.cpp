#include "mobile/HTTPServer.h"

#include "mobile/CheminsServis.h"
#include "mobile/MMobile.h"

#include <QFileInfo>
#include <QNetworkInterface>
#include <QTcpSocket>

HTTPConnection::HTTPConnection(QTcpSocket* socket, const QString& rootDir, QObject* parent)
    : QObject(parent), socket_(socket), rootDir_(rootDir) {
    socket_->setParent(this);
    inactivite_.setSingleShot(true);
    inactivite_.setInterval(kDelaiInactif);
    connect(&inactivite_, &QTimer::timeout, this, &HTTPConnection::Fermer);
    connect(socket_, &QTcpSocket::readyRead, this, &HTTPConnection::DataAvailable);
    connect(socket_, &QTcpSocket::bytesWritten, this, &HTTPConnection::SendProgress);
    connect(socket_, &QTcpSocket::errorOccurred, this, [] { MMobile::mobileIsLoading = false; });
    connect(socket_, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    inactivite_.start();
    DataAvailable();
}

HTTPConnection::~HTTPConnection() {
    MMobile::mobileIsLoading = false;
}

void HTTPConnection::Fermer() {
    inactivite_.stop();
    socket_->abort();
    deleteLater();
}

void HTTPConnection::DataAvailable() {
    if (repondu_) {
        // One answer per connection: what the client sends after its request is not read.
        socket_->readAll();
        return;
    }
    recu_ += socket_->readAll();
    inactivite_.start();
    const qsizetype fin = recu_.indexOf('\n');
    const qsizetype retour = recu_.indexOf('\r');
    const qsizetype coupe = retour >= 0 && (fin < 0 || retour < fin) ? retour : fin;
    if (coupe < 0) {
        if (recu_.size() > kLigneMax)
            Fermer();
        return;
    }
    repondu_ = true;
    ProcessHeaders(recu_.left(coupe));
    recu_.clear();
}

void HTTPConnection::ProcessHeaders(const QByteArray& ligne) {
    const QList<QByteArray> champs = ligne.split(' ');
    const QByteArray methode = champs.value(0);
    const bool tete = methode == "HEAD";
    if (methode != "GET" && !tete) {
        Fermer();
        return;
    }
    const QString chemin = QString::fromLatin1(champs.value(1));
    const QString fichier = CheminsServis::GetHTTPFileFromPath(rootDir_, chemin);
    fichier_.setFileName(fichier);
    if (fichier.isEmpty() || !fichier_.open(QIODevice::ReadOnly)) {
        if (!tete)
            socket_->write("Error 404.");
        terminer();
        return;
    }
    totalBytes = fichier_.size();
    cumulBytes = 0;
    socket_->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(totalBytes) + "\r\n\r\n");
    if (tete) {
        fichier_.close();
        terminer();
        return;
    }
    MMobile::mobileIsLoading = true;
    MMobile::mobileTotalBytes = totalBytes / 1000;
    MMobile::mobileTransferedBytes = 0;
    envoiFichier_ = true;
    envoyerSuite();
}

void HTTPConnection::SendProgress(qint64 envoyes) {
    inactivite_.start();
    cumulBytes += envoyes;
    if (envoiFichier_) {
        MMobile::mobileTransferedBytes = cumulBytes / 1000;
        envoyerSuite();
    }
}

void HTTPConnection::envoyerSuite() {
    while (fichier_.isOpen() && socket_->bytesToWrite() < kFileEnvoi) {
        const QByteArray morceau = fichier_.read(kTailleMorceau);
        if (morceau.isEmpty()) {
            // The whole file is queued (or it could not be read on: the client then gets fewer
            // bytes than announced, and closes).
            const bool lu = fichier_.atEnd();
            fichier_.close();
            if (!lu) {
                Fermer();
                return;
            }
            break;
        }
        if (socket_->write(morceau) != morceau.size()) {
            Fermer();
            return;
        }
    }
    if (!fichier_.isOpen() && socket_->bytesToWrite() == 0) {
        // SendComplete: the whole answer has gone out.
        envoiFichier_ = false;
        MMobile::mobileIsLoading = false;
        terminer();
    }
}

void HTTPConnection::terminer() {
    // Closes once the queued bytes have gone out.
    socket_->disconnectFromHost();
}

HTTPServer::HTTPServer(QObject* parent) : QObject(parent) {
    connect(&serveur_, &QTcpServer::pendingConnectionAvailable, this, &HTTPServer::accepter);
    connect(&serveur_, &QTcpServer::acceptError, this,
            [this](QAbstractSocket::SocketError code) { Q_EMIT Error(int(code)); });
}

HTTPServer::~HTTPServer() {
    StopListening();
}

bool HTTPServer::Listen(int port) {
    if (port < 0 || port > 65535)
        port = 0;
    return serveur_.listen(QHostAddress::Any, quint16(port));
}

void HTTPServer::StopListening() {
    serveur_.close();
    for (HTTPConnection* c : Connexions())
        c->Fermer();
}

QList<HTTPConnection*> HTTPServer::Connexions() const {
    return findChildren<HTTPConnection*>(Qt::FindDirectChildrenOnly);
}

void HTTPServer::accepter() {
    while (QTcpSocket* socket = serveur_.nextPendingConnection()) {
        if (Connexions().size() >= kConnexionsMax) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        new HTTPConnection(socket, rootDir, this);
    }
}

QString HTTPServer::LocalAddress() {
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        const auto drapeaux = i.flags();
        if (!(drapeaux & QNetworkInterface::IsUp) || !(drapeaux & QNetworkInterface::IsRunning) ||
            (drapeaux & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& e : i.addressEntries()) {
            if (e.ip().protocol() == QAbstractSocket::IPv4Protocol && !e.ip().isLoopback())
                return e.ip().toString();
        }
    }
    return QStringLiteral("127.0.0.1");
}
