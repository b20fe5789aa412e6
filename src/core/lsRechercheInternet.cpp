/*
 * Expands one list twice, into the texts' definitions and into the rows of Entrees, which
 * therefore cannot differ.
 */
#include "core/lsRechercheInternet.h"

#define MRT_TEXT(name, english) MRT_TEXT_DEFINE_ONE(lsRechercheInternet, name, english)
#include "core/lsRechercheInternet.def"
#undef MRT_TEXT

const QList<TextEntry>& lsRechercheInternet::Entrees() {
    // Built once, at the first call.
    static const QList<TextEntry> entrees{
#define MRT_TEXT(name, english) MRT_TEXT_ENTRY_ONE(lsRechercheInternet, name, english)
#include "core/lsRechercheInternet.def"
#undef MRT_TEXT
    };
    return entrees;
}
