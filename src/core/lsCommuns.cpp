/*
 * Defines the common texts by giving TextTable.inc their list.
 */
#include "core/lsCommuns.h"

#define MRT_TABLE lsCommuns
#define MRT_TABLE_DEF "core/lsCommuns.def"
#include "core/TextTable.inc"
