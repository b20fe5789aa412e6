#pragma once

#include "core/Localisation.h"

// Texts of the export windows, the mobile companion and the backup.
namespace lsExporter {
#define MRT_TEXT(name, english) MRT_TEXT_DECLARE_ONE(name, english)
#include "core/lsExporter.def"
#undef MRT_TEXT
const QList<TextEntry>& Entrees();
} // namespace lsExporter
