#pragma once

#include "core/Localisation.h"

// Texts of the mobile window.
namespace lsMobile {
#define MRT_TEXT(name, english) MRT_TEXT_DECLARE_ONE(name, english)
#include "mobile/lsMobile.def"
#undef MRT_TEXT
const QList<TextEntry>& Entrees();
} // namespace lsMobile
