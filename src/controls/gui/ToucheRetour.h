#pragma once

// Return and Enter press the button that has the keyboard focus, as Space does: a push button, a tool button
// or a button the program draws, in every window. Elsewhere (a field, a check box, a list) they go on as
// before: a dialog presses its default button. The arrow keys, Space and mnemonics are left to the toolkit.
namespace ToucheRetour {

// On the application, once: every window of the program takes it.
void Installer();

} // namespace ToucheRetour
