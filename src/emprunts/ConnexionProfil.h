#pragma once

#include "db/ParametresConnexion.h"
#include "emprunts/ErreurBase.h"

#include <memory>

class mrtDatabase;

// A new connection on the calling thread; none, and the failure in `erreur`, when it fails.
std::unique_ptr<mrtDatabase> OuvrirConnexion(const ParametresConnexion& parametres, ErreurBase& erreur);
