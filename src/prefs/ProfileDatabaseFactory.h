#pragma once

#include <QString>

// Makes the empty SQLite database of a new profile. The application plugs in the database layer's
// creation; the tests use a fake.
class ProfileDatabaseFactory {
public:
    struct Result {
        QString path;    // full path of the new file; "" when the creation failed
        qint64 code = 0; // the engine's error code, 0 on success
        QString message; // the engine's error message
        bool ok() const { return code == 0 && !path.isEmpty(); }
    };

    virtual ~ProfileDatabaseFactory() = default;
    // Makes the file at `path`, which does not exist yet, an empty database of the current schema.
    virtual Result CreateSQLiteDatabase(const QString& path) = 0;
    // Makes a new, empty database under a free name in the databases folder.
    virtual Result CreateInternalSQLiteDatabase() = 0;
};
