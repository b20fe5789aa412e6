#pragma once

#include <QString>
#include <functional>

// Alerts raised by code that has no window of its own (the XML class, the preferences store...).
// The application installs Commun::AlertBox here at start-up; until then the message is only a warning.
namespace Commun {

void AlerteApplication(const QString& message);

using Alerte = std::function<void(const QString&)>;
void InstallerAlerteApplication(Alerte alerte);

} // namespace Commun
