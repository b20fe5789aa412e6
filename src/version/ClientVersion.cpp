#include "version/ClientVersion.h"

#include "core/CommunDivers.h"
#include "core/EcritureAtomique.h"
#include "core/TexteCourt.h"
#include "core/lsPrincipal.h"
#include "reseau/LectureBorneeReponse.h"
#include "reseau/TransfertHttp.h"
#include "reseau/lsReseau.h"
#include "version/lsVersion.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSslConfiguration>

namespace {
// Bytes of the answer held by the network access before they are read.
constexpr qint64 kTampon = 64 * 1024;

// A network access of the check's own, set as `modele` is: a request that a silent server holds, and
// that the check abandons, holds back no other check's.
QNetworkAccessManager* accesPropre(const QNetworkAccessManager* modele, QObject* parent) {
    if (!modele)
        return nullptr;
    auto* acces = new QNetworkAccessManager(parent);
    acces->setObjectName(modele->objectName());
    acces->setTransferTimeout(modele->transferTimeout());
    acces->setRedirectPolicy(modele->redirectPolicy());
    acces->setProxy(modele->proxy());
    return acces;
}
} // namespace

ClientVersion::ClientVersion(QNetworkAccessManager* reseau, ConfigurationVersion configuration,
                             QObject* parent)
    : QObject(parent), reseau_(accesPropre(reseau, this)), configuration_(std::move(configuration)) {}

ClientVersion::~ClientVersion() {
    echeance_.Arreter();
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
            this,
            [this, adresse] {
                Q_EMIT Echec(int(QNetworkReply::ProtocolUnknownError),
                             lsVersion::kAdresseRefusee().arg(adresse.toString(QUrl::RemoveUserInfo)));
            },
            Qt::QueuedConnection);
        return;
    }
    if (!configuration_.autoritesSupplementaires.isEmpty()) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.addCaCertificates(configuration_.autoritesSupplementaires);
        requete.setSslConfiguration(tls);
    }
    // A compressed answer is counted as it inflates, against the version file's own cap.
    requete.setDecompressedSafetyCheckThreshold(-1);
    contenu_.clear();
    tropGrand_ = false;
    reponse_ = reseau_->get(requete);
    echeance_.Armer(reponse_, TransfertHttp::DelaiTotal());
    // A version file is small: a larger answer is not one. It is counted as it is read, through a
    // bounded buffer.
    Reseau::BornerTampon(*reponse_, kTampon);
    connect(reponse_, &QNetworkReply::readyRead, this, &ClientVersion::lire);
    connect(reponse_, &QNetworkReply::finished, this, &ClientVersion::fini);
}

void ClientVersion::lire() {
    if (reponse_)
        Reseau::LireDansLaLimite(*reponse_, contenu_, kTailleMax, tropGrand_);
}

void ClientVersion::fini() {
    const bool depassee = echeance_.Depassee();
    echeance_.Arreter();
    lire();
    QNetworkReply* reponse = reponse_;
    reponse_ = nullptr;
    if (!reponse)
        return;
    reponse->deleteLater();
    const QByteArray contenu = std::exchange(contenu_, QByteArray());
    if (depassee) {
        // The aborted request's connection may still wait on the server (a proxy that never opens the
        // tunnel, a handshake never answered), and the next requests to it would queue behind: it goes.
        if (reseau_)
            reseau_->clearConnectionCache();
        Q_EMIT Echec(int(QNetworkReply::TimeoutError), echeance_.Texte());
        return;
    }
    if (tropGrand_) {
        Q_EMIT Echec(-1, lsReseau::kReponseTropGrande().arg(kTailleMax / (1024 * 1024)));
        return;
    }
    const int statut = reponse->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (statut != 0 && statut != 200) {
        // A redirect that is not followed (to a less safe address or another scheme, or one that never
        // ends) is told for what it is, not by its status.
        // One that names no place is told by its status.
        const QNetworkReply::NetworkError erreur = reponse->error();
        const QByteArray place = reponse->rawHeader("Location");
        const QUrl lieu = reponse->url().resolved(QUrl(QString::fromUtf8(place)));
        QString raison =
            QStringLiteral("HTTP ") + QString::number(statut) + u' ' + Commun::GetHTTPStatusCode(statut);
        if (erreur == QNetworkReply::TooManyRedirectsError)
            raison = lsReseau::kTropDeRedirections();
        else if (!place.trimmed().isEmpty() &&
                 (erreur == QNetworkReply::InsecureRedirectError ||
                  (erreur == QNetworkReply::ProtocolUnknownError && statut >= 300 && statut < 400)))
            raison = lsReseau::kRedirectionRefusee().arg(
                Commun::AdresseCourte(lieu.toString(QUrl::RemoveUserInfo)));
        Q_EMIT Echec(statut, raison);
        return;
    }
    // No answer at all, or one cut short (a cut transfer is an error, never a reply).
    if (reponse->error() != QNetworkReply::NoError || statut == 0) {
        if (reponse->error() == QNetworkReply::NoError)
            Q_EMIT Echec(-1, lsPrincipal::kFichierDeVerificationDeVersionIncorrect());
        else if (statut != 0)
            Q_EMIT Echec(int(reponse->error()), Reseau::RaisonReponseIncomplete(*reponse));
        else
            Q_EMIT Echec(int(reponse->error()), reponse->errorString());
        return;
    }
    // A well-formed page that offers no version number (a site's error page, an empty "version2") is
    // not a version file: read as one, it would say the program is up to date.
    const std::optional<InfoVersion> info = VerificationVersion::Lire(contenu, configuration_.anglais);
    const QString offerte = info ? info->version.trimmed() : QString();
    if (offerte.isEmpty() || offerte.front() < u'0' || offerte.front() > u'9') {
        Q_EMIT Echec(-1, lsPrincipal::kFichierDeVerificationDeVersionIncorrect());
        return;
    }
    if (!configuration_.fichierCible.isEmpty())
        EcritureAtomique::EcrireFichier(configuration_.fichierCible, contenu);
    Q_EMIT Recu(*info);
}
