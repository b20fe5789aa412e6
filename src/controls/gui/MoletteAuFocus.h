#pragma once

// The wheel turns the value of a drop-down list, a spin box, a date or time field or a slider, and the page
// of a tab strip, only once the user has given it the focus (a click, Tab; not a focus the program gave
// unseen after a click elsewhere). Over one without the focus the wheel goes on to the widgets around it, as
// if the control were not there, so a form rolled through scrolls and keeps its values; the wheel no longer
// gives such a control the focus either.
namespace MoletteAuFocus {

// On the application, once: every window of the program takes it.
void Installer();

} // namespace MoletteAuFocus
