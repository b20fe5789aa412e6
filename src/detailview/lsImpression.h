/*
 * Turns each MRT_TEXT line of the .def list into a declaration, beside the Entrees() list.
 */
#pragma once

#include "core/Localisation.h"

namespace lsImpression {
#define MRT_TEXT(name, english) MRT_TEXT_DECLARE_ONE(name, english)
#include "detailview/lsImpression.def"
#undef MRT_TEXT
const QList<TextEntry>& Entrees();
} // namespace lsImpression
