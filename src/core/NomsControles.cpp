/*
 * Names the table and its list file for TextTable.inc, which reads both macros.
 */
#include "core/NomsControles.h"

#define MRT_TABLE NomsControles
#define MRT_TABLE_DEF "core/NomsControles.def"
#include "core/TextTable.inc"
