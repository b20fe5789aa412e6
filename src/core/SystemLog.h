#pragma once

#include <QString>
#include <functional>

// The system log (syslog, error level). Tests install a capture to see what was written.
namespace SystemLog {

void Erreur(const QString& message);

using Capture = std::function<void(const QString&)>;
// Installs a capture that receives every line instead of syslog; an empty function removes it.
void InstallerCapture(Capture capture);

} // namespace SystemLog
