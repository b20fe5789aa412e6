#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTimer>

class QSocketNotifier;
class QTcpSocket;

// How long a client of the mobile file server may take (ms).
struct DelaisServeur {
    int inactivite = 5000; // without progress, before the connection is closed (a reply: `arretReponse`)
    int requete = 10000;   // from the first byte of a request to the end of its line
    // A whole reply, from its first byte: `reponse`, and one second more for every `debitMinimal`
    // bytes it carries (a client that reads more slowly than that is let go: a phone on a weak link reads
    // some tens of kilobytes a second).
    int reponse = 60000;
    qint64 debitMinimal = 8 * 1024;
    // A reply whose client takes none of it, for so long (ms), before the connection is closed.
    int arretReponse = 60000;
};

// One client of the mobile file server: it reads the request line, answers GET and HEAD for the
// served files (the file goes out in chunks, so memory stays bounded whatever its size) or
// "Error 404.", then closes once the client has taken the reply. Other methods, over-long request lines,
// connections idle for `delais.inactivite` (a client being answered: taking none of its reply for
// `delais.arretReponse`) and request lines not whole `delais.requete` after their first
// byte (however slowly they come) are closed without an answer; a reply not read whole by its deadline
// (DelaisServeur) is cut. It keeps the transfer state of MMobile.
class HTTPConnection : public QObject {
    Q_OBJECT
public:
    static constexpr int kDelaiInactif = DelaisServeur().inactivite;
    static constexpr qint64 kTailleMorceau = 65536; // bytes read from the file at a time
    static constexpr qint64 kFileEnvoi = 4 * 65536; // bytes queued on the socket at most
    static constexpr qsizetype kLigneMax = 8192;    // longest request line read
    static constexpr int kIntervalleVidange = 50;   // ms between looks at what the system still sends

    HTTPConnection(QTcpSocket* socket, const QString& rootDir, const DelaisServeur& delais, qint64 numero,
                   QObject* parent);
    ~HTTPConnection() override;

    // Closes the connection at once.
    void Fermer();
    // Closed, or waiting to go.
    bool Fermee() const { return fermee_; }
    // Its request line is still awaited.
    bool EnAttenteDeRequete() const { return !repondu_ && !fermee_; }
    // Its whole reply is handed to the system, which still holds some of it for the client.
    bool EnVidange() const { return vidange_.isActive(); }
    // The bytes of its reply the client took per millisecond since the reply began, over one second at
    // least (0 before).
    double Debit() const;
    // Its place in the order the server accepted its connections.
    qint64 Numero() const { return numero_; }

private:
    void DataAvailable();
    void ecarter();
    void arreterLecture();
    void ProcessHeaders(const QByteArray& ligne);
    void SendProgress(qint64 envoyes);
    void envoyerSuite();
    void terminer();
    void vider();
    // The bytes of the reply the system holds still, not yet taken by the client.
    qint64 enAttenteSysteme() const;
    // The transfer's figure: the bytes of the reply the client has taken.
    void montrerProgression() const;
    // The window shows one file transfer, the last begun of those under way, and "loading" while any is.
    void commencerEnvoi();
    void finirEnvoi();
    bool envoiMontre() const;

    QTcpSocket* socket_;
    QSocketNotifier* lecture_ = nullptr; // drops what the client sends after its request
    QString rootDir_;
    QFile fichier_;
    QTimer inactivite_;
    QTimer echeance_; // the request line's deadline, from its first byte
    QTimer echeanceReponse_;
    QTimer vidange_; // while the system sends the end of the reply
    qint64 resteSysteme_ = 0;
    QElapsedTimer sansProgres_; // since the client last took some of its reply
    qint64 resteVu_ = 0;        // what the system held of the reply at the last look
    QElapsedTimer debutReponse_;
    DelaisServeur delais_;
    qint64 numero_;
    bool fermee_ = false;
    bool repondu_ = false;
    bool envoiFichier_ = false;
    qint64 cumulBytes = 0;
    qint64 totalBytes = 0;
};

// The mobile file server: serves the files of `rootDir` (the mobile folder) to the companion. At most
// kConnexionsMax connections are open: when all are taken, a newcomer takes the place of the one that
// has waited longest for its request line, or when every one is being answered, of the one whose
// client reads its reply the most slowly. So clients that send their requests slowly or read their
// replies slowly never keep the companion out.
class HTTPServer : public QObject {
    Q_OBJECT
public:
    static constexpr int kConnexionsMax = 16;

    explicit HTTPServer(QObject* parent = nullptr, DelaisServeur delais = {});
    ~HTTPServer() override;

    QString rootDir;

    // Listens on `port` of every interface (0: a free port); false when it cannot (ErrorCode() tells why).
    bool Listen(int port);
    // Stops listening and closes every open connection.
    void StopListening();
    bool IsListening() const { return serveur_.isListening(); }
    int Port() const { return serveur_.serverPort(); }
    int ErrorCode() const { return int(serveur_.serverError()); }
    // Why the last Listen or accept failed, as the socket layer tells it.
    QString ErrorString() const { return serveur_.errorString(); }
    // The connections open now (not those closed and about to go).
    QList<HTTPConnection*> Connexions() const;
    // The address of this machine on the local network that the companion can reach: the first IPv4
    // address of an interface that is up and not a loopback, else 127.0.0.1.
    static QString LocalAddress();

Q_SIGNALS:
    // The server failed while listening (accepting a connection); the code of QAbstractSocket.
    void Error(int code);

private:
    void accepter();

    DelaisServeur delais_;
    qint64 acceptees_ = 0;
    QTcpServer serveur_;
};
