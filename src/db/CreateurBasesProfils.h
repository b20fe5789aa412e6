#pragma once

#include "prefs/ProfileDatabaseFactory.h"

// Makes the SQLite databases of new profiles with the database layer, in the preferences' databases folder.
class CreateurBasesProfils : public ProfileDatabaseFactory {
public:
    Result CreateSQLiteDatabase(const QString& path) override;
    Result CreateInternalSQLiteDatabase() override;
};
