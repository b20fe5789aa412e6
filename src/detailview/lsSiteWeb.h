/*
 * Turns each MRT_TEXT line of the .def list into a declaration, beside Entrees().
 */
#pragma once

#include "core/Localisation.h"

namespace lsSiteWeb {
#define MRT_TEXT(name, english) MRT_TEXT_DECLARE_ONE(name, english)
#include "detailview/lsSiteWeb.def"
#undef MRT_TEXT
const QList<TextEntry>& Entrees();
} // namespace lsSiteWeb
