/*
 * Sets the three table macros, then includes TextTable.inc to expand them.
 */
#include "app/AppTextes.h"

#define MRT_TABLE AppTextes
#define MRT_TABLE_KEY "App"
#define MRT_TABLE_DEF "app/AppTextes.def"
#include "core/TextTable.inc"
