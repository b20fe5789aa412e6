#pragma once

#include <QDateTime>
#include <QString>

// Byte sizes, time-stamped file names, HTTP status texts and identifiers.
namespace Commun {

// "512 byte(s)", "1,50 Kb", "2048,00 MB": the size in the largest unit up to megabytes, with two
// decimals (cut, not rounded) after `separateur` for kilobytes and megabytes.
QString ConvertiTailleOctets(quint64 octets, const QString& separateur = QStringLiteral(","));

// `base` "_" yyyyMMddHHmmss of the local time, then "." and `extension` when it is not empty.
QString HorodateFichier(const QString& base, const QString& extension);
QString HorodateFichier(const QString& base, const QString& extension, const QDateTime& moment);

// The text of an HTTP status code ("Not Found"), or "(unknown)".
QString GetHTTPStatusCode(qint64 code);

// A new random (version 4) UUID, 36 characters, upper-case hexadecimal digits.
QString GenerateUUID();

} // namespace Commun
