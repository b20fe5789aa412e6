/*
 * Sets the table's name and source, then includes the shared template.
 */
#include "publication/TextesClientPublication.h"

#define MRT_TABLE TextesClientPublication
#define MRT_TABLE_DEF "publication/TextesClientPublication.def"
#include "core/TextTable.inc"
