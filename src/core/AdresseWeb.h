#pragma once

#include <QUrl>

namespace AdresseWeb {

// True for a valid absolute http or https address with a host: the only addresses the program
// requests.
bool Permise(const QUrl& url);

// `adresse` as it may be shown: a login typed in it (user:password@) left out, the rest as typed.
QString SansIdentifiants(const QString& adresse);

} // namespace AdresseWeb
