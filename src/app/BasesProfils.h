#pragma once

#include "prefs/ProfileDatabaseFactory.h"

#include <functional>

// Makes the SQLite databases of new profiles with the database layer.
class BasesProfils : public ProfileDatabaseFactory {
public:
    // `dossierBases` gives the internal databases folder when a database is made.
    explicit BasesProfils(std::function<QString()> dossierBases);

    Result CreateSQLiteDatabase(const QString& path) override;
    Result CreateInternalSQLiteDatabase() override;

private:
    std::function<QString()> dossierBases_;
};
