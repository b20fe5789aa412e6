#pragma once

#include <QList>
#include <QString>
#include <functional>

class ReglagesProfil;

// One profile's row of the migration window.
struct LigneMigration {
    QString profil;
    QString type;        // "MySQL" or "SQLite"
    QString emplacement; // empty for MySQL, "Internal" or "External"
    QString commentaire;
    bool migrable = false;    // an external SQLite file that exists: the row has a check box
    bool cochee = false;      // the box is ticked
    bool introuvable = false; // an external file that is missing: its comment is red
    bool echec = false;       // the copy failed: its comment is red
};

// The rows of every profile (names sorted), as the window opens.
QList<LigneMigration> LignesMigration(const ReglagesProfil& reglages);

// What the migration uses outside the preferences.
struct ServicesMigration {
    QString dossierBases; // the internal databases folder
    // Puts a copy of the backup (first) in place of the database (second), as RestoreSQLiteDatabase.
    std::function<bool(const QString& source, const QString& cible, qint64& code, QString& message)>
        restaurer;
    // Removes the empty database made for a copy that failed, or a copy no profile takes.
    std::function<void(const QString& chemin)> jeter;
    // Tells why a copy failed, and returns once the user has read it.
    std::function<void(const QString& message)> alerte;
};

// Copies the file of every ticked row into a new internal database, points its profile at the copy
// ("Interne") and tells the row; ticked rows that name one file share one copy. A copy that fails is told
// (alerte) and in its rows, and leaves their profiles as they were.
// The rows lose their check boxes; "migration_interne_ok" is set and the preferences written. When they
// cannot be written, every profile is put back as it was, with the flag, and the copies go. True when
// every ticked row was migrated.
bool MigrerBases(QList<LigneMigration>& lignes, ReglagesProfil& reglages, const ServicesMigration& services);
