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

QStringView mrtFilmListRow::Value(qsizetype column) const {
    if (column < 0 || column >= ends.size())
        return {};
    const quint32 start = column == 0 ? 0 : ends[column - 1];
    return QStringView(texts).mid(start, ends[column] - start);
}

void mrtFilmListRow::SetValues(const QStringList& values) {
    texts = values.join(QString());
    ends.clear();
    quint32 end = 0;
    for (const QString& v : values)
        ends.push_back(end += static_cast<quint32>(v.size()));
}
