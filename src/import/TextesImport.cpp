#include "import/TextesImport.h"

#define MRT_TABLE TextesImport
#define MRT_TABLE_DEF "import/TextesImport.def"
#include "core/TextTable.inc"
