#pragma once

#include <QString>
#include <QStringList>

// What every writer of film rows shares.
namespace FilmRow {

// Columns of a film row that the program writes: every column of the schema but the ID, which the
// engine numbers.
const QStringList& Columns();
// The update stamp of now (UTC), formatted once a second.
QString Stamp();

} // namespace FilmRow
