#pragma once

#include "core/CommunSens.h"

#include <QDateTime>
#include <QString>

// Dates between their stored form ("AAAA-MM-JJ", "0000-00-00" for none) and the profile's display
// format: "JJ/MM/AAAA", "MM/JJ/AAAA" or "AAAA-MM-JJ". Format names and directions ignore letter case.
namespace Commun {

// True when `texte` is a no-date entry (empty, or starting with "00/00/0000" or "0000-00-00") or a
// real date of 1950 to 2100 written in `format`.
bool ControleDate(const QString& texte, const QString& format);

// SQL2UI: the stored date (its first ten characters) in `format`; empty for no date or an unknown
// format. Other directions: the typed date as "AAAA-MM-JJ 00:00:00", or "0000-00-00" when it is
// no date, not a valid date or the format is unknown.
QString ConversionDate(const QString& valeur, const QString& direction, const QString& format);

// A stored "AAAA-MM-JJ HH:MM:SS" as the displayed date, a space and the time; empty for no date.
QString ConversionDateHeure(const QString& valeur, const QString& direction, const QString& format);

// A stored "AAAA-MM-JJ HH:MM:SS" as the wall-clock moment it names, without a zone: a time the present zone
// skips (written before a trip or under another zone) still reads. Invalid for anything else.
QDateTime MomentStocke(const QString& texte);

// `moment` as a wall-clock moment without a zone, to be compared with `MomentStocke`.
QDateTime MomentMural(const QDateTime& moment);

} // namespace Commun
