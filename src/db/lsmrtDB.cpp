/*
 * Generates the texts and their lookup table from a single .def list.
 */
#include "db/lsmrtDB.h"

#define MRT_TEXT(name, english) MRT_TEXT_DEFINE_ONE(lsmrtDB, name, english)
#include "db/lsmrtDB.def"
#undef MRT_TEXT

const QList<TextEntry>& lsmrtDB::Entrees() {
    // Built once, on the first call.
    static const QList<TextEntry> entrees{
#define MRT_TEXT(name, english) MRT_TEXT_ENTRY_ONE(lsmrtDB, name, english)
#include "db/lsmrtDB.def"
#undef MRT_TEXT
    };
    return entrees;
}
