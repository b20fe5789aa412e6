#pragma once

#include "core/Localisation.h"

// Texts of the setup wizard (keys "WPrefs_Assistant.<name>").
namespace TextesAssistant {
#define MRT_TEXT(name, english) MRT_TEXT_DECLARE_ONE(name, english)
#include "setupwizard/TextesAssistant.def"
#undef MRT_TEXT
const QList<TextEntry>& Entrees();
} // namespace TextesAssistant
