#pragma once

#include "core/Localisation.h"

// Texts of the edit context menu of the text fields, text areas and combo boxes.
namespace mrtMXCV {
#define MRT_TEXT(name, english) MRT_TEXT_DECLARE_ONE(name, english)
#include "controls/mrtMXCV.def"
#undef MRT_TEXT
const QList<TextEntry>& Entrees();
} // namespace mrtMXCV
