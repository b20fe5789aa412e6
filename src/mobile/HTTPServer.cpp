#include "mobile/HTTPServer.h"

#include "mobile/CheminsServis.h"
#include "mobile/MMobile.h"

#include <QFileInfo>
#include <QNetworkInterface>
#include <QSocketNotifier>
#include <QTcpSocket>
#include <algorithm>
#include <cerrno>
#include <limits>
#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

namespace {

// The connections sending a file, in the order they began.
QList<const HTTPConnection*>& envois() {
    static QList<const HTTPConnection*> l;
    return l;
}

} // namespace

HTTPConnection::HTTPConnection(QTcpSocket* socket, const QString& rootDir, const DelaisServeur& delais,
                               qint64 numero, QObject* parent)
    : QObject(parent), socket_(socket), rootDir_(rootDir), delais_(delais), numero_(numero) {
    socket_->setParent(this);
    inactivite_.setSingleShot(true);
    inactivite_.setInterval(delais.inactivite);
    connect(&inactivite_, &QTimer::timeout, this, [this] {
        // A client being answered reads what the system holds for it at its own pace, of which the server
        // sees nothing until the system gives the socket room again, many seconds later at a phone's pace: it
        // goes once it has taken nothing for `arretReponse`.
        if (repondu_ && (socket_->bytesToWrite() > 0 || enAttenteSysteme() > 0)) {
            const qint64 reste = enAttenteSysteme();
            if (reste < resteVu_)
                sansProgres_.start();
            resteVu_ = reste;
            if (!sansProgres_.hasExpired(delais_.arretReponse)) {
                inactivite_.start();
                return;
            }
        }
        Fermer();
    });
    echeance_.setSingleShot(true);
    echeance_.setInterval(delais.requete);
    connect(&echeance_, &QTimer::timeout, this, &HTTPConnection::Fermer);
    echeanceReponse_.setSingleShot(true);
    connect(&echeanceReponse_, &QTimer::timeout, this, &HTTPConnection::Fermer);
    vidange_.setInterval(kIntervalleVidange);
    connect(&vidange_, &QTimer::timeout, this, &HTTPConnection::vider);
    connect(socket_, &QTcpSocket::readyRead, this, &HTTPConnection::DataAvailable);
    connect(socket_, &QTcpSocket::bytesWritten, this, &HTTPConnection::SendProgress);
    // Only a connection sending the file ends a transfer: others come and go meanwhile.
    connect(socket_, &QTcpSocket::errorOccurred, this, [this] {
        if (envoiFichier_) {
            envoiFichier_ = false;
            finirEnvoi();
        }
    });
    connect(socket_, &QTcpSocket::disconnected, this, [this] {
        arreterLecture(); // its descriptor is closed
        deleteLater();
    });
    // The request stays in the socket's buffer (peeked, not read): once it is whole, the full buffer
    // keeps the socket from reading on.
    socket_->setReadBufferSize(kLigneMax + 1);
    inactivite_.start();
    DataAvailable();
}

HTTPConnection::~HTTPConnection() {
    if (envoiFichier_)
        finirEnvoi();
}

void HTTPConnection::commencerEnvoi() {
    envois().append(this);
    MMobile::mobileIsLoading = true;
    MMobile::mobileTotalBytes = totalBytes / 1000;
    MMobile::mobileTransferedBytes = 0;
}

void HTTPConnection::finirEnvoi() {
    const bool montre = envoiMontre();
    envois().removeOne(this);
    if (envois().isEmpty()) {
        MMobile::mobileIsLoading = false;
        if (montre)
            MMobile::mobileTransferedBytes = cumulBytes / 1000;
        return;
    }
    // The transfer still under way that began last is shown in its place.
    if (montre) {
        const HTTPConnection* suivante = envois().constLast();
        MMobile::mobileTotalBytes = suivante->totalBytes / 1000;
        suivante->montrerProgression();
    }
}

bool HTTPConnection::envoiMontre() const {
    return !envois().isEmpty() && envois().constLast() == this;
}

void HTTPConnection::Fermer() {
    fermee_ = true;
    if (envoiFichier_) {
        envoiFichier_ = false;
        finirEnvoi();
    }
    inactivite_.stop();
    echeance_.stop();
    echeanceReponse_.stop();
    vidange_.stop();
    arreterLecture();
    // Reset, not closed: the system would otherwise keep sending what it holds of the reply to a client
    // that does not read it, for minutes.
    if (const qintptr fd = socket_->socketDescriptor(); fd >= 0) {
        const linger sansDelai{1, 0};
        ::setsockopt(int(fd), SOL_SOCKET, SO_LINGER, &sansDelai, sizeof sansDelai);
    }
    socket_->abort();
    deleteLater();
}

double HTTPConnection::Debit() const {
    if (!debutReponse_.isValid())
        return 0;
    // What the system still holds is not taken yet: a client that reads nothing has its sending buffer
    // filled at once. Over one second at least, so that a client just come in, which has taken no more
    // than its receiving buffer, does not read as faster than one that has been taking its reply.
    const qint64 pris = std::max<qint64>(0, cumulBytes - enAttenteSysteme());
    return double(pris) / double(std::max<qint64>(debutReponse_.elapsed(), 1000));
}

