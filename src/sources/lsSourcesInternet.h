#pragma once

#include "core/Localisation.h"

// Texts of the built-in web sources' readers and of the DVDfr terms window.
namespace lsSourcesInternet {
#define MRT_TEXT(name, english) MRT_TEXT_DECLARE_ONE(name, english)
#include "sources/lsSourcesInternet.def"
#undef MRT_TEXT
const QList<TextEntry>& Entrees();
} // namespace lsSourcesInternet
