/*
 * Builds the lsScripts text table: the macros below parameterize the shared TextTable.inc.
 */
#include "scripts/lsScripts.h"

#define MRT_TABLE lsScripts
#define MRT_TABLE_DEF "scripts/lsScripts.def"
#include "core/TextTable.inc"
