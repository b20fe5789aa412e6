#pragma once

#include "core/Localisation.h"

// Texts of the preferences window; their keys are those of the preferences module.
namespace TextesPreferences {
#define MRT_TEXT(name, english) MRT_TEXT_DECLARE_ONE(name, english)
#include "preferences/TextesPreferences.def"
#undef MRT_TEXT
const QList<TextEntry>& Entrees();
} // namespace TextesPreferences
