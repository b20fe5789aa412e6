#pragma once

#include "internet/LecteurSource.h"

// The reader of a built-in source: "#DVDFR", "#TMDB_xx" (any source whose first five characters
// are "#TMDB") or "#MOVIECOVERS"; null for any other (a search script's name).
std::unique_ptr<LecteurSource> CreerLecteurIntegre(const QString& site);
