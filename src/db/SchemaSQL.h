#pragma once

#include <QList>
#include <QString>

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

// The columns that the older schema of films lacks, in the order they are added.
QList<Colonne> ColonnesRecentes();

// "CREATE TABLE films (...);" for SQLite.
QString CreationSQLite(const Table& table);
// "CREATE TABLE IF NOT EXISTS `<prefix><name>` (...)" for MySQL: InnoDB and utf8mb4.
QString CreationMySQL(const Table& table, const QString& prefix);

} // namespace SchemaSQL
