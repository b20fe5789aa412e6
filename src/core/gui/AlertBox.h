#pragma once

#include <QString>

class QWidget;

namespace Commun {

// A message with one OK button: a sheet (window-modal) over `parent`, or application-modal without one,
// over the window in front then. It is a window of its own, only stacked over that window: it stays until
// its button is pressed, whatever window closes meanwhile. It opens active, its button with the focus, so
// that Return, Space and Escape press it at once. The message is shown as plain text, shortened by
// TexteCourt. The title is the program's name, and the box is wide enough for it and the frame's buttons.
// Returns when the button has been pressed.
void AlertBox(const QString& message, QWidget* parent = nullptr);

// The window a message goes over when its caller names none: the active window, else the modal window on
// top; none when there is neither.
QWidget* FenetreDevant();

} // namespace Commun
