#pragma once

#include "prefs/PreferencesStore.h"

#include <QByteArray>
#include <QString>

// Where the preferences folder tree may lie.
struct PrefsLocations {
    QString applicationFolder; // holds the program; the portable marker is looked for here
    QString dataFolder;        // the user's application-data folder
    QString systemPrefsFolder; // where an older installation left its "Marovinta_prefs"
    // The folders of this platform: the program's folder, ~/.local/share and ~/.config.
    static PrefsLocations Platform();
};

namespace PrefsInit {

// Portable mode: this file beside the program puts the tree in "Marovinta_prefs" there.
inline constexpr const char* kMarqueurLocal = "MAROVINTA_LOCAL.TXT";

// The start page of the companion's server, written into "cache/mobile" at each start.
QByteArray PageMobile();

// Sets the global defaults, empties the profiles and prepares the folder tree. Returns the message
// to show before the program quits when a folder of the tree could not be made, or "" to go on.
QString PreferencesInit(PreferencesStore& store, const PrefsLocations& emplacements);

// The global values of a fresh store.
void SetGlobalDefaults(PreferencesStore& store);

} // namespace PrefsInit
