#pragma once

#include "core/Localisation.h"

// Display labels of the film, poster and loan columns.
namespace lsDB {
#define MRT_TEXT(name, english) MRT_TEXT_DECLARE_ONE(name, english)
#include "db/lsDB.def"
#undef MRT_TEXT
const QList<TextEntry>& Entrees();
} // namespace lsDB
