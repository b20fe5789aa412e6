/*
 * Builds the lsExport text table by including the shared table code with both macros set.
 */
#include "export/lsExport.h"

#define MRT_TABLE lsExport
#define MRT_TABLE_DEF "export/lsExport.def"
#include "core/TextTable.inc"
