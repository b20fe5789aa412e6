/*
 * Hands the lsSiteWeb name and .def list to TextTable.inc, which expands them.
 */
#include "detailview/lsSiteWeb.h"

#define MRT_TABLE lsSiteWeb
#define MRT_TABLE_DEF "detailview/lsSiteWeb.def"
#include "core/TextTable.inc"
