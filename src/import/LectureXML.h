#pragma once

#include "import/DonneesImport.h"

class RapportTravail;

// Reads the program's own films XML file (and its loans file and poster folder when the parameters
// name them) into `donnees`, streaming: the films file is checked while its films are read, in one
// pass, after a count of its root's children from the bytes; the loans file is checked before the
// films are read. Counters are set to what was read; PreProcessError when the films file can't be
// used (nothing is then kept of it), has no child, or on a stop.
void XMLImport(const ParametresImport& parametres, DonneesImport& donnees, RapportTravail& rapport);
