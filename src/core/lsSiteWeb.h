#pragma once

#include "core/Localisation.h"

// Texts of the web-site publishing and its theme editor.
namespace lsSiteWeb {
#define MRT_TEXT(name, english) MRT_TEXT_DECLARE_ONE(name, english)
#include "core/lsSiteWeb.def"
#undef MRT_TEXT
const QList<TextEntry>& Entrees();
} // namespace lsSiteWeb
