#pragma once

#include "db/ParametresConnexion.h"
#include "db/mrtDatabase.h"

#include <QCoreApplication>
#include <QThread>
#include <functional>
#include <memory>

// The calling thread's connection of type `DB` to the database that `parametres` name: opened by the
// thread's first job and kept for its next ones (a fresh connection starts with an empty page cache;
// it skips the integrity check that a connection passed earlier in the session), closed when another
// profile's is asked for or when the thread ends. So a worker thread holds at most one connection of
// each type. None when it cannot be opened: `failed` is first shown the connection that failed. Never
// for the interface thread, whose jobs use the shared connection.
template <class DB = mrtDatabase>
DB* mrtThreadConnection(const ParametresConnexion& parametres,
                        const std::function<void(const mrtDatabase& failed)>& failed = {}) {
    Q_ASSERT(!QCoreApplication::instance() ||
             QThread::currentThread() != QCoreApplication::instance()->thread());
    thread_local std::unique_ptr<DB> base;
    thread_local ParametresConnexion opened;
    thread_local bool closesAtEnd = false;
    if (base && opened == parametres)
        return base.get();
    base.reset(); // the other profile's connection closes before the new one opens
    opened = ParametresConnexion();
    auto fresh = std::make_unique<DB>();
    // The main connection checked the films already.
    fresh->SetWorkerConnection(true);
    if (!parametres.Connecter(*fresh)) {
        if (failed)
            failed(*fresh);
        return nullptr;
    }
    if (!closesAtEnd) {
        // Thread-local values are destroyed after QThread::wait() has returned: the connection closes
        // earlier, on this thread, when it sends `finished`, so it is gone once the thread is joined.
        QThread* thread = QThread::currentThread();
        QObject::connect(
            thread, &QThread::finished, thread,
            [] {
                base.reset();
                opened = ParametresConnexion();
                closesAtEnd = false;
            },
            static_cast<Qt::ConnectionType>(Qt::DirectConnection | Qt::SingleShotConnection));
        closesAtEnd = true;
    }
    base = std::move(fresh);
    opened = parametres;
    return base.get();
}
