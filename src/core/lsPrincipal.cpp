/*
 * Defines the main window's texts through TextTable.inc.
 */
#include "core/lsPrincipal.h"

#define MRT_TABLE lsPrincipal
#define MRT_TABLE_DEF "core/lsPrincipal.def"
#include "core/TextTable.inc"
