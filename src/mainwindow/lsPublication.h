#pragma once

#include "core/Localisation.h"

// Texts of the publishing settings.
namespace lsPublication {
#define MRT_TEXT(name, english) MRT_TEXT_DECLARE_ONE(name, english)
#include "mainwindow/lsPublication.def"
#undef MRT_TEXT
const QList<TextEntry>& Entrees();
} // namespace lsPublication
