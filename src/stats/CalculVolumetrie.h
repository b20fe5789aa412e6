#pragma once

#include <QString>

class mrtDatabase;

// The texts of the database-size page.
struct TextesVolumetrie {
    QString films, affiches, emprunts; // "12 movie(s)"...
    QString poidsAffiches;             // the posters' stored sizes added up
    QString informations;              // the file size, or the MySQL tables' data and index sizes
    // Why the database could not be counted (a MySQL server out of reach...); then no figure is given.
    QString erreur;
};

// A size with two decimals of its unit, cut, after a comma whatever the profile's decimal sign:
// "512 byte(s)", "1,50 Kb" (1536 bytes), "3,09 MB"; megabytes at most.
QString TexteTaille(quint64 octets);

// The MySQL lines: films, posters and loans tables, then two empty lines and the totals.
QString LignesTaillesMySQL(qint64 filmsData, qint64 filmsIndex, qint64 affichesData, qint64 affichesIndex,
                           qint64 empruntsData, qint64 empruntsIndex);

// Counts the rows of the three tables and measures the database: the SQLite file at `fichier` when
// `type` is "LocalSQL" (letter case aside), the MySQL tables otherwise. When a count fails, only
// `erreur` is given: what failed and why.
TextesVolumetrie CalculVolumetrie(mrtDatabase& base, const QString& type, const QString& fichier);
