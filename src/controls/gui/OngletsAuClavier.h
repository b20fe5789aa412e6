#pragma once

// Ctrl+Tab and Ctrl+Shift+Tab turn the page of the tabbed panel the focus is in, from any of its controls.
// Qt's panel turns it when the key comes up to it from a control that leaves the key aside (a field, a
// button); a drop-down list that cannot be typed into keeps it as a letter to search for, a table as a move
// to the next cell, so the page never turned from them. The key now goes to the nearest panel first, and
// stays with the control only when no panel takes it. Outside any panel (a title above the pages), it goes to
// the window's panel when the window shows one.
namespace OngletsAuClavier {

// On the application, once: every window of the program takes it.
void Installer();

} // namespace OngletsAuClavier
