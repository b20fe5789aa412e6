#pragma once

#include <QList>
#include <QString>

class QSqlRecord;

// The one schema of the three tables, on SQLite and on MySQL.
namespace SchemaSQL {

struct Colonne {
    QString nom;
    QString sqlite; // declaration after the name, SQLite
    QString mysql;  // declaration after the name, MySQL
};

struct Table {
    QString nom; // films, emprunteurs, affiches
    QList<Colonne> colonnes;
    QString indexSQLite; // index statement of the SQLite table
    QString cleMySQL;    // column of the MySQL secondary key (named after it)
};

// films, emprunteurs, affiches: the order of creation.
const QList<Table>& Tables();

// The columns of films in the older schema (the first 32), which every films table of this program has.
QList<Colonne> ColonnesAnciennes();
// The columns that the older schema of films lacks, in the order they are added.
QList<Colonne> ColonnesRecentes();

// Why a films table whose columns are `colonnes` is not this program's: "" when it has the columns of the
// older schema. `base` names the file or database, `table` the table.
QString TableEtrangere(const QSqlRecord& colonnes, const QString& base, const QString& table);
// The columns of the older schema missing from `colonnes`, the first five named ("A, B, ..."); "" when none.
QString ColonnesAbsentes(const QStringList& colonnes);

// "CREATE TABLE films (...);" for SQLite.
QString CreationSQLite(const Table& table);
// The collation of the databases and tables made on MySQL: case and accents aside, as the servers' own
// default, but a character past U+FFFF (an emoji) told apart from another, which MariaDB's default is not.
inline constexpr QLatin1String kCollationMySQL("utf8mb4_unicode_520_ci");

// "CREATE TABLE IF NOT EXISTS `<prefix><name>` (...)" for MySQL: InnoDB, utf8mb4 and kCollationMySQL.
QString CreationMySQL(const Table& table, const QString& prefix);

} // namespace SchemaSQL
