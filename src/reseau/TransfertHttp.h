#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

// One HTTP request: method, address, body with its type, and headers.
struct RequeteHttp {
    QString methode = QStringLiteral("GET");
    QUrl url;
    QByteArray corps;
    QByteArray typeContenu;
    QList<QPair<QByteArray, QByteArray>> entetes;
    // The address came from downloaded code or from a reply: it must not reach the local machine or
    // network (see ControleAdresses). Redirects are checked whatever this says.
    bool controlee = false;
};

// One transfer through a manager, with the program's rules: only http and https; the host of a
// checked address is resolved first, every address it has is checked and the connection goes to the
// checked address (the name serves for the Host header and the certificate), so a name that changes
// its answers between the check and the connection reaches nothing else; each redirect is followed
// by hand and checked the same way; an idle time-out, a total time limit and a size cap end the
// transfer with an error; a transfer that the server cuts is an error, never a reply. The reply is
// read as it comes through a bounded buffer, and counted against the cap as it is read.
class TransfertHttp : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kTailleMax = 32 * 1024 * 1024;
    // Bytes of a reply that the network access holds before they are read here: what a transfer holds
    // stays within the cap and this, however fast the server sends.
    static constexpr qint64 kTamponReponse = 1024 * 1024;
    static constexpr int kRedirectionsMax = 5;
    // The total time limit of a transfer (ms): a process-wide setting, 60 s unless changed.
    static constexpr int kDelaiTotalDefaut = 60000;
    inline static const QString kCleDelaiTotal = QStringLiteral("internet/delai_total_transfert");
    static int DelaiTotal();
    static void DefinirDelaiTotal(int ms);

    TransfertHttp(QNetworkAccessManager& gestionnaire, RequeteHttp requete, int delaiInactivite,
                  QObject* parent = nullptr);
    ~TransfertHttp() override;

    // Starts the transfer; Fini comes on a later turn of the event loop, never inside Lancer.
    void Lancer();
    // Drops the transfer: no signal comes afterwards.
    void Abandonner();
    // Neither finished nor dropped (nor gone with its manager).
    bool EnCours() const { return !fini_; }

    // Once Fini: the status (0 when the transfer failed), the body, the failure's text, the address
    // that answered.
    int Statut() const { return statut_; }
    const QByteArray& Corps() const { return corps_; }
    const QString& Erreur() const { return erreur_; }
    // The failure was a host name that did not resolve.
    bool NomIntrouvable() const { return nomIntrouvable_; }
    const QUrl& Url() const { return url_; }

Q_SIGNALS:
    void ProgresReception(qint64 recu, qint64 total); // total 0: not announced
    void ProgresEnvoi(qint64 envoye, qint64 total);
    void Fini();

private:
    void etape(bool controler);
    void resolu(const QList<QHostAddress>& adresses);
    void envoyerA(int indice);
    void envoyer(const QUrl& cible, bool parAdresse);
    void lire(QNetworkReply* r);
    void recu();
    void echec(const QString& texte);
    void nomIntrouvable();
    void finir();
    void arreterReseau();

    QPointer<QNetworkAccessManager> gestionnaire_; // gone with the program: the transfer ends silently
    RequeteHttp requete_;
    int delai_;
    QUrl url_; // the address asked for at this step, with its host name
    int redirections_ = 0;
    QList<QHostAddress> adresses_; // the checked addresses of the host, in the order they are tried
    int indiceAdresse_ = 0;
    int recherche_ = -1; // the host look-up under way
    QTimer* minuterieTotale_;
    QTimer* minuterieNom_;
    QPointer<QNetworkReply> reponse_;
    bool tropGrande_ = false;
    bool nomIntrouvable_ = false;
    bool fini_ = false;
    bool abandonne_ = false;
    int statut_ = 0;
    QByteArray corps_;
    QString erreur_;
};
