#include "mainwindow/lsPrincipal.h"

#define MRT_TEXT(name, english) MRT_TEXT_DEFINE_ONE(lsPrincipal, name, english)
#include "mainwindow/lsPrincipal.def"
#undef MRT_TEXT

const QList<TextEntry>& lsPrincipal::Entrees() {
    static const QList<TextEntry> entrees{
#define MRT_TEXT(name, english) MRT_TEXT_ENTRY_ONE(lsPrincipal, name, english)
#include "mainwindow/lsPrincipal.def"
#undef MRT_TEXT
    };
    return entrees;
}
