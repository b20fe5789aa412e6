/*
 * Hands the lsImpression name and .def list to TextTable.inc, which expands them.
 */
#include "detailview/lsImpression.h"

#define MRT_TABLE lsImpression
#define MRT_TABLE_DEF "detailview/lsImpression.def"
#include "core/TextTable.inc"
