/*
 * Names the table and its .def list in macros, which must come before TextTable.inc.
 */
#include "smartfolder/lsSmartSearch.h"

#define MRT_TABLE lsSmartSearch
#define MRT_TABLE_DEF "smartfolder/lsSmartSearch.def"
#include "core/TextTable.inc"
