/*
 * Defines the field labels by giving TextTable.inc their list.
 */
#include "core/lsDBDetail.h"

#define MRT_TABLE lsDBDetail
#define MRT_TABLE_DEF "core/lsDBDetail.def"
#include "core/TextTable.inc"
