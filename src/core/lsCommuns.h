#pragma once

#include "core/Localisation.h"

// The common interface texts.
namespace lsCommuns {
#define MRT_TEXT(name, english) MRT_TEXT_DECLARE_ONE(name, english)
#include "core/lsCommuns.def"
#undef MRT_TEXT
const QList<TextEntry>& Entrees();
} // namespace lsCommuns
