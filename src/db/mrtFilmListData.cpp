#include "db/mrtFilmListData.h"

namespace {
bool Oui(const QString& v) {
    return v.compare(QLatin1String("OUI"), Qt::CaseInsensitive) == 0;
}
bool Non(const QString& v) {
    return v.compare(QLatin1String("NON"), Qt::CaseInsensitive) == 0;
}
} // namespace

mrtFilmStatus mrtFilmStatusOf(const QString& sortie, const QString& pretEnCours, const QString& filmVu) {
    if (Oui(sortie))
        return mrtFilmStatus::Out;
    if (Oui(pretEnCours) && Oui(filmVu))
        return mrtFilmStatus::LentSeen;
    if (Oui(pretEnCours) && Non(filmVu))
        return mrtFilmStatus::LentNotSeen;
    if (Non(pretEnCours) && Non(filmVu))
        return mrtFilmStatus::NotLentNotSeen;
    return mrtFilmStatus::None;
}
