#pragma once

#include "core/Localisation.h"

// Captions of the publishing settings; their keys are those of the preferences module.
namespace TextesReglagesPublication {
#define MRT_TEXT(name, english) MRT_TEXT_DECLARE_ONE(name, english)
#include "publication/TextesReglagesPublication.def"
#undef MRT_TEXT
const QList<TextEntry>& Entrees();
} // namespace TextesReglagesPublication
