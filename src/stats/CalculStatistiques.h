#pragma once

#include "stats/CompteurCategories.h"
#include "stats/Signaleur.h"

#include <QString>
#include <atomic>

class BaseStatistiques;

// What the chart's count is asked for.
struct OptionsStatistiques {
    QString type;             // the key of the statistic type ("Genre", "Durée"...)
    bool filmsSortis = false; // films taken out counted too
    bool triLibelles = false; // categories ranked by label, for the types that allow it
    QString monnaie;          // written after the bounds of the price brackets
};

// Counts the films of `base` (the loans for "Emprunteur") by the categories of the type, in one read of
// its column. A failed read is reported ("SQL error") and gives no category. A run stopped through
// `arret` returns what it has counted, which nobody should show.
ResultatCategories CalculStatistiques(BaseStatistiques& base, const OptionsStatistiques& options,
                                      const std::atomic<bool>& arret, const Signaleur& erreur);
