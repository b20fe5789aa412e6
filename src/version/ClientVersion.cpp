#include "version/ClientVersion.h"

#include "core/EcritureAtomique.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>

ClientVersion::ClientVersion(QNetworkAccessManager* reseau, ConfigurationVersion configuration,
                             QObject* parent)
    : QObject(parent), reseau_(reseau), configuration_(std::move(configuration)) {}

ClientVersion::~ClientVersion() {
    if (reponse_) {
        reponse_->disconnect(this);
        reponse_->abort();
        reponse_->deleteLater();
    }
}

void ClientVersion::Envoyer() {
    QNetworkRequest requete = VerificationVersion::Requete(configuration_.site, configuration_.version);
    const QUrl adresse = requete.url();
    if (!reseau_ || adresse.scheme() != QStringLiteral("https") || adresse.host().isEmpty()) {
        // Only the maker's HTTPS address is asked; anything else fails as an unknown protocol.
        QMetaObject::invokeMethod(
            this, [this] { Q_EMIT Echec(int(QNetworkReply::ProtocolUnknownError)); }, Qt::QueuedConnection);
        return;
    }
    if (!configuration_.autoritesSupplementaires.isEmpty()) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.addCaCertificates(configuration_.autoritesSupplementaires);
        requete.setSslConfiguration(tls);
    }
    reponse_ = reseau_->get(requete);
    connect(reponse_, &QNetworkReply::finished, this, &ClientVersion::fini);
    // A version file is small: a larger answer is not one.
    connect(reponse_, &QNetworkReply::downloadProgress, this, [this](qint64 recus, qint64) {
        if (recus > kTailleMax && reponse_)
            reponse_->abort();
    });
}

void ClientVersion::fini() {
    QNetworkReply* reponse = reponse_;
    reponse_ = nullptr;
    if (!reponse)
        return;
    reponse->deleteLater();
    const int statut = reponse->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (statut != 0 && statut != 200) {
        Q_EMIT Echec(statut);
        return;
    }
    // No answer at all, or one cut short (a cut transfer is an error, never a reply).
    if (reponse->error() != QNetworkReply::NoError || statut == 0) {
        Q_EMIT Echec(reponse->error() != QNetworkReply::NoError ? int(reponse->error()) : -1);
        return;
    }
    const QByteArray contenu = reponse->readAll();
    const std::optional<InfoVersion> info = VerificationVersion::Lire(contenu, configuration_.anglais);
    if (!info) {
        Q_EMIT Echec(-1);
        return;
    }
    if (!configuration_.fichierCible.isEmpty())
        EcritureAtomique::EcrireFichier(configuration_.fichierCible, contenu);
    Q_EMIT Recu(*info);
}
