#include "app/lsAbout.h"

#define MRT_TEXT(name, english) MRT_TEXT_DEFINE_ONE(lsAbout, name, english)
#include "app/lsAbout.def"
#undef MRT_TEXT

const QList<TextEntry>& lsAbout::Entrees() {
    static const QList<TextEntry> entrees{
#define MRT_TEXT(name, english) MRT_TEXT_ENTRY_ONE(lsAbout, name, english)
#include "app/lsAbout.def"
#undef MRT_TEXT
    };
    return entrees;
}
