#pragma once

#include "core/Localisation.h"

// Texts of the search scripts: their errors, the script manager and the update check.
namespace lsScripts {
#define MRT_TEXT(name, english) MRT_TEXT_DECLARE_ONE(name, english)
#include "scripts/lsScripts.def"
#undef MRT_TEXT
const QList<TextEntry>& Entrees();
} // namespace lsScripts
