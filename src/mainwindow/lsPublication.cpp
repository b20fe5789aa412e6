/*
 * Defines the table from the same entry list its header declares.
 */
#include "mainwindow/lsPublication.h"

#define MRT_TABLE lsPublication
#define MRT_TABLE_DEF "mainwindow/lsPublication.def"
#include "core/TextTable.inc"
