#include "controls/mrtMXCV.h"

#define MRT_TABLE mrtMXCV
#define MRT_TABLE_DEF "controls/mrtMXCV.def"
#include "core/TextTable.inc"
