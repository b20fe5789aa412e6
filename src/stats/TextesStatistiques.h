#pragma once

#include "core/Localisation.h"

// Texts that the statistics computations add to those of the window.
namespace TextesStatistiques {
#define MRT_TEXT(name, english) MRT_TEXT_DECLARE_ONE(name, english)
#include "stats/TextesStatistiques.def"
#undef MRT_TEXT
const QList<TextEntry>& Entrees();
} // namespace TextesStatistiques
