#pragma once

#include "prefs/PreferencesStore.h"
#include "prefs/ProfileDatabaseFactory.h"

#include <QDateTime>
#include <functional>

// Creation, duplication and deletion of the profiles of a preferences store. These change memory
// only: writing the preferences file and choosing the active profile are left to the callers.
class ProfileManager {
public:
    using Alerte = std::function<void(const QString&)>;
    using Horloge = std::function<QDateTime()>;

    enum class Creation { Created, NameTaken, DatabaseFailed };

    ProfileManager(PreferencesStore& store, ProfileDatabaseFactory& bases, Alerte alerte,
                   Horloge horloge = &QDateTime::currentDateTime);

    // A new profile with its default values and an empty SQLite database, in `dossier` when one is
    // given, else in the databases folder. A profile whose database could not be made is not added;
    // `erreur` then receives the reason.
    Creation PreferencesCreateProfil(const QString& nom, const QString& type,
                                     const QString& dossier = QString(), QString* erreur = nullptr);
    // Copies a profile under the first free name "source.n" with its values (its identifier included),
    // no secrets and, for an SQLite profile, a new empty internal database. Returns the new name, or ""
    // after an alert.
    QString PreferencesDuplicateProfil(const QString& source);
    // Removes the profile from the store; its database is left alone.
    void PreferencesDeleteProfil(const QString& nom);
    // For an internal SQLite profile, moves its database file to the Trash (or deletes it when that
    // fails), only when the file lies directly in the databases folder. True when a file was removed.
    bool DeleteInternalDatabase(const QString& nom, const std::function<bool(const QString&)>& versCorbeille);
    // Whether the profile's stored values name an internal SQLite database (type "LocalSQL", location
    // "Interne"), wherever its file lies.
    bool InternalDatabaseProfile(const QString& nom) const;
    // The canonical path of the database file that DeleteInternalDatabase would remove, or "".
    QString InternalDatabaseFile(const QString& nom) const;
    // Moves the file to the Trash, or deletes it when that fails. True when it is gone (or never was).
    static bool RemoveDatabaseFile(const QString& chemin,
                                   const std::function<bool(const QString&)>& versCorbeille);

    // "marovinta_db_" + the 14-digit time stamp + ".data", or with a counter from 01 when that name is
    // already taken in `dossier`.
    static QString ExternalDatabaseName(const QString& dossier, const QDateTime& quand);

private:
    PreferencesStore& store_;
    ProfileDatabaseFactory& bases_;
    Alerte alerte_;
    Horloge horloge_;
};
