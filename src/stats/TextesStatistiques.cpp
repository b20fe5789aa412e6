/*
 * Names the table and its definition list for the included code.
 */
#include "stats/TextesStatistiques.h"

#define MRT_TABLE TextesStatistiques
#define MRT_TABLE_DEF "stats/TextesStatistiques.def"
#include "core/TextTable.inc"
