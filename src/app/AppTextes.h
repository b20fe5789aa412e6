#pragma once

#include "core/Localisation.h"

// Texts of the application object (keys "App.<name>").
namespace AppTextes {
#define MRT_TEXT(name, english) MRT_TEXT_DECLARE_ONE(name, english)
#include "app/AppTextes.def"
#undef MRT_TEXT
const QList<TextEntry>& Entrees();
} // namespace AppTextes
