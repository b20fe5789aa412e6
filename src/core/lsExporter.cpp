/*
 * Defines the export texts by giving TextTable.inc their list.
 */
#include "core/lsExporter.h"

#define MRT_TABLE lsExporter
#define MRT_TABLE_DEF "core/lsExporter.def"
#include "core/TextTable.inc"
