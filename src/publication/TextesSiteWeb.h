#pragma once

#include "core/Localisation.h"

// Texts of the site theme editor that its other tables lack: the captions of labels with no default text,
// what an unreadable theme file gives.
namespace TextesSiteWeb {
#define MRT_TEXT(name, english) MRT_TEXT_DECLARE_ONE(name, english)
#include "publication/TextesSiteWeb.def"
#undef MRT_TEXT
const QList<TextEntry>& Entrees();
} // namespace TextesSiteWeb
