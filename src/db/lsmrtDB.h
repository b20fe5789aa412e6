#pragma once

#include "core/Localisation.h"

// Texts of the database layer and of the windows that maintain databases.
namespace lsmrtDB {
#define MRT_TEXT(name, english) MRT_TEXT_DECLARE_ONE(name, english)
#include "db/lsmrtDB.def"
#undef MRT_TEXT
const QList<TextEntry>& Entrees();
} // namespace lsmrtDB
