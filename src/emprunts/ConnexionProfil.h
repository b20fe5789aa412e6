#pragma once

#include "db/SqlOutils.h"
#include "emprunts/ErreurBase.h"

#include <QString>
#include <memory>

class mrtDatabase;

// What a job needs to open its own connection to the active profile's database. Read on the
// interface thread; the connection is opened on the thread that uses it.
struct ParametresConnexion {
    QString type;
    QString fichier;
    QString hote;
    qint64 port = 0;
    QString base;
    QString utilisateur;
    QString motDePasse;
    QString prefixe;
    QString dossierTemporaire;
    SqlOutils::DelaisMySQL delais;

    // The active profile's values, and the shared connection's delays when there is one.
    static ParametresConnexion ProfilActif();

    // A new connection on the calling thread; none, and the failure in `erreur`, when it fails.
    std::unique_ptr<mrtDatabase> Ouvrir(ErreurBase& erreur) const;
};
