#pragma once

#include "core/Localisation.h"

// Error messages of the database layer's own checks (prefix, files).
namespace lsDBErreurs {
#define MRT_TEXT(name, english) MRT_TEXT_DECLARE_ONE(name, english)
#include "db/lsDBErreurs.def"
#undef MRT_TEXT
const QList<TextEntry>& Entrees();
} // namespace lsDBErreurs
