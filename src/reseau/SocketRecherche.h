#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "reseau/TransfertHttp.h"

#include <QNetworkReply>

class QNetworkAccessManager;

// An HTTP socket of the internet search: one request at a time, its reply body written into a file.
// Only http and https addresses go out; certificates are verified; a transfer idle for too long, too
// long in all, too large or cut is an error (see TransfertHttp). A deferred socket raises FichierRecu one
// turn of the event loop after the reply, so that a reader it feeds may send the next request from outside
// the socket's own event. Error texts never hold the texts given to Masquer (the TMDb key).
class SocketRecherche : public QObject {
    Q_OBJECT
public:
    // A socket with a manager of its own.
    explicit SocketRecherche(bool differe, int delaiTransfert, QObject* parent = nullptr);
    // A socket that sends through `gestionnaire` (the program's, see AccesReseau), which outlives it.
    SocketRecherche(bool differe, int delaiTransfert, QNetworkAccessManager& gestionnaire,
                    QObject* parent = nullptr);
    ~SocketRecherche() override;

    void Masquer(const QString& secret);
    // Sends `requete`; its reply goes into `destination`. A request still under way is dropped.
    void Envoyer(const RequeteHttp& requete, const QString& destination);
    // Drops the request under way: none of its events comes afterwards.
    void Deconnecter();
    bool EnCours() const { return transfert_ && transfert_->EnCours(); }

    // `texte` with every secret replaced by "…".
    QString Masque(QString texte) const;

Q_SIGNALS:
    void ProgresReception(qint64 recu, qint64 total);
    void ProgresEnvoi(qint64 envoye, qint64 reste);
    void Erreur(const QString& raison);
    void FichierRecu(const QString& url, int statut, const QString& fichier);

private:
    void termine(TransfertHttp* transfert, const QString& destination);

    bool differe_;
    int delai_;
    QNetworkAccessManager* gestionnaire_;
    QPointer<TransfertHttp> transfert_;
    QStringList secrets_;
};
