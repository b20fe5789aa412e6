#pragma once

#include "core/Localisation.h"

// Lines of the import readers about input they leave out.
namespace TextesImport {
#define MRT_TEXT(name, english) MRT_TEXT_DECLARE_ONE(name, english)
#include "import/TextesImport.def"
#undef MRT_TEXT
const QList<TextEntry>& Entrees();
} // namespace TextesImport
