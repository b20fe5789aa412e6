/*
 * Supplies the names that core/TextTable.inc needs to build this table.
 */
#include "preferences/TextesPreferences.h"

#define MRT_TABLE TextesPreferences
#define MRT_TABLE_KEY "MPref2"
#define MRT_TABLE_DEF "preferences/TextesPreferences.def"
#include "core/TextTable.inc"
