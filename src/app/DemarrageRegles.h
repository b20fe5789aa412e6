#pragma once

#include "db/mrtDatabase.h"

#include <QList>
#include <QString>

// Rules of the start-up that need no window.
namespace DemarrageRegles {

// The poster widths the publishing settings offer, in this order.
QList<int> TaillesAffiches();

// The database values of a profile that the start-up reads.
struct BaseProfil {
    QString type;        // "LocalSQL" or "MySQL"
    QString filename;    // the SQLite file's native path
    QString emplacement; // "Interne" or "Externe"
    QString host;
    QString base;
};

// The main window's title for the active profile: "Marovinta 3.11.1 - Default", then the external file's
// last path field or "base@host" in brackets.
QString TitreFenetre(const QString& versionCourte, const QString& profil, const BaseProfil& db);

// True when the profile keeps its SQLite database in a file the user chose and that file exists.
bool BaseExterneAMigrer(const BaseProfil& db);

} // namespace DemarrageRegles

namespace DemarrageRegles {

// The error dialog's content for a connection that left an error code.
struct MessageErreur {
    qint64 code = 0;
    QString titre;
    QString detail;
};

// The message of each cause of failure, its detail ending with the engine's own text. A cause the
// database layer could not name: an SQLite file that exists and opened (the error came from reading it)
// is reported as such, a missing one as missing; a MySQL database as unusable. The way out that a detail
// gives names the control the Profiles page shows: Restore for an internal database, Open a database for
// a file of the user's.
MessageErreur MessageEchecConnexion(const BaseProfil& db, mrtDatabase::ConnectionFault cause,
                                    qint64 codeErreur, const QString& messageErreur);

// The warning for a database whose integrity check asks for a repair.
MessageErreur MessageBaseAReparer(const BaseProfil& db);

// The error for a database of the older schema that could not be upgraded.
MessageErreur MessageBaseAMettreAJour(const BaseProfil& db);

} // namespace DemarrageRegles