void HTTPConnection::DataAvailable() {
    if (repondu_)
        return;
    const QByteArray recu = socket_->peek(socket_->bytesAvailable());
    // Each byte keeps the connection from going idle, but not past the request's deadline.
    if (!recu.isEmpty() && !echeance_.isActive())
        echeance_.start();
    inactivite_.start();
    const qsizetype fin = recu.indexOf('\n');
    const qsizetype retour = recu.indexOf('\r');
    const qsizetype coupe = retour >= 0 && (fin < 0 || retour < fin) ? retour : fin;
    if (coupe < 0) {
        if (recu.size() > kLigneMax)
            Fermer();
        return;
    }
    repondu_ = true;
    echeance_.stop();
    // One answer per connection, sent whole even when the client ends its sending after its request:
    // QTcpSocket would take that end for the connection closing and drop the reply not yet sent. So
    // the socket reads no more (its buffer, not empty, is made full), and what comes after is read
    // here and dropped.
    socket_->setReadBufferSize(recu.size());
    lecture_ = new QSocketNotifier(socket_->socketDescriptor(), QSocketNotifier::Read, this);
    connect(lecture_, &QSocketNotifier::activated, this, &HTTPConnection::ecarter);
    ProcessHeaders(recu.left(coupe));
}

void HTTPConnection::ecarter() {
    char tampon[16384];
    const ssize_t lus = ::recv(int(socket_->socketDescriptor()), tampon, sizeof tampon, MSG_DONTWAIT);
    if (lus > 0 || (lus < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)))
        return;
    if (lus == 0) {
        // The client sends nothing more: the reply goes on.
        lecture_->setEnabled(false);
        return;
    }
    // Reset by the client.
    Fermer();
}

void HTTPConnection::arreterLecture() {
    if (!lecture_)
        return;
    lecture_->setEnabled(false); // at once: the descriptor may be closed before it goes
    lecture_->deleteLater();
    lecture_ = nullptr;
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
    const bool ouvert = !fichier.isEmpty() && fichier_.open(QIODevice::ReadOnly);
    // The reply has its deadline, however slowly its client reads.
    const qint64 octets = ouvert && !tete ? fichier_.size() : 0;
    const qint64 delai =
        qint64(delais_.reponse) + (delais_.debitMinimal > 0 ? octets * 1000 / delais_.debitMinimal : 0);
    echeanceReponse_.start(int(std::min<qint64>(delai, std::numeric_limits<int>::max())));
    sansProgres_.start();
    debutReponse_.start();
    cumulBytes = 0;
    if (!ouvert) {
        if (!tete)
            socket_->write("Error 404.");
        terminer();
        return;
    }
    totalBytes = fichier_.size();
    socket_->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(totalBytes) + "\r\n\r\n");
    if (tete) {
        fichier_.close();
        terminer();
        return;
    }
    envoiFichier_ = true;
    commencerEnvoi();
    envoyerSuite();
}

void HTTPConnection::SendProgress(qint64 envoyes) {
    inactivite_.start();
    sansProgres_.start();
    resteVu_ = enAttenteSysteme();
    cumulBytes += envoyes;
    if (envoiFichier_) {
        montrerProgression();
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
    if (!fichier_.isOpen() && socket_->bytesToWrite() == 0)
        terminer();
}

void HTTPConnection::montrerProgression() const {
    if (!envoiMontre())
        return;
    // What the system holds still has not reached the client.
    MMobile::mobileTransferedBytes = std::max<qint64>(0, cumulBytes - enAttenteSysteme()) / 1000;
}

qint64 HTTPConnection::enAttenteSysteme() const {
    int octets = 0;
    const qintptr fd = socket_->socketDescriptor();
    return fd >= 0 && ::ioctl(int(fd), SIOCOUTQ, &octets) == 0 ? octets : 0;
}

void HTTPConnection::terminer() {
    // The system may hold much of the reply still: the connection stays until the client has taken it, so
    // that its deadlines and a stop of the server still cut it.
    if (const qint64 reste = socket_->bytesToWrite() == 0 ? enAttenteSysteme() : 0; reste > 0) {
        if (!vidange_.isActive()) {
            resteSysteme_ = reste;
            vidange_.start();
        }
        return;
    }
    vidange_.stop();
    // SendComplete: the whole answer has gone out.
    if (envoiFichier_) {
        envoiFichier_ = false;
        finirEnvoi();
    }
    // Closes once the bytes still queued here have gone out.
    socket_->disconnectFromHost();
}

void HTTPConnection::vider() {
    const qint64 reste = enAttenteSysteme();
    // The client takes the reply: it is not idle.
    if (reste < resteSysteme_) {
        inactivite_.start();
        sansProgres_.start();
    }
    resteSysteme_ = reste;
    if (envoiFichier_ && envoiMontre())
        MMobile::mobileTransferedBytes = (cumulBytes - reste) / 1000;
    if (reste == 0)
        terminer();
}

HTTPServer::HTTPServer(QObject* parent, DelaisServeur delais) : QObject(parent), delais_(delais) {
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
    QList<HTTPConnection*> ouvertes = findChildren<HTTPConnection*>(Qt::FindDirectChildrenOnly);
    ouvertes.removeIf([](const HTTPConnection* c) { return c->Fermee(); });
    return ouvertes;
}

void HTTPServer::accepter() {
    while (QTcpSocket* socket = serveur_.nextPendingConnection()) {
        const QList<HTTPConnection*> ouvertes = Connexions();
        if (ouvertes.size() >= kConnexionsMax) {
            HTTPConnection* partante = nullptr;
            for (HTTPConnection* c : ouvertes)
                if (c->EnAttenteDeRequete() && (!partante || c->Numero() < partante->Numero()))
                    partante = c;
            // Every one is being answered: the slowest reader goes.
            if (!partante)
                for (HTTPConnection* c : ouvertes)
                    if (!partante || c->Debit() < partante->Debit())
                        partante = c;
            partante->Fermer();
        }
        new HTTPConnection(socket, rootDir, delais_, ++acceptees_, this);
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
