/*
 * Generates the window's text table by including TextTable.inc with two macros set.
 */
#include "import/lsImporter.h"

#define MRT_TABLE lsImporter
#define MRT_TABLE_DEF "import/lsImporter.def"
#include "core/TextTable.inc"
