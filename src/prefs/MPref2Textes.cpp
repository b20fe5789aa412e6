/*
 * Expands each .def list twice, once to define its texts and once to fill the list that Entrees()
 * returns, so a text added to a .def reaches both.
 */
#include "prefs/MPref2Textes.h"

#define MRT_TEXT(name, english) MRT_TEXT_DEFINE_ONE(MPref2, name, english)
#include "prefs/MPref2Textes.def"
#undef MRT_TEXT

#define MRT_TEXT(name, english) MRT_TEXT_DEFINE_ONE(MPrefsListe, name, english)
#include "prefs/MPrefsListeTextes.def"
#undef MRT_TEXT

const QList<TextEntry>& MPref2::Entrees() {
    // Built on the first call; later calls return the same list.
    static const QList<TextEntry> entrees{
#define MRT_TEXT(name, english) MRT_TEXT_ENTRY_ONE(MPref2, name, english)
#include "prefs/MPref2Textes.def"
#undef MRT_TEXT
    };
    return entrees;
}

const QList<TextEntry>& MPrefsListe::Entrees() {
    static const QList<TextEntry> entrees{
#define MRT_TEXT(name, english) MRT_TEXT_ENTRY_ONE(MPrefsListe, name, english)
#include "prefs/MPrefsListeTextes.def"
#undef MRT_TEXT
    };
    return entrees;
}
