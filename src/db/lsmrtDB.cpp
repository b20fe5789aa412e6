#include "db/lsmrtDB.h"

#define MRT_TABLE lsmrtDB
#define MRT_TABLE_DEF "db/lsmrtDB.def"
#include "core/TextTable.inc"
