#pragma once

#include "db/mrtDBDisplay.h"

// The active profile's settings that the film list uses, read from the preferences store.
namespace FilmListPreferences {

// Date format, decimal separator, currency, article display and title sorting; a setting the
// profile lacks takes the default a new profile gets.
mrtDisplaySettings DisplaySettings();

// "preferences_generales/afficher_sorties": whether the built-in views include films taken out.
bool IncludeOut();

} // namespace FilmListPreferences
