#pragma once

#include "core/Localisation.h"

// The names of the controls that show no caption of their own (keys "NomsControles.<name>").
namespace NomsControles {
#define MRT_TEXT(name, english) MRT_TEXT_DECLARE_ONE(name, english)
#include "core/NomsControles.def"
#undef MRT_TEXT
const QList<TextEntry>& Entrees();
} // namespace NomsControles
