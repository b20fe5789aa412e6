#pragma once

// What the preferences window is asked: the page shown first (0: every page).
struct DemandePreferences {
    int page = 0;
};
