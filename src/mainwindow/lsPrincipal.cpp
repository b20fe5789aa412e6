/*
 * The shared include takes its table name and entries from these macros.
 */
#include "mainwindow/lsPrincipal.h"

#define MRT_TABLE lsPrincipal
#define MRT_TABLE_DEF "mainwindow/lsPrincipal.def"
#include "core/TextTable.inc"
