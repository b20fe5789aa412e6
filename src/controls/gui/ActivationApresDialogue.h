#pragma once

// A modal file chooser that closes gives the keyboard back to the window it was opened over. The window
// system does so by itself, but not always: a file chooser accepted with Return while its completion list
// shows, or one whose window the window system gave the keyboard to while the chooser still held it modal
// (a screen reader listening), leaves no window of the program active, and then no key reaches the window
// below, nor does a screen reader hear it.
namespace ActivationApresDialogue {

// On the application, once: every file chooser of the program takes it.
void Installer();

} // namespace ActivationApresDialogue
