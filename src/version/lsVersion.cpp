/*
 * Defines the version check's texts from its table and definition file.
 */
#include "version/lsVersion.h"

#define MRT_TABLE lsVersion
#define MRT_TABLE_DEF "version/lsVersion.def"
#include "core/TextTable.inc"
