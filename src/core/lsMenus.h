#pragma once

#include "core/Localisation.h"

// Texts of the menu commands and of the toolbar tooltips.
namespace lsMenus {
#define MRT_TEXT(name, english) MRT_TEXT_DECLARE_ONE(name, english)
#include "core/lsMenus.def"
#undef MRT_TEXT
const QList<TextEntry>& Entrees();
} // namespace lsMenus
