#include "core/lsDBDetail.h"

#define MRT_TEXT(name, english) MRT_TEXT_DEFINE_ONE(lsDBDetail, name, english)
#include "core/lsDBDetail.def"
#undef MRT_TEXT

const QList<TextEntry>& lsDBDetail::Entrees() {
    static const QList<TextEntry> entrees{
#define MRT_TEXT(name, english) MRT_TEXT_ENTRY_ONE(lsDBDetail, name, english)
#include "core/lsDBDetail.def"
#undef MRT_TEXT
    };
    return entrees;
}
