/*
 * Defines the web-site texts by giving TextTable.inc their list.
 */
#include "core/lsSiteWeb.h"

#define MRT_TABLE lsSiteWeb
#define MRT_TABLE_DEF "core/lsSiteWeb.def"
#include "core/TextTable.inc"
