#pragma once

#include "core/Localisation.h"

// The main window's texts used by the detail view, the source list and the saved searches.
namespace lsPrincipal {
#define MRT_TEXT(name, english) MRT_TEXT_DECLARE_ONE(name, english)
#include "detailview/lsPrincipalDetail.def"
#undef MRT_TEXT
const QList<TextEntry>& EntreesDetail();
} // namespace lsPrincipal
