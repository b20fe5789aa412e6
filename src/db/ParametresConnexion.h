#pragma once

#include "db/SqlOutils.h"

#include <QString>

class mrtDatabase;
class ReglagesProfil;

// How to open the active profile's database once more, for a job on another thread. Read on the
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
    static ParametresConnexion DuProfil(const ReglagesProfil& reglages);

    bool operator==(const ParametresConnexion& autre) const;
    // Connects `base` with them; false (errorCode set) when it could not.
    bool Connecter(mrtDatabase& base) const;
};
