#pragma once

#include "core/Localisation.h"

// Texts of the saved-search editor: the operators of a criterion row and the name label.
namespace lsSmartSearch {
#define MRT_TEXT(name, english) MRT_TEXT_DECLARE_ONE(name, english)
#include "smartfolder/lsSmartSearch.def"
#undef MRT_TEXT
const QList<TextEntry>& Entrees();
} // namespace lsSmartSearch
