#pragma once

#include <QString>

class QWidget;

namespace Commun {

// A message with one OK button: a sheet (window-modal) over `parent`, or application-modal without one.
// Returns when the button has been pressed.
void AlertBox(const QString& message, QWidget* parent = nullptr);

} // namespace Commun
