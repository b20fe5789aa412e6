/*
 * Forwards both requests to mrtDatabase's creators and packs path, code and message into one
 * Result; for a path the caller chose, `path` is filled only when the code is 0.
 */
#include "db/CreateurBasesProfils.h"

#include "db/mrtDatabase.h"
#include "prefs/MPref2.h"

ProfileDatabaseFactory::Result CreateurBasesProfils::CreateSQLiteDatabase(const QString& path) {
    Result r;
    mrtDatabase::CreateSQLiteDatabase(path, r.code, r.message);
    if (r.code == 0)
        r.path = path;
    else
        r.message = mrtDatabase::EchecCreationNomme(path, r.message);
    return r;
}

ProfileDatabaseFactory::Result CreateurBasesProfils::CreateInternalSQLiteDatabase() {
    Result r;
    r.path =
        mrtDatabase::CreateInternalSQLiteDatabase(MPref2::PreferencesGetDatabaseFolder(), r.code, r.message);
    return r;
}
