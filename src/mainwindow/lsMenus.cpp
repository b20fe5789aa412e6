#include "mainwindow/lsMenus.h"

#define MRT_TEXT(name, english) MRT_TEXT_DEFINE_ONE(lsMenus, name, english)
#include "mainwindow/lsMenus.def"
#undef MRT_TEXT

const QList<TextEntry>& lsMenus::Entrees() {
    static const QList<TextEntry> entrees{
#define MRT_TEXT(name, english) MRT_TEXT_ENTRY_ONE(lsMenus, name, english)
#include "mainwindow/lsMenus.def"
#undef MRT_TEXT
    };
    return entrees;
}
