#include "mainwindow/lsPublication.h"

#define MRT_TEXT(name, english) MRT_TEXT_DEFINE_ONE(lsPublication, name, english)
#include "mainwindow/lsPublication.def"
#undef MRT_TEXT

const QList<TextEntry>& lsPublication::Entrees() {
    static const QList<TextEntry> entrees{
#define MRT_TEXT(name, english) MRT_TEXT_ENTRY_ONE(lsPublication, name, english)
#include "mainwindow/lsPublication.def"
#undef MRT_TEXT
    };
    return entrees;
}
