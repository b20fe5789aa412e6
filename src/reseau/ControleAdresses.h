#pragma once

#include <QHostAddress>
#include <QString>

// Which addresses a request made by downloaded code or taken from a reply may reach: never the local
// machine or network (loopback, link-local, private, unspecified, multicast and reserved ranges, in
// IPv4, IPv6 and their mapped forms). One process-wide setting, off by default and on no page, lets
// loopback through for servers that tests start on 127.0.0.1.
namespace ControleAdresses {

// The global preference that holds the setting.
inline const QString kCleBouclePermise = QStringLiteral("internet/boucle_locale_permise");

bool BouclePermise();
void PermettreBoucle(bool permise);

// True when `adresse` is on the local machine or network (loopback counts, whatever the setting).
bool Locale(const QHostAddress& adresse);
// True when a request may connect to `adresse`: not local, or loopback while the setting allows it.
bool Joignable(const QHostAddress& adresse);

} // namespace ControleAdresses
