#pragma once

#include "core/Localisation.h"

// Texts of the main window.
namespace lsPrincipal {
#define MRT_TEXT(name, english) MRT_TEXT_DECLARE_ONE(name, english)
#include "core/lsPrincipal.def"
#undef MRT_TEXT
const QList<TextEntry>& Entrees();
} // namespace lsPrincipal
