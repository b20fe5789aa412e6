/*
 * Sets the table's name and entry list ahead of the shared include.
 */
#include "mainwindow/lsMenus.h"

#define MRT_TABLE lsMenus
#define MRT_TABLE_DEF "mainwindow/lsMenus.def"
#include "core/TextTable.inc"
