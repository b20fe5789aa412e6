#include "core/lsImportExport.h"

#define MRT_TEXT(name, english) MRT_TEXT_DEFINE_ONE(lsImportExport, name, english)
#include "core/lsImportExport.def"
#undef MRT_TEXT

const QList<TextEntry>& lsImportExport::Entrees() {
    static const QList<TextEntry> entrees{
#define MRT_TEXT(name, english) MRT_TEXT_ENTRY_ONE(lsImportExport, name, english)
#include "core/lsImportExport.def"
#undef MRT_TEXT
    };
    return entrees;
}
