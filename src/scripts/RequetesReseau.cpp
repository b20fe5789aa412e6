#include "scripts/RequetesReseau.h"

#include "core/AdresseWeb.h"
#include "core/EcritureAtomique.h"
#include "reseau/AccesReseau.h"
#include "scripts/lsScripts.h"

#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUuid>

#include <utility>

RequetesReseau::RequetesReseau(QNetworkAccessManager& reseau, CacheTelechargements* cache,
                               QString dossierTemporaire, int delaiMs)
    : reseau_(reseau), cache_(cache), dossier_(std::move(dossierTemporaire)), delai_(delaiMs),
      garde_(std::make_unique<QObject>()) {}

RequetesReseau::~RequetesReseau() {
    Abandonner();
}

void RequetesReseau::Abandonner() {
    // The replies are children of the guard: take them out before it goes, or they go with it.
    const std::unique_ptr<QObject> ancien = std::exchange(garde_, std::make_unique<QObject>());
    for (QNetworkReply* r : ancien->findChildren<QNetworkReply*>()) {
        r->setParent(nullptr);
        r->disconnect();
        r->abort();
        r->deleteLater();
    }
}

void RequetesReseau::Envoyer(const RequeteScript& requete, Rappel rappel) {
    const QString adresse = requete.url.toString(QUrl::FullyEncoded);
    const QString cle = CacheTelechargements::Cle(requete.methode, adresse);
    if (!AdresseWeb::Permise(requete.url)) {
        const QString erreur = lsScripts::kAdresseRefusee().arg(adresse);
        QTimer::singleShot(0, garde_.get(), [requete, rappel, erreur] { rappel(requete, {0, {}, erreur}); });
        return;
    }
    if (const QString enCache = cache_ ? cache_->Fichier(cle) : QString(); !enCache.isEmpty()) {
        QFile f(enCache);
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray corps = f.readAll();
            QTimer::singleShot(0, garde_.get(), [requete, rappel, corps] {
                rappel(requete, {200, corps, {}});
            });
            return;
        }
    }
    QNetworkRequest r(requete.url);
    r.setTransferTimeout(delai_);
    r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    r.setMaximumRedirectsAllowed(5);
    for (const auto& [nom, valeur] : requete.entetes)
        r.setRawHeader(nom, valeur);
    QNetworkReply* reponse = reseau_.sendCustomRequest(r, requete.methode.toUtf8());
    reponse->setParent(garde_.get());
    QObject::connect(reponse, &QNetworkReply::downloadProgress, reponse, [reponse](qint64 recus, qint64) {
        if (recus > kTailleMax)
            reponse->abort();
    });
    QObject::connect(reponse, &QNetworkReply::finished, garde_.get(), [this, reponse, requete, rappel, cle] {
        reponse->deleteLater();
        Reponse resultat;
        resultat.statut = reponse->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        resultat.corps = reponse->readAll();
        if (resultat.statut == 0)
            resultat.erreur = reponse->errorString();
        // Only a whole reply with status 200 answers a later request.
        if (resultat.statut == 200 && reponse->error() == QNetworkReply::NoError && cache_ &&
            !dossier_.isEmpty()) {
            const QString fichier =
                QDir(dossier_).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
            if (EcritureAtomique::EcrireFichier(fichier, resultat.corps)) {
                cache_->Noter(cle, fichier);
                cache_->Confirmer(cle, fichier);
            }
        }
        rappel(requete, resultat);
    });
}
