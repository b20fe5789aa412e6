/*
 * Expands one list of texts twice: into the definitions of the texts, then into the table Entrees
 * returns.
 */
#include "controls/mrtMXCV.h"

#define MRT_TEXT(name, english) MRT_TEXT_DEFINE_ONE(mrtMXCV, name, english)
#include "controls/mrtMXCV.def"
#undef MRT_TEXT

const QList<TextEntry>& mrtMXCV::Entrees() {
    static const QList<TextEntry> entrees{
#define MRT_TEXT(name, english) MRT_TEXT_ENTRY_ONE(mrtMXCV, name, english)
#include "controls/mrtMXCV.def"
#undef MRT_TEXT
    };
    return entrees;
}
