#include "core/lsSiteWeb.h"

#define MRT_TEXT(name, english) MRT_TEXT_DEFINE_ONE(lsSiteWeb, name, english)
#include "core/lsSiteWeb.def"
#undef MRT_TEXT

const QList<TextEntry>& lsSiteWeb::Entrees() {
    static const QList<TextEntry> entrees{
#define MRT_TEXT(name, english) MRT_TEXT_ENTRY_ONE(lsSiteWeb, name, english)
#include "core/lsSiteWeb.def"
#undef MRT_TEXT
    };
    return entrees;
}
