#pragma once

#include <QString>

// The desktop's interface font, handed to a test program the way a desktop hands it, before its Qt
// application starts: MRT_THEME_BUREAU=<way>:<points>, the way one of
//   qt6ct  the qt6ct platform theme, the font in qt6ct/qt6ct.conf (offscreen platform);
//   kde    a KDE session's kdeglobals, read by Qt's own KDE theme (on an X server);
//   gtk    GNOME's GTK settings, gtk-3.0/settings.ini, through the gtk3 platform theme (on an X server);
//   xft    a 10-point GTK font and the X resource Xft.dpi at points / 10 times 96 dots per inch, as a desktop
//          scales its texts (on an X server).
// The theme's files lie in a private XDG_CONFIG_HOME; the X server is one of the program's own, started for
// it (Xvfb, no window manager) and stopped with it. CTest registers such cases with their environment.
namespace themebureau {

struct Theme {
    QString facon; // empty: the platform's default font, nothing set
    int points = 0;
    bool operator==(const Theme&) const = default;
};

// The theme this program was started with.
Theme Courant();
// Called by testsupport::PreparerDemarrage, before the application object exists.
void Preparer();
// Why the application did not get the theme's font: the theme's plugin missing (and the Debian package that
// brings it), or the font or dots per inch it handed another than the theme's; empty when it got it. Call it
// once the application object exists, before the program sets fonts of its own.
QString PoliceNonRecue();
// Writes qt6ct's settings file again, with the font of `points` and, when one is named, the colour scheme of
// qt6ct's own `couleurs` ("darker", "airy", ...), as its settings window does (a new file in place of the
// old): qt6ct then hands its font and palette again while the program runs.
bool ReecrireQt6ct(int points, const QString& couleurs = QString());

} // namespace themebureau
