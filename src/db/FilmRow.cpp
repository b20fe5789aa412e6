/*
 * Supplies the column names and the time stamp for film rows, the names being read once from the
 * schema's first table.
 */
#include "db/FilmRow.h"

#include "db/SchemaSQL.h"

#include <QDateTime>

const QStringList& FilmRow::Columns() {
    static const QStringList columns = [] {
        QStringList names;
        for (const SchemaSQL::Colonne& c : SchemaSQL::Tables().first().colonnes)
            if (c.nom != QLatin1String("ID"))
                names << c.nom;
        return names;
    }();
    return columns;
}

QString FilmRow::Stamp() {
    // One cache per thread, so no lock is needed; -1 forces the first formatting.
    thread_local qint64 seconds = -1;
    thread_local QString text;
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    if (now != seconds) {
        text = QDateTime::fromSecsSinceEpoch(now, Qt::UTC).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        seconds = now;
    }
    return text;
}
