#pragma once

#include <QString>

namespace PrixImport {

// The stored form ("." decimal point) of a price read from a file: "12.5" stays, and a price in the
// display form with `separateur` ("12,50" with ",") becomes "12.50", so that the cents survive.
QString FormeStockee(const QString& prix, const QString& separateur);

} // namespace PrixImport
