#include "db/lsDBErreurs.h"

#define MRT_TABLE lsDBErreurs
#define MRT_TABLE_DEF "db/lsDBErreurs.def"
#include "core/TextTable.inc"
