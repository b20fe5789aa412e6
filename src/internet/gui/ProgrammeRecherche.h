#pragma once

#include "internet/gui/WRechercheInternet.h"

class CacheTelechargements;
class CredentialStore;

// The internet search window's services in the program: the profile's folders and addresses, the
// run's download cache, the TMDb key from the credential store (none: the system's keyring) and the
// roles option kept in the active profile.
ServicesFenetreRecherche ServicesRechercheProgramme(ReglagesProfil& reglages, RapportErreurs& erreurs,
                                                    CacheTelechargements& cache, CredentialStore* secrets,
                                                    FabriqueLecteurs lecteurs,
                                                    std::function<void(const QUrl&)> ouvrirUrl);
