/*
 * Defines the menu and tooltip texts through TextTable.inc.
 */
#include "core/lsMenus.h"

#define MRT_TABLE lsMenus
#define MRT_TABLE_DEF "core/lsMenus.def"
#include "core/TextTable.inc"
