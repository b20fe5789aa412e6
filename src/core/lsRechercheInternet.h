#pragma once

#include "core/Localisation.h"

// Texts of the internet search and of the poster dialogs it opens.
namespace lsRechercheInternet {
#define MRT_TEXT(name, english) MRT_TEXT_DECLARE_ONE(name, english)
#include "core/lsRechercheInternet.def"
#undef MRT_TEXT
const QList<TextEntry>& Entrees();
} // namespace lsRechercheInternet
