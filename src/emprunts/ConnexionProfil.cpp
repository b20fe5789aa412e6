/*
 * Connects a new database object and passes its ownership to the caller.
 */
#include "emprunts/ConnexionProfil.h"

#include "db/mrtDatabase.h"

std::unique_ptr<mrtDatabase> OuvrirConnexion(const ParametresConnexion& parametres, ErreurBase& erreur) {
    auto base = std::make_unique<mrtDatabase>();
    if (!parametres.Connecter(*base)) {
        // Taken now, because returning null destroys the connection that holds the message.
        erreur = ErreurBase::De(*base, false);
        return nullptr;
    }
    return base;
}
