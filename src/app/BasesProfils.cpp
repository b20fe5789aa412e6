/*
 * Makes profile databases through mrtDatabase and gathers its code, message and path in one
 * Result.
 */
#include "app/BasesProfils.h"

#include "db/mrtDatabase.h"

BasesProfils::BasesProfils(std::function<QString()> dossierBases) : dossierBases_(std::move(dossierBases)) {}

ProfileDatabaseFactory::Result BasesProfils::CreateSQLiteDatabase(const QString& path) {
    Result r;
    mrtDatabase::CreateSQLiteDatabase(path, r.code, r.message);
    // The path is filled in only on success.
    if (r.code == 0)
        r.path = path;
    return r;
}

ProfileDatabaseFactory::Result BasesProfils::CreateInternalSQLiteDatabase() {
    Result r;
    // An unset function gives an empty folder name.
    r.path = mrtDatabase::CreateInternalSQLiteDatabase(dossierBases_ ? dossierBases_() : QString(), r.code,
                                                       r.message);
    return r;
}
