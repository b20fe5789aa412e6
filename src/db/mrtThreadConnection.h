#pragma once

#include "db/ParametresConnexion.h"
#include "db/mrtDatabase.h"

#include <functional>
#include <memory>

// The calling thread's connection of type `DB` to the database that `parametres` name: opened by the
// thread's first job and kept for its next ones (a fresh connection checks the whole films table and
// starts with an empty page cache), closed when the thread ends or when another profile's is asked
// for. So a worker thread holds at most one connection of each type. None when it cannot be opened:
// `failed` is first shown the connection that failed. Never for the interface thread, whose jobs use
// the shared connection.
template <class DB = mrtDatabase>
DB* mrtThreadConnection(const ParametresConnexion& parametres,
                        const std::function<void(const mrtDatabase& failed)>& failed = {}) {
    thread_local std::unique_ptr<DB> base;
    thread_local ParametresConnexion opened;
    if (base && opened == parametres)
        return base.get();
    base.reset(); // the other profile's connection closes before the new one opens
    opened = ParametresConnexion();
    auto fresh = std::make_unique<DB>();
    if (!parametres.Connecter(*fresh)) {
        if (failed)
            failed(*fresh);
        return nullptr;
    }
    base = std::move(fresh);
    opened = parametres;
    return base.get();
}
