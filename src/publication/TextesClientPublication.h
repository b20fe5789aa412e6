#pragma once

#include "core/Localisation.h"

// Texts of the publishing run that its other tables lack.
namespace TextesClientPublication {
#define MRT_TEXT(name, english) MRT_TEXT_DECLARE_ONE(name, english)
#include "publication/TextesClientPublication.def"
#undef MRT_TEXT
const QList<TextEntry>& Entrees();
} // namespace TextesClientPublication
