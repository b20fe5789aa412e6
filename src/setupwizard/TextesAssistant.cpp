/*
 * Builds the wizard's text table from its .def file through TextTable.inc.
 */
#include "setupwizard/TextesAssistant.h"

#define MRT_TABLE TextesAssistant
#define MRT_TABLE_KEY "WPrefs_Assistant"
#define MRT_TABLE_DEF "setupwizard/TextesAssistant.def"
#include "core/TextTable.inc"
