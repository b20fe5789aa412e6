#include "db/lsDB.h"

#define MRT_TABLE lsDB
#define MRT_TABLE_DEF "db/lsDB.def"
#include "core/TextTable.inc"
