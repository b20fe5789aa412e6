#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <utility>

class mrtDatabase;
class mrtDBSearch;

namespace Publication {

// The publishing queue: film ID text and action ("ADD", "UPDATE", "DELETE"), in the order sent.
using FilePublication = QList<std::pair<QString, QString>>;
// The site's films: ID text and the site's copy of "DateHeureMAJ", in the order of its reply.
using FilmsDistants = QList<std::pair<QString, QString>>;

struct ResultatComparaison {
    FilePublication file;
    int ajouts = 0;
    int misesAJour = 0;
    int suppressions = 0;
    int aJour = 0;
};

// The films `recherche` chooses (all films without one) with their "DateHeureMAJ" as stored, in the
// search's order: one read of those two columns. None when the search or the read fails.
std::optional<QList<std::pair<qint64, QString>>> LireEmpreintes(mrtDatabase& base,
                                                                const mrtDBSearch* recherche);

// Compares the chosen films with the site's: a film missing from the site is added, one whose stamp
// differs (in any way) or every one when `forcer` is updated, the site's films that are not chosen are
// deleted; the others are up to date.
ResultatComparaison Comparer(const QList<std::pair<qint64, QString>>& locaux, const FilmsDistants& distants,
                             bool forcer);

} // namespace Publication
