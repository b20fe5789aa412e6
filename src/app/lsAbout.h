#pragma once

#include "core/Localisation.h"

// Texts of the About window and the splash window's first progress text.
namespace lsAbout {
#define MRT_TEXT(name, english) MRT_TEXT_DECLARE_ONE(name, english)
#include "app/lsAbout.def"
#undef MRT_TEXT
const QList<TextEntry>& Entrees();
} // namespace lsAbout
