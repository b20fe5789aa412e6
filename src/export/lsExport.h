#pragma once

#include "core/Localisation.h"

// Texts of the export runs that the common tables lack.
namespace lsExport {
#define MRT_TEXT(name, english) MRT_TEXT_DECLARE_ONE(name, english)
#include "export/lsExport.def"
#undef MRT_TEXT
const QList<TextEntry>& Entrees();
} // namespace lsExport
