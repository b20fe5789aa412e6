#pragma once

#include <QString>

class QWidget;

namespace Commun {

// A message with one OK button: a sheet (window-modal) over `parent`, or application-modal without one.
// The message is shown as plain text, shortened by TexteCourt. The title is the program's name, and the
// box is wide enough for it and the frame's buttons. Returns when the button has been pressed.
void AlertBox(const QString& message, QWidget* parent = nullptr);

} // namespace Commun
