#pragma once

#include "controls/gui/AjustementEcran.h"
#include "controls/gui/PoliceDesFenetres.h"

#include <QRect>
#include <functional>

// What holds for every window of the program, installed on the application in one place, once the
// application object exists and before any window, in this order:
//  1. the application's font passed on to every window however the theme hands it (PoliceDesFenetres), an
//     event filter;
//  2. the program's style over the platform's (StyleFocus: the focus ring), and its keyboard tracker, an
//     event filter through which a window reached by a key shows its focus;
//  3. the screen fitting (AjustementEcran), an event filter that fits each window to its screen as it
//     shows;
//  4. the accessibility interfaces of the controls Qt's own do not read (Accessibilite);
//  5. Ctrl+Tab and Ctrl+Shift+Tab handed from the focused control to the tabbed panel around it
//     (OngletsAuClavier), an event filter;
//  6. Return on a focused tool button, drawn button, push button that is not auto-default, check box or radio
//     button (ToucheRetour), an event filter;
//  7. the wheel over a value control without the focus handed on to the widgets around it
//     (MoletteAuFocus), an event filter;
//  8. the keyboard given back to the window under a file chooser that closes, where the window system
//     leaves no window active (ActivationApresDialogue), an event filter.
// Qt hands an event to the application's filters from the last installed to the first. Each of them watches
// its own events and lets them through, but the tabbed panels', which takes a key a panel turns its page
// with, Return's, which takes the key it presses a button with: it comes after every other that watches keys
// so that it does so before any of them sees the key; and the wheel's, which takes the wheel from a value
// control without the focus and hands it to the control's parents itself; no other watches the wheel.
// Later come only a scroll area's that follows the focus (the screen fitting's) and the one the appearance
// observers share (Apparence), which watch their own events and let every event through.
// The program (App) and the tests that show its windows as it does make it; the font's passing and the screen
// fitting are undone when it goes, the style and the rest stay the application's.
class PolitiquesApplication {
public:
    // `zoneDisponible`: the available area every window is fitted to in place of its screen's (tests).
    explicit PolitiquesApplication(std::function<QRect()> zoneDisponible = {});
    PolitiquesApplication(const PolitiquesApplication&) = delete;
    PolitiquesApplication& operator=(const PolitiquesApplication&) = delete;

private:
    PoliceDesFenetres police_;
    AjustementEcran ajustement_;
};
