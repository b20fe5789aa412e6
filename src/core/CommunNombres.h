#pragma once

#include "core/CommunSens.h"

#include <QString>

// Decimal numbers between their stored form ("." point, no grouping) and the profile's display form.
namespace Commun {

// Lenient reading: the number at the start of `texte` (leading blanks, a sign, digits, a fraction and
// an exponent are read), 0 when the text does not start with one or the number is out of range.
double LectureNombre(const QString& texte);
// The same as a whole number, its fraction dropped; a number past the 64-bit range gives the nearest end of
// it.
qint64 LectureEntier(const QString& texte);

// A price held as a text, as another tool may leave one ("12,50", "€12.50", "1.234,56", "1 234,56"): the
// amount, the last of two marks (or a lone one) taken as the decimal mark; 0 when there is no number.
double LecturePrixTexte(QString texte);

// A plain decimal number, as a typed amount reads once its separator is made a point: blanks around, an
// optional sign, ASCII digits with an optional "." fraction, at most kChiffresEntiersMax whole digits, and
// at most kChiffresEntiersAvecCentimes with a fraction that is not zero (the number kept holds 15 digits).
// An exponent, "inf", "nan", hexadecimal, grouping or any other text is refused.
inline constexpr int kChiffresEntiersMax = 15;
inline constexpr int kChiffresEntiersAvecCentimes = 13;
bool DecimalSimple(const QString& texte);

// SQL2UI: the stored number as whole part, `separateur` and exactly two decimals, rounded half away
// from zero ("12.996" gives "13,00"); a text that is no number shows as 0.
// Other directions: the typed text with `separateur` made ".". A typed number with grouping marks
// ("1.234,5", "1 234,5", "1,234.5" with ".") comes back as its plain number ("1234.5"); a whole part of 0
// is never grouped ("0,500" with "." is left as typed, not read as 500).
QString ConversionDecimale(const QString& valeur, const QString& direction, const QString& separateur);

} // namespace Commun
