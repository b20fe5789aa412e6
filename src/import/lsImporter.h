#pragma once

#include "core/Localisation.h"

// Texts of the import window's tabs.
namespace lsImporter {
#define MRT_TEXT(name, english) MRT_TEXT_DECLARE_ONE(name, english)
#include "import/lsImporter.def"
#undef MRT_TEXT
const QList<TextEntry>& Entrees();
} // namespace lsImporter
