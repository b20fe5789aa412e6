#pragma once

#include "controls/gui/AjustementEcran.h"
#include "controls/gui/EchellePolice.h"

#include <QRect>
#include <functional>

// What holds for every window of the program, installed on the application in one place, once the
// application object exists and before any window, in this order:
//  1. the interface's scale to the theme's font (EchellePolice), first, so that no window is made at
//     another size; its event filter brings the fonts the theme hands again back to scale;
//  2. the program's style over the platform's (StyleFocus: the focus ring), and its keyboard tracker, an
//     event filter through which a window reached by a key shows its focus; the scale then takes back the
//     fonts a new style hands out to each class;
//  3. the screen fitting (AjustementEcran), an event filter that fits each window to its screen as it
//     shows;
//  4. the accessibility interfaces of the controls Qt's own do not read (Accessibilite);
//  5. Return on a focused tool button or drawn button (ToucheRetour), an event filter.
// Qt hands an event to the application's filters from the last installed to the first. Each of them watches
// its own events and lets them through, but Return's, which takes the key it presses a button with: it
// comes last so that it does so before any other sees the key. Later come only a scroll area's that follows
// the focus (the screen fitting's) and the one the appearance observers share (Apparence), which watch
// their own events and let every event through.
// The program (App) and the tests that show its windows as it does make it; the scale and the screen
// fitting are undone when it goes, the style and the rest stay the application's.
class PolitiquesApplication {
public:
    // `zoneDisponible`: the available area every window is fitted to in place of its screen's (tests).
    explicit PolitiquesApplication(std::function<QRect()> zoneDisponible = {});
    PolitiquesApplication(const PolitiquesApplication&) = delete;
    PolitiquesApplication& operator=(const PolitiquesApplication&) = delete;

    EchellePolice& Echelle() { return echelle_; }
    AjustementEcran& Ajustement() { return ajustement_; }

private:
    EchellePolice echelle_;
    AjustementEcran ajustement_;
};
