#include "prefs/KeychainCredentialStore.h"

#include "core/Commun.h"
#include "prefs/MPref2Textes.h"

#include <QEventLoop>
#include <QTimer>
#include <functional>
#include <qt6keychain/keychain.h>

namespace {

QString entree(const QString& profil, const QString& cle) {
    return profil + u'/' + cle;
}

// Runs a keychain job and waits for it at most `attenteMs`. The job deletes itself when it ends,
// also after the wait was given up; `fin` is only called while this function waits. Returns false
// when the job did not finish in time. The wait holds back the user's input: a key or click then
// would run a window's command inside the caller's.
bool executer(QKeychain::Job* job, int attenteMs, const std::function<void(QKeychain::Job*)>& fin = {}) {
    job->setAutoDelete(true);
    QEventLoop boucle;
    bool fini = false;
    // The connection lives as long as `boucle`: a job that ends after the wait reaches nothing here.
    QObject::connect(job, &QKeychain::Job::finished, &boucle, [&](QKeychain::Job* j) {
        fini = true;
        if (fin)
            fin(j);
        boucle.quit();
    });
    QTimer::singleShot(attenteMs, &boucle, &QEventLoop::quit);
    job->start();
    if (!fini)
        boucle.exec(QEventLoop::ExcludeUserInputEvents);
    return fini;
}

// Why a job that failed or did not end in time gave up the keyring, as the user reads it.
QString raisonEchec(bool fini, const QString& texte, int attenteMs) {
    if (!fini)
        return Commun::LibelleDynamique(MPref2::kPrefsTrousseauMuet(),
                                        QString::number((attenteMs + 999) / 1000));
    return Commun::LibelleDynamique(MPref2::kPrefsTrousseauRefus(), texte);
}

} // namespace

KeychainCredentialStore::KeychainCredentialStore(const QString& service, int attenteMs)
    : service_(service), attenteMs_(attenteMs) {}

QString KeychainCredentialStore::ReadSecret(const QString& profil, const QString& cle) {
    const QString k = entree(profil, cle);
    if (session_.contains(k) || !disponible_)
        return session_.value(k);
    auto* job = new QKeychain::ReadPasswordJob(service_);
    job->setKey(k);
    QString valeur;
    QKeychain::Error erreur = QKeychain::NoError;
    QString texte;
    const bool fini = executer(job, attenteMs_, [&](QKeychain::Job* j) {
        erreur = j->error();
        if (erreur == QKeychain::NoError)
            valeur = static_cast<QKeychain::ReadPasswordJob*>(j)->textData();
        else
            texte = j->errorString();
    });
    if (!fini || (erreur != QKeychain::NoError && erreur != QKeychain::EntryNotFound)) {
        disponible_ = false;
        raison_ = raisonEchec(fini, texte, attenteMs_);
        return QString();
    }
    session_.insert(k, valeur);
    return valeur;
}

CredentialStore::Result KeychainCredentialStore::WriteSecret(const QString& profil, const QString& cle,
                                                             const QString& valeur) {
    const QString k = entree(profil, cle);
    if (!disponible_) {
        session_.insert(k, valeur);
        return valeur.isEmpty() ? Result::Kept : Result::SessionOnly;
    }
    if (session_.contains(k) && session_.value(k) == valeur)
        return Result::Kept;
    if (valeur.isEmpty()) {
        RemoveSecret(profil, cle);
        return Result::Kept;
    }
    session_.insert(k, valeur);
    auto* job = new QKeychain::WritePasswordJob(service_);
    job->setKey(k);
    job->setTextData(valeur);
    QKeychain::Error erreur = QKeychain::NoError;
    QString texte;
    const bool fini = executer(job, attenteMs_, [&](QKeychain::Job* j) {
        erreur = j->error();
        texte = j->errorString();
    });
    if (!fini || erreur != QKeychain::NoError) {
        disponible_ = false;
        raison_ = raisonEchec(fini, texte, attenteMs_);
        return Result::SessionOnly;
    }
    return Result::Kept;
}

void KeychainCredentialStore::RemoveSecret(const QString& profil, const QString& cle) {
    const QString k = entree(profil, cle);
    session_.insert(k, QString());
    if (!disponible_)
        return;
    auto* job = new QKeychain::DeletePasswordJob(service_);
    job->setKey(k);
    if (!executer(job, attenteMs_)) {
        disponible_ = false;
        raison_ = raisonEchec(false, QString(), attenteMs_);
    }
}
