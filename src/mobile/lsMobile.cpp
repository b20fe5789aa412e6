/*
 * Passes the table's name and its .def list to the shared TextTable.inc.
 */
#include "mobile/lsMobile.h"

#define MRT_TABLE lsMobile
#define MRT_TABLE_DEF "mobile/lsMobile.def"
#include "core/TextTable.inc"
