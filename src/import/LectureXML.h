#pragma once

#include "import/DonneesImport.h"

class RapportTravail;

// Reads the program's own films XML file (and its loans file and poster folder when the parameters
// name them) into `donnees`, streaming: each file is checked, and its root's children counted, before
// its records are read, the loans file before the films are read. Counters are set to what was read;
// PreProcessError when the films file can't be used (nothing is then kept of it), has no child, or on a
// stop. A byte scanner reads the files it can be sure of and leaves the others to Qt's stream reader
// (Flux: the stream reader reads every file, to check the scanner against it).
enum class VoieLectureXML { Auto, Flux };
void XMLImport(const ParametresImport& parametres, DonneesImport& donnees, RapportTravail& rapport,
               VoieLectureXML voie = VoieLectureXML::Auto);
