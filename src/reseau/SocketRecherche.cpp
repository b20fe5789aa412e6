#include "reseau/SocketRecherche.h"

#include "core/AdresseWeb.h"
#include "core/EcritureAtomique.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

SocketRecherche::SocketRecherche(bool differe, int delaiTransfert, QObject* parent)
    : QObject(parent), differe_(differe), delai_(delaiTransfert),
      gestionnaire_(new QNetworkAccessManager(this)) {}

SocketRecherche::SocketRecherche(bool differe, int delaiTransfert, QNetworkAccessManager& gestionnaire,
                                 QObject* parent)
    : QObject(parent), differe_(differe), delai_(delaiTransfert), gestionnaire_(&gestionnaire) {}

SocketRecherche::~SocketRecherche() {
    Deconnecter();
}

void SocketRecherche::Masquer(const QString& secret) {
    if (!secret.isEmpty() && !secrets_.contains(secret))
        secrets_ << secret;
}

QString SocketRecherche::Masque(QString texte) const {
    for (const QString& s : secrets_) {
        texte.replace(s, QStringLiteral("…"));
        // Error texts may give the address percent-encoded.
        texte.replace(QString::fromLatin1(QUrl::toPercentEncoding(s)), QStringLiteral("…"));
    }
    return texte;
}

void SocketRecherche::Deconnecter() {
    if (!reponse_)
        return;
    QNetworkReply* r = reponse_;
    reponse_ = nullptr;
    r->disconnect(this);
    r->abort();
    r->deleteLater();
}

void SocketRecherche::Envoyer(const RequeteHttp& requete, const QString& destination) {
    Deconnecter();
    if (!AdresseWeb::Permise(requete.url)) {
        // Refused like a transfer error, on a later turn as the network's would come.
        QTimer::singleShot(0, this,
                           [this] { Q_EMIT Erreur(tr("Only http and https addresses can be requested")); });
        return;
    }
    QNetworkRequest q(requete.url);
    // Each request carries its own time-out: a shared manager may hold another.
    q.setTransferTimeout(delai_);
    q.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    for (const auto& [nom, valeur] : requete.entetes)
        q.setRawHeader(nom, valeur);
    if (!requete.typeContenu.isEmpty())
        q.setHeader(QNetworkRequest::ContentTypeHeader, requete.typeContenu);
    QNetworkReply* r = gestionnaire_->sendCustomRequest(q, requete.methode.toLatin1(), requete.corps);
    reponse_ = r;
    connect(r, &QNetworkReply::downloadProgress, this,
            [this](qint64 recu, qint64 total) { Q_EMIT ProgresReception(recu, total < 0 ? 0 : total); });
    connect(r, &QNetworkReply::uploadProgress, this, [this](qint64 envoye, qint64 total) {
        if (envoye > 0 || total > 0)
            Q_EMIT ProgresEnvoi(envoye, total > envoye ? total - envoye : 0);
    });
    connect(r, &QNetworkReply::finished, this, [this, r, destination] { termine(r, destination); });
}

void SocketRecherche::termine(QNetworkReply* r, const QString& destination) {
    if (r != reponse_)
        return;
    reponse_ = nullptr;
    r->deleteLater();
    const QVariant statut = r->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int erreur = r->error();
    if (!statut.isValid() || (erreur > 0 && erreur < 200)) {
        // No whole HTTP reply: refused connection, time-out, certificate, name, cut transfer...
        Q_EMIT Erreur(Masque(r->errorString()));
        return;
    }
    const EcritureAtomique::Resultat ecrit = EcritureAtomique::EcrireFichier(destination, r->readAll());
    if (!ecrit) {
        Q_EMIT Erreur(Masque(ecrit.cause));
        return;
    }
    const QString url = Masque(r->url().toString());
    const int code = statut.toInt();
    if (!differe_) {
        Q_EMIT FichierRecu(url, code, destination);
        return;
    }
    QTimer::singleShot(0, this,
                       [this, url, code, destination] { Q_EMIT FichierRecu(url, code, destination); });
}
