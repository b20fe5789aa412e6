#pragma once

// Return and Enter press the button that has the focus, as Space does. Qt's push buttons do so themselves
// (`autoDefault`, which every push button of a dialog is but the process bar's Cancel and side buttons);
// this presses the others: a tool button, a button the program draws, a push button that is not auto-default
// (those of the process bar, any of a window that is no dialog). A click never gives a push button the focus
// (the program's style), so the focus stays in the field a user clicks a button from, and Return there
// presses the window's default button, as it does from a list, and from a check box or a radio button
// whatever keys the platform's theme presses buttons with. A push button is pressed once by a double click
// and once by Return held down.
namespace ToucheRetour {

// On the application, once: every window of the program takes it.
void Installer();

} // namespace ToucheRetour
