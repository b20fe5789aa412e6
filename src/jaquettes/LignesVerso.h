#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// The line counts of the back (synopsis, features, comments): how many lines of each text the back
// prints, kept between 0 and the number of lines the whole text takes (its limit).
namespace LignesVerso {

// A limit not measured yet: every line.
constexpr qint64 kToutes = 9999;

// A count field's text as a number: the whole number at its start, 0 when it does not begin with one.
qint64 Valeur(const QString& texte);
// The up arrow: the next count, or none (a beep) when the count has reached its limit.
std::optional<qint64> Monter(qint64 compte, qint64 limite);
// The down arrow: the previous count, or none (a beep) at 0 or below.
std::optional<qint64> Descendre(qint64 compte);
// A count set in the field: the limit that replaces it (with a beep) when it lies below 0 or above the
// limit; none when it is fine.
std::optional<qint64> Corriger(qint64 compte, qint64 limite);
// A count measured at one scale for a drawing at another, where the text may wrap on more lines: one at
// its limit (every line) becomes kToutes; 0 and a lowered count stay.
qint64 AUneAutreEchelle(qint64 compte, qint64 limite);

} // namespace LignesVerso
