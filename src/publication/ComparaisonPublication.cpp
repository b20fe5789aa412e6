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
    QHash<QString, QString> restants;
    restants.reserve(distants.size());
    for (const auto& [id, empreinte] : distants)
        restants.insert(id, empreinte);
    for (const auto& [id, empreinte] : locaux) {
        const QString cle = QString::number(id);
        const auto it = restants.constFind(cle);
        if (it == restants.cend()) {
            r.file.append({cle, QStringLiteral("ADD")});
            ++r.ajouts;
            continue;
        }
        if (it.value() != empreinte || forcer) {
            r.file.append({cle, QStringLiteral("UPDATE")});
            ++r.misesAJour;
        } else {
            ++r.aJour;
        }
        restants.erase(it);
    }
    // The site's films that are not among the chosen ones, in the order of its list.
    for (const auto& [id, empreinte] : distants) {
        if (restants.contains(id)) {
            r.file.append({id, QStringLiteral("DELETE")});
            restants.remove(id);
            ++r.suppressions;
        }
    }
    return r;
}

} // namespace Publication
