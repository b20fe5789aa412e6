/*
 * Defines the lsStats text table through TextTable.inc, which follows both macros.
 */
#include "stats/lsStats.h"

#define MRT_TABLE lsStats
#define MRT_TABLE_DEF "stats/lsStats.def"
#include "core/TextTable.inc"
