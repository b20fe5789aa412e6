#pragma once

#include "editor/FicheFilm.h"

#include <QStringList>

namespace Fiche {

// The faults found in a form, one line each in the order of the checks, and the text shown to the
// user (lines ended by a carriage return, a blank line and the closing sentence).
struct ResultatControle {
    QStringList lignes;
    QString detail;
    bool valide() const { return lignes.isEmpty(); }
};

// Checks the title, running time, year, purchase date and price, sale price and date. An empty
// price becomes "0,00" in the form, whatever else fails. Prices are numeric when saving reads them
// as a plain decimal amount (no exponent, "inf", "nan" or hexadecimal).
ResultatControle Controler(FicheFilm& fiche, const ReglagesFiche& reglages);

} // namespace Fiche
