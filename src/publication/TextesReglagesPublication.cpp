/*
 * Names this table, its source and "MPref2" before the shared template.
 */
#include "publication/TextesReglagesPublication.h"

#define MRT_TABLE TextesReglagesPublication
#define MRT_TABLE_DEF "publication/TextesReglagesPublication.def"
#define MRT_TABLE_KEY "MPref2"
#include "core/TextTable.inc"
