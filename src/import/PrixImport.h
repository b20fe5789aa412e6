#pragma once

#include <QString>
#include <QStringView>

namespace PrixImport {

// The number at the start of a text (blanks, a sign, digits, a fraction, an exponent); 0 when the text
// does not start with one.
double NombreEnTete(QStringView texte);
// A whole text of the form [+-]digits[.digits] of at most 15 digits, read exactly without a general
// conversion; false for any other text, which needs one.
bool NombreSimple(QStringView texte, double& valeur);
// A number written with "." and no grouping; an integral value without decimals (1984, 7.5).
QString TexteNombre(double v);

// The stored form ("." decimal point) of a price read from a file: "12.5" stays, and a price in the
// display form with `separateur` ("12,50" with ",") becomes "12.50", so that the cents survive; a
// grouping is taken out ("1 234" is 1234).
QString FormeStockee(const QString& prix, const QString& separateur);

} // namespace PrixImport
