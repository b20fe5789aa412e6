#pragma once

#include "core/Localisation.h"

// Texts of the preferences module that name the poster-width choices.
namespace MPref2 {
#define MRT_TEXT(name, english) MRT_TEXT_DECLARE_ONE(name, english)
#include "core/MPref2Reduction.def"
#undef MRT_TEXT
const QList<TextEntry>& EntreesReduction();
} // namespace MPref2
