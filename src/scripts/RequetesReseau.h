#pragma once

#include "reseau/TransfertHttp.h"
#include "scripts/EnvListe.h"

#include <QObject>
#include <QString>
#include <memory>

class CacheTelechargements;
class QNetworkAccessManager;

// Script requests over the network: http and https only, never to the local machine or network,
// each transfer bounded by time-outs and a size, redirects only to an address as safe (TransfertHttp);
// a cut or capped transfer is an error. Replies are kept in the download cache (one file per
// address in `dossierTemporaire`) and a later request for the same address is answered from it.
class RequetesReseau : public RequetesScript {
public:
    RequetesReseau(QNetworkAccessManager& reseau, CacheTelechargements* cache, QString dossierTemporaire,
                   int delaiMs = 30000);
    ~RequetesReseau() override;
    void Envoyer(const RequeteScript& requete, Rappel rappel) override;
    void Abandonner() override;

private:
    QNetworkAccessManager& reseau_;
    CacheTelechargements* cache_;
    QString dossier_;
    int delai_;
    std::unique_ptr<QObject> garde_; // owns the connections; replaced to drop them all
};
