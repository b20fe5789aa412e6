/*
 * Names the table and its definition file for the shared TextTable.inc, included last.
 */
#include "reseau/lsReseau.h"

#define MRT_TABLE lsReseau
#define MRT_TABLE_DEF "reseau/lsReseau.def"
#include "core/TextTable.inc"
