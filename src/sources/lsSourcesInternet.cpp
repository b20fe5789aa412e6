/*
 * Builds this namespace's text table; both macros must precede the include.
 */
#include "sources/lsSourcesInternet.h"

#define MRT_TABLE lsSourcesInternet
#define MRT_TABLE_DEF "sources/lsSourcesInternet.def"
#include "core/TextTable.inc"
