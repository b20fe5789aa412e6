#pragma once

#include "core/Localisation.h"

// Texts of the take-out window, the deletion and the multi-film editor that the common tables lack.
namespace lsSortie {
#define MRT_TEXT(name, english) MRT_TEXT_DECLARE_ONE(name, english)
#include "sortie/lsSortie.def"
#undef MRT_TEXT
const QList<TextEntry>& Entrees();
} // namespace lsSortie
