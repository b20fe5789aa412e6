#include "prefs/MPref2Textes.h"

#define MRT_TABLE MPref2
#define MRT_TABLE_DEF "prefs/MPref2Textes.def"
#include "core/TextTable.inc"

#define MRT_TABLE MPrefsListe
#define MRT_TABLE_DEF "prefs/MPrefsListeTextes.def"
#include "core/TextTable.inc"
