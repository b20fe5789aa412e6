/*
 * Both macros must be defined before the include that reads them.
 */
#include "mainwindow/lsImportExport.h"

#define MRT_TABLE lsImportExport
#define MRT_TABLE_DEF "mainwindow/lsImportExport.def"
#include "core/TextTable.inc"
