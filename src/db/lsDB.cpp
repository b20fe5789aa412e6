/*
 * Expands one .def list twice, into the label definitions and into the table that Entrees returns.
 */
#include "db/lsDB.h"

#define MRT_TEXT(name, english) MRT_TEXT_DEFINE_ONE(lsDB, name, english)
#include "db/lsDB.def"
#undef MRT_TEXT

const QList<TextEntry>& lsDB::Entrees() {
    static const QList<TextEntry> entrees{
#define MRT_TEXT(name, english) MRT_TEXT_ENTRY_ONE(lsDB, name, english)
#include "db/lsDB.def"
#undef MRT_TEXT
    };
    return entrees;
}
