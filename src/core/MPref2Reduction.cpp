/*
 * Expands one list file twice, redefining MRT_TEXT for each pass, so the text functions and the
 * table's listing come from the same lines.
 */
#include "core/MPref2Reduction.h"

#define MRT_TEXT(name, english) MRT_TEXT_DEFINE_ONE(MPref2, name, english)
#include "core/MPref2Reduction.def"
#undef MRT_TEXT

const QList<TextEntry>& MPref2::EntreesReduction() {
    // Built at the first call and kept, so the returned reference stays valid.
    static const QList<TextEntry> entrees{
#define MRT_TEXT(name, english) MRT_TEXT_ENTRY_ONE(MPref2, name, english)
#include "core/MPref2Reduction.def"
#undef MRT_TEXT
    };
    return entrees;
}
