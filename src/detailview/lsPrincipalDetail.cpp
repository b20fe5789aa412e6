/*
 * Expands the same .def list twice, into definitions and then table rows, so a line added there
 * reaches both.
 */
#include "detailview/lsPrincipalDetail.h"

#define MRT_TEXT(name, english) MRT_TEXT_DEFINE_ONE(lsPrincipal, name, english)
#include "detailview/lsPrincipalDetail.def"
#undef MRT_TEXT

const QList<TextEntry>& lsPrincipal::EntreesDetail() {
    static const QList<TextEntry> entrees{
#define MRT_TEXT(name, english) MRT_TEXT_ENTRY_ONE(lsPrincipal, name, english)
#include "detailview/lsPrincipalDetail.def"
#undef MRT_TEXT
    };
    return entrees;
}
