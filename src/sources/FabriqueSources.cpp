/*
 * Turns a source name into a new reader owned by the caller, ignoring case.
 */
#include "sources/FabriqueSources.h"

#include "sources/LecteurDVDfr.h"
#include "sources/LecteurMovieCovers.h"
#include "sources/LecteurTMDb.h"

std::unique_ptr<LecteurSource> CreerLecteurIntegre(const QString& site) {
    if (site.compare(QLatin1String("#DVDFR"), Qt::CaseInsensitive) == 0)
        return std::make_unique<LecteurDVDfr>();
    if (site.compare(QLatin1String("#MOVIECOVERS"), Qt::CaseInsensitive) == 0)
        return std::make_unique<LecteurMovieCovers>();
    // Only the prefix counts: "#tmdb_fr" matches, while "#TMD" is too short and gives null.
    if (site.left(5).compare(QLatin1String("#TMDB"), Qt::CaseInsensitive) == 0)
        return std::make_unique<LecteurTMDb>();
    return nullptr;
}
