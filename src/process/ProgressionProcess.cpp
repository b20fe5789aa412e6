#include "process/ProgressionProcess.h"

#include <limits>

ProgressionProcess CalculerProgression(qint64 valeur, qint64 maximum, const QString& texte) {
    if (maximum <= 0)
        return {0, 0, texte};
    // A double would turn 29 of 100 into 28.999... and so 28: the product is taken exactly.
    __extension__ using Large = __int128;
    const Large pourcent = Large(valeur) * 100 / maximum;
    constexpr Large haut = std::numeric_limits<qint64>::max();
    constexpr Large bas = std::numeric_limits<qint64>::min();
    const qint64 borne = qint64(pourcent > haut ? haut : pourcent < bas ? bas : pourcent);
    return {borne, 100, texte};
}
