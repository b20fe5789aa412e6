#pragma once

#include "db/mrtDBDisplay.h"

class ReglagesProfil;

// The active profile's settings that the film list uses, read from the preferences store.
namespace FilmListPreferences {

// Date format, decimal separator, currency, article display and title sorting; a setting the
// profile lacks takes the default a new profile gets.
mrtDisplaySettings DisplaySettings(const ReglagesProfil& reglages);
mrtDisplaySettings DisplaySettings(); // the preferences store's

// "preferences_generales/afficher_sorties": whether the built-in views include films taken out.
bool IncludeOut(const ReglagesProfil& reglages);
bool IncludeOut();

} // namespace FilmListPreferences
