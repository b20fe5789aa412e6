#pragma once

#include "core/Localisation.h"

// Texts of the preferences module.
namespace MPref2 {
#define MRT_TEXT(name, english) MRT_TEXT_DECLARE_ONE(name, english)
#include "prefs/MPref2Textes.def"
#undef MRT_TEXT
const QList<TextEntry>& Entrees();
} // namespace MPref2

// Texts of the list-column settings.
namespace MPrefsListe {
#define MRT_TEXT(name, english) MRT_TEXT_DECLARE_ONE(name, english)
#include "prefs/MPrefsListeTextes.def"
#undef MRT_TEXT
const QList<TextEntry>& Entrees();
} // namespace MPrefsListe
