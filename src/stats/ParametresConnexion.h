#pragma once

#include <QString>

class mrtDatabase;
class ReglagesProfil;

// How to open the active profile's database once more, for a job on another thread.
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

    // The active profile's values, read on the interface thread.
    static ParametresConnexion DuProfil(const ReglagesProfil& reglages);
    bool operator==(const ParametresConnexion&) const = default;
    // Connects `base` with them; false (errorCode set) when it could not.
    bool Connecter(mrtDatabase& base) const;
};
