/*
 * Sets the table's name and source, then includes the shared template.
 */
#include "publication/TextesSiteWeb.h"

#define MRT_TABLE TextesSiteWeb
#define MRT_TABLE_DEF "publication/TextesSiteWeb.def"
#include "core/TextTable.inc"
