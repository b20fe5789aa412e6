#pragma once

#include <QString>
#include <QtGlobal>

class mrtDatabase;

// A database failure as the loans windows show it in the error dialog.
struct ErreurBase {
    qint64 code = 0;
    QString titre;
    QString detail;

    // "SQL error", and "SQL message", then " : " when `deuxPoints`, a carriage return and the
    // connection's message; the connection's code. A film that is no longer in the database is no SQL
    // error: "Error", and the film named by `nom` (by its ID when `nom` is empty) as no longer there.
    static ErreurBase De(const mrtDatabase& base, bool deuxPoints, const QString& nom = QString());
    // A write that failed: the same, but for a cause the database names as the film editor tells it (an
    // SQLite file locked by another program, read-only, on a full disk, with its folder; a MySQL server
    // that did not answer).
    static ErreurBase DeLEcriture(const mrtDatabase& base, bool deuxPoints, const QString& nom = QString());
};
