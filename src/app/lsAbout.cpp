/*
 * Generates the lsAbout texts by giving TextTable.inc a table name and definition file.
 */
#include "app/lsAbout.h"

#define MRT_TABLE lsAbout
#define MRT_TABLE_DEF "app/lsAbout.def"
#include "core/TextTable.inc"
