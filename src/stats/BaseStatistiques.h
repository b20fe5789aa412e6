#pragma once

#include "db/mrtDatabase.h"
#include "stats/TypesStatistiques.h"

#include <QList>
#include <functional>
#include <optional>

struct sqlite3_stmt;

// The reads of the statistics, each one statement over the whole collection: the counted column of
// the selected films (joined with their loans for "Emprunteur"), and the purchase and sale totals.
// Failures set errorCode()/errorMessage() as every read of the connection does; a read that finds the
// MySQL link lost (a restart, an idle session the server ended) opens it again and runs once more.
class BaseStatistiques : public mrtDatabase {
public:
    using mrtDatabase::mrtDatabase;

    // Calls `valeur` with the type's column of each film it selects, in film ID order (for
    // "Emprunteur", the borrower of each loan of those films, oldest loan first); a type of none gives a
    // null value per film. Every type keeps the films whose note is at most 99 or not set; the types of
    // films taken out keep those only, the others keep them when `inclureSortis`. `valeur` returns
    // false to stop the read. False when the read failed.
    bool LireValeurs(const std::optional<TypesStatistiques::Type>& type, bool inclureSortis,
                     const std::function<bool(const QVariant&)>& valeur);
    // The same read on an SQLite connection, straight from the engine, without a value object per row:
    // `ligne` gets the statement with the row's value in column 0 (ValeurPilote gives the value
    // LireValeurs would have given). None on another engine; false when the read failed.
    std::optional<bool> LireValeursSQLite(const std::optional<TypesStatistiques::Type>& type,
                                          bool inclureSortis,
                                          const std::function<bool(sqlite3_stmt*)>& ligne);
    static QVariant ValeurPilote(sqlite3_stmt* st, int colonne);

    struct Totaux {
        double achats = 0;
        qint64 supports = 0;
        double ventes = 0;
        qint64 supportsVendus = 0;
        // Films left out because a price or a number of media is not a number (possible only in an
        // SQLite file, whose columns are not typed), with the first column found so.
        QList<std::pair<qint64, QString>> illisibles;
    };
    // The sums over every film, taken-out films included; none when the read failed.
    std::optional<Totaux> LireTotaux();

private:
    QString requeteValeurs(const std::optional<TypesStatistiques::Type>& type, bool inclureSortis) const;
    QString selection(const TypesStatistiques::Type* type, bool inclureSortis) const;
};
