/*
 * Expands one list twice, into the texts' definitions and into the rows of Entrees, so both hold
 * the same texts.
 */
#include "core/lsConfirmations.h"

#define MRT_TEXT(name, english) MRT_TEXT_DEFINE_ONE(lsConfirmations, name, english)
#include "core/lsConfirmations.def"
#undef MRT_TEXT

const QList<TextEntry>& lsConfirmations::Entrees() {
    static const QList<TextEntry> entrees{
#define MRT_TEXT(name, english) MRT_TEXT_ENTRY_ONE(lsConfirmations, name, english)
#include "core/lsConfirmations.def"
#undef MRT_TEXT
    };
    return entrees;
}
