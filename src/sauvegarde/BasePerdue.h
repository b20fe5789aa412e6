#pragma once

#include "db/SqlOutils.h"
#include "db/mrtDatabase.h"

// Whether the last failure of `base` is the database's, not the film's: its link lost, or its SQLite file
// no longer a database. Every film after it would fail the same way, each after a new connection tried.
inline bool BasePerdue(const mrtDatabase& base) {
    // SQLite's primary result code of a file that is not a database (any more).
    constexpr qint64 kPasUneBase = 26;
    if (!base.LienOuvert())
        return true;
    if (base.IsSQLite())
        return (base.errorCode() & 0xff) == kPasUneBase;
    return SqlOutils::LienPerdu(base.errorCode());
}
