#include "publication/ComparaisonPublication.h"

#include "db/mrtDatabase.h"

#include <QHash>

namespace Publication {

std::optional<QList<std::pair<qint64, QString>>> LireEmpreintes(mrtDatabase& base,
                                                                const mrtDBSearch* recherche) {
    QList<std::pair<qint64, QString>> films;
    if (!base.SelectIDStamps(recherche, films))
        return std::nullopt;
    return films;
}

ResultatComparaison Comparer(const QList<std::pair<qint64, QString>>& locaux, const FilmsDistants& distants,
                             bool forcer) {
    ResultatComparaison r;
    // The site's films by ID; a key that is no ID in decimal matches no local film.
    QHash<qint64, qsizetype> parID;
    parID.reserve(distants.size());
    for (qsizetype i = 0; i < distants.size(); ++i) {
        bool ok = false;
        const qint64 id = distants[i].first.toLongLong(&ok);
        if (ok && QString::number(id) == distants[i].first)
            parID.insert(id, i);
    }
    QList<bool> trouves(distants.size(), false);
    r.file.reserve(locaux.size());
    for (const auto& [id, empreinte] : locaux) {
        const auto it = parID.constFind(id);
        if (it == parID.cend()) {
            r.file.append({QString::number(id), QStringLiteral("ADD")});
            ++r.ajouts;
            continue;
        }
        trouves[it.value()] = true;
        if (forcer || distants[it.value()].second != empreinte) {
            r.file.append({QString::number(id), QStringLiteral("UPDATE")});
            ++r.misesAJour;
        } else {
            ++r.aJour;
        }
    }
    // The site's films that are not among the chosen ones, in the order of its list.
    for (qsizetype i = 0; i < distants.size(); ++i) {
        if (!trouves[i]) {
            r.file.append({distants[i].first, QStringLiteral("DELETE")});
            ++r.suppressions;
        }
    }
    return r;
}

} // namespace Publication
