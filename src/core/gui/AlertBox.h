#pragma once

#include <QString>

class QWidget;

namespace Commun {

// A message with one OK button: a sheet (window-modal) over `parent`, or application-modal without one.
// The message is shown as plain text, shortened by TexteCourt. Returns when the button has been pressed.
void AlertBox(const QString& message, QWidget* parent = nullptr);

} // namespace Commun
