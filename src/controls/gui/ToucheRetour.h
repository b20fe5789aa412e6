#pragma once

// Return and Enter press the button that shows the focus ring, as Space does: a push button or a tool
// button that the keyboard brought the focus to (the window's focus has moved by the keyboard, which makes
// the program's style ring it). A button that took the focus from the mouse shows no ring: Return then
// presses the window's default button, whose look it keeps, as it does from a field, a check box or a list.
namespace ToucheRetour {

// On the application, once: every window of the program takes it.
void Installer();

} // namespace ToucheRetour
