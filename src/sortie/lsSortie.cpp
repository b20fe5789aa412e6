/*
 * Feeds the lsSortie table to the shared text-table include.
 */
#include "sortie/lsSortie.h"

#define MRT_TABLE lsSortie
#define MRT_TABLE_DEF "sortie/lsSortie.def"
#include "core/TextTable.inc"
