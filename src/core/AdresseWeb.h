#pragma once

#include <QUrl>

namespace AdresseWeb {

// True for a valid absolute http or https address with a host: the only addresses the program
// requests.
bool Permise(const QUrl& url);

} // namespace AdresseWeb
