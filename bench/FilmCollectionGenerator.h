#pragma once

#include <QString>

// Builds SQLite collections of realistic films for the benchmarks: accented titles with leading
// articles, genres, years, durations, notes, casts, synopses, entry dates, loans (open and
// returned), films taken out, and a share of films with a JPEG poster. The same count always
// gives the same collection.
namespace FilmCollectionGenerator {

// The path of a collection of `films` films in `folder`, made when it does not exist yet.
// Empty when it could not be made; `erreur` then tells why.
QString Collection(const QString& folder, int films, QString* erreur);

// The benchmarks' folder: $MAROVINTA_BENCH_DIR, by default marovinta-bench in the temporary folder.
QString Folder();

// The collection of `films` films in that folder, made on first use; stops the benchmark when it
// cannot be made.
QString CollectionPath(int films);

} // namespace FilmCollectionGenerator
