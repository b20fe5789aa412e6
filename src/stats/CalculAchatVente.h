#pragma once

#include "stats/BaseStatistiques.h"
#include "stats/Signaleur.h"

#include <QString>
#include <optional>

// The nine texts of the purchases, sales and collection groups.
struct TextesAchatVente {
    QString sTotalAchat, sTotalDVDAchetes, sPrixMoyenAchat;
    QString sPrixTotalVente, sNbDVDVendus, sPrixMoyenVente;
    QString sCoutTotal, sNbDVDTotal, sPrixMoyen;
    bool operator==(const TextesAchatVente&) const = default;

    // What a run that could not read the totals shows: "(Not available)" in every label.
    static TextesAchatVente Indisponibles();
};

// How amounts are written: the profile's decimal separator, then a blank and its currency.
struct FormatMonnaie {
    QString separateur = QStringLiteral(",");
    QString monnaie = QStringLiteral("€");
};

// Amounts rounded to the cent; an average without a divisor reads "(Not available)". Counts are media.
TextesAchatVente TextesTotaux(const BaseStatistiques::Totaux& totaux, const FormatMonnaie& format);

// The totals of every film of `base`, taken-out films included, in one aggregate read. A failed read is
// reported ("Error connecting to the database") and gives none; each film whose values are not numbers
// is reported ("SQL error") and left out of the totals.
std::optional<TextesAchatVente> CalculAchatVente(BaseStatistiques& base, const FormatMonnaie& format,
                                                 const Signaleur& erreur);
