#pragma once

#include "import/DonneesImport.h"

class RapportTravail;

// Reads the program's own films XML file (and its loans file and poster folder when the parameters
// name them) into `donnees`, streaming: a first pass checks each file and counts the children of its
// root, the second reads the films and loans one by one. Counters are set to what was read;
// PreProcessError when the films file can't be used, has no child, or on a stop.
void XMLImport(const ParametresImport& parametres, DonneesImport& donnees, RapportTravail& rapport);
