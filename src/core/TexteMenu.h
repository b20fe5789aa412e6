#pragma once

#include <QString>

namespace Commun {

// A name that a menu item, an action or a push button shows as typed: they read "&" as the mark of a
// shortcut letter, so each one is doubled ("Films & Bè" shows "Films & Bè", not "Films _Bè").
QString TexteMenu(const QString& nom);
// What such a text shows: each shortcut mark taken out, "&&" a plain "&".
QString TexteSansMarque(const QString& texte);

} // namespace Commun
