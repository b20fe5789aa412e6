#include "core/lsCommuns.h"

#define MRT_TEXT(name, english) MRT_TEXT_DEFINE_ONE(lsCommuns, name, english)
#include "core/lsCommuns.def"
#undef MRT_TEXT

const QList<TextEntry>& lsCommuns::Entrees() {
    static const QList<TextEntry> entrees{
#define MRT_TEXT(name, english) MRT_TEXT_ENTRY_ONE(lsCommuns, name, english)
#include "core/lsCommuns.def"
#undef MRT_TEXT
    };
    return entrees;
}
