#pragma once

#include "core/Localisation.h"

// Texts of the statistics window and of its computations.
namespace lsStats {
#define MRT_TEXT(name, english) MRT_TEXT_DECLARE_ONE(name, english)
#include "stats/lsStats.def"
#undef MRT_TEXT
const QList<TextEntry>& Entrees();
} // namespace lsStats
