/*
 * Defines the import and export texts through TextTable.inc.
 */
#include "core/lsImportExport.h"

#define MRT_TABLE lsImportExport
#define MRT_TABLE_DEF "core/lsImportExport.def"
#include "core/TextTable.inc"
