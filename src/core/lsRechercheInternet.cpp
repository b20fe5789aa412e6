#include "core/lsRechercheInternet.h"

#define MRT_TABLE lsRechercheInternet
#define MRT_TABLE_DEF "core/lsRechercheInternet.def"
#include "core/TextTable.inc"
