/*
 * One .def list yields both the message definitions and their table.
 */
#include "db/lsDBErreurs.h"

// Undefined after the include because Entrees redefines it.
#define MRT_TEXT(name, english) MRT_TEXT_DEFINE_ONE(lsDBErreurs, name, english)
#include "db/lsDBErreurs.def"
#undef MRT_TEXT

const QList<TextEntry>& lsDBErreurs::Entrees() {
    static const QList<TextEntry> entrees{
#define MRT_TEXT(name, english) MRT_TEXT_ENTRY_ONE(lsDBErreurs, name, english)
#include "db/lsDBErreurs.def"
#undef MRT_TEXT
    };
    return entrees;
}
