#pragma once

#include "db/ParametresConnexion.h"

class RapportTravail;

// The repair of a database in the old format, on a connection of its own: the films' flags set to
// "OUI" or "NON", then the file and folder links still in the colon form turned into paths. Each
// change is listed; only films whose path changed are written and counted. A stop is honoured
// between films. A database found gone (its link lost, its SQLite file no longer a database) ends the
// repair with its error. So does one that refuses the flags or a film's write as it would any (locked by
// another program, a read-only file, a full disk: for SQLite the file, its folder and why are named),
// then the count of films found and left unchanged.
void ReparerBase(const ParametresConnexion& connexion, RapportTravail& rapport);
