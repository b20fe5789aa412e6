#pragma once

#include <functional>

class QAction;
class QMenu;
class QPushButton;

// `bouton` opens a pop-up menu on its press (mouse, Space, Return, a screen reader's press), under it where
// the screen leaves room; the style draws the menu's mark. `remplir` fills the menu anew at each opening,
// `choisir` receives the entry picked (a dismissed menu calls nothing). The menu opens on the entry
// `remplir` ticks, if any. The menu belongs to the button.
QMenu* MenuDuBouton(QPushButton* bouton, std::function<void(QMenu*)> remplir,
                    std::function<void(QAction*)> choisir);
