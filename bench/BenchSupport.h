#pragma once

#include "db/mrtDBSearchCondition.h"

#include <QStringList>
#include <QVariantList>
#include <memory>
#include <sqlite3.h>

class mrtDatabase;

// What the list benchmarks share: the list's columns, a connection to a generated collection, and
// the bare sqlite3 read that each measured path is compared with.
namespace BenchSupport {

// The list columns the benchmarks show (entry 0 is the status column).
const QStringList& ListColumns();

// A connection to the generated collection of `films` films; stops the benchmark when it fails.
std::shared_ptr<mrtDatabase> Connect(int films);

// The statement the list filling runs for ListColumns() (no loan column: no join).
QString ListSQL(const mrtDBCondition& c);

// The bare query on a read-only sqlite3 handle with the program's page cache: prepare, bind, step
// through every row and read every selected column's text. Returns the bytes read.
class BareSQLite {
public:
    // The handle to the collection of `films` films, opened once for the whole run: every
    // repetition of a benchmark reads through the same warm page cache, as the program's kept
    // connection does.
    static const BareSQLite& Shared(int films);
    // The same, set as a worker thread's connection is: the file also read through a memory map.
    static const BareSQLite& SharedMapped(int films);

    explicit BareSQLite(int films, bool mapped = false);
    ~BareSQLite();
    BareSQLite(const BareSQLite&) = delete;
    BareSQLite& operator=(const BareSQLite&) = delete;
    std::int64_t Run(const QString& sql, const QVariantList& values) const;

private:
    sqlite3* db_ = nullptr;
};

} // namespace BenchSupport
