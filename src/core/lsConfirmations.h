#pragma once

#include "core/Localisation.h"

// Texts of the confirmation and choice dialogs.
namespace lsConfirmations {
#define MRT_TEXT(name, english) MRT_TEXT_DECLARE_ONE(name, english)
#include "core/lsConfirmations.def"
#undef MRT_TEXT
const QList<TextEntry>& Entrees();
} // namespace lsConfirmations
