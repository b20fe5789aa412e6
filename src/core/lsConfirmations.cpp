#include "core/lsConfirmations.h"

#define MRT_TABLE lsConfirmations
#define MRT_TABLE_DEF "core/lsConfirmations.def"
#include "core/TextTable.inc"
