#pragma once

#include "core/Localisation.h"

// Texts of the network transfers: refused addresses, cut, capped and overlong transfers.
namespace lsReseau {
#define MRT_TEXT(name, english) MRT_TEXT_DECLARE_ONE(name, english)
#include "reseau/lsReseau.def"
#undef MRT_TEXT
const QList<TextEntry>& Entrees();
} // namespace lsReseau
