/*
 * Derives the connection parameters from the settings again on each call, keeping no copy.
 */
#include "hote/ContexteFenetre.h"

#include "db/ParametresConnexion.h"
#include "prefs/ReglagesPreferences.h"

ParametresConnexion ContexteFenetre::Connexion() const {
    return ParametresConnexion::DuProfil(ReglagesOuProgramme(reglages));
}
