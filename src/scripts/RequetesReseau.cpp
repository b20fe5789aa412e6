/*
 * Answers script requests through their callbacks, after checking in turn for a refused address, a
 * cached file and, failing both, a real transfer. Pending replies hang on one guard object, the
 * context of timers and connections and the parent of transfers, so replacing it cancels them
 * together. A successful transfer may be written to disk and noted in the cache for a later
 * request with the same key.
 */
#include "scripts/RequetesReseau.h"

#include "core/AdresseWeb.h"
#include "core/EcritureAtomique.h"
#include "core/LectureBornee.h"
#include "reseau/AccesReseau.h"
#include "reseau/TransfertHttp.h"
#include "scripts/lsScripts.h"

#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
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

// Swapping in a fresh guard first leaves the object ready for new requests. The old one dies when
// the function ends, and with it the refused and cached replies still waiting on its timers.
void RequetesReseau::Abandonner() {
    // The transfers are children of the guard: take them out before it goes, or they go with it.
    const std::unique_ptr<QObject> ancien = std::exchange(garde_, std::make_unique<QObject>());
    for (TransfertHttp* t : ancien->findChildren<TransfertHttp*>(Qt::FindDirectChildrenOnly)) {
        t->setParent(nullptr);
        // Disconnecting before the transfer is abandoned keeps its Fini from reaching a callback.
        t->disconnect();
        t->Abandonner();
        t->deleteLater();
    }
}

void RequetesReseau::Envoyer(const RequeteScript& requete, Rappel rappel) {
    const QString adresse = requete.url.toString(QUrl::FullyEncoded);
    const QString cle = CacheTelechargements::Cle(requete.methode, adresse);
    if (!AdresseWeb::Permise(requete.url)) {
        const QString erreur = lsScripts::kAdresseRefusee().arg(adresse);
        // The zero timer delays the callback until control is back in the event loop, so the
        // refusal does not arrive while the caller is still inside Envoyer.
        QTimer::singleShot(0, garde_.get(), [requete, rappel, erreur] { rappel(requete, {0, {}, erreur}); });
        return;
    }
    // Without a cache the path is empty and the request goes to the network, as it does when the
    // file cannot be read.
    if (const QString enCache = cache_ ? cache_->Fichier(cle) : QString(); !enCache.isEmpty()) {
        // No reply is kept past a transfer's cap: a larger file is not one, and the request goes out.
        if (LectureBornee::Lecture lu = LectureBornee::Lire(enCache, TransfertHttp::kTailleMax); lu.Lu()) {
            QTimer::singleShot(0, garde_.get(), [requete, rappel, corps = std::move(lu.octets)] {
                rappel(requete, {200, corps, {}});
            });
            return;
        }
    }
    // What a script asks for never reaches the local machine or network.
    RequeteHttp http;
    http.methode = requete.methode;
    http.url = requete.url;
    http.entetes = requete.entetes;
    http.controlee = true;
    auto* transfert = new TransfertHttp(reseau_, http, delai_, garde_.get());
    if (requete.progres)
        QObject::connect(transfert, &TransfertHttp::ProgresReception, garde_.get(), requete.progres);
    QObject::connect(transfert, &TransfertHttp::Fini, garde_.get(), [this, transfert, requete, rappel, cle] {
        transfert->deleteLater();
        Reponse resultat;
        resultat.statut = transfert->Statut();
        resultat.corps = transfert->Corps();
        resultat.erreur = transfert->Erreur();
        resultat.hoteIntrouvable = transfert->NomIntrouvable();
        // Only a whole reply with status 200 answers a later request.
        if (resultat.statut == 200 && requete.enCache && cache_ && !dossier_.isEmpty()) {
            const QString fichier =
                QDir(dossier_).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
            if (EcritureAtomique::EcrireFichier(fichier, resultat.corps)) {
                cache_->Noter(cle, fichier);
                cache_->Confirmer(cle, fichier);
            }
        }
        // Called last, so that a callback repeating the request can already find the reply in the
        // cache.
        rappel(requete, resultat);
    });
    transfert->Lancer();
}
