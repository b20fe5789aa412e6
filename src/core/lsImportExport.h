#pragma once

#include "core/Localisation.h"

// Texts of the import and export windows.
namespace lsImportExport {
#define MRT_TEXT(name, english) MRT_TEXT_DECLARE_ONE(name, english)
#include "core/lsImportExport.def"
#undef MRT_TEXT
const QList<TextEntry>& Entrees();
} // namespace lsImportExport
