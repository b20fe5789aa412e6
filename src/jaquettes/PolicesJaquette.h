#pragma once

#include <QStringList>

// The font names the cover's font menus offer: every installed family, in ascending order, and always
// "Arial" (fontconfig maps it to a metric-compatible font), so the default row exists.
QStringList PolicesJaquette();
// The same from a given list of families (the installed ones in the program).
QStringList PolicesJaquette(QStringList familles);
