#pragma once

#include "core/Localisation.h"

// Field labels written into the generated web site's parameter file.
namespace lsDBDetail {
#define MRT_TEXT(name, english) MRT_TEXT_DECLARE_ONE(name, english)
#include "core/lsDBDetail.def"
#undef MRT_TEXT
const QList<TextEntry>& Entrees();
} // namespace lsDBDetail
