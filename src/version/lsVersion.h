#pragma once

#include "core/Localisation.h"

// Texts of the version check.
namespace lsVersion {
#define MRT_TEXT(name, english) MRT_TEXT_DECLARE_ONE(name, english)
#include "version/lsVersion.def"
#undef MRT_TEXT
const QList<TextEntry>& Entrees();
} // namespace lsVersion
