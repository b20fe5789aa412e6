#include "MemoireLimitee.h"

#include <QFile>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <malloc.h>
#include <unistd.h>

namespace testsupport {

namespace {

// Qt shares the work on a large picture (scaling, converting) among its global pool's threads, and waits
// for every share: a thread the limited address space could not start would leave its share undone and
// the program waiting. Every thread of the pool is started first, and kept while the limit holds.
int demarrerLePool() {
    QThreadPool& pool = *QThreadPool::globalInstance();
    const int expiration = pool.expiryTimeout();
    pool.setExpiryTimeout(-1);
    const int n = pool.maxThreadCount();
    QSemaphore partis, suite;
    for (int i = 0; i < n; ++i)
        pool.start([&] {
            partis.release();
            suite.acquire();
        });
    // Each task holds its thread until all have one: then n threads run at once.
    partis.tryAcquire(n, 60000);
    suite.release(n);
    while (pool.activeThreadCount() > 0)
        QThread::yieldCurrentThread();
    return expiration;
}

} // namespace

bool MemoireLimitable() {
#if defined(__SANITIZE_ADDRESS__)
    return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return false;
#else
    return true;
#endif
#else
    return true;
#endif
}

MemoireLimitee::MemoireLimitee(qint64 marge) {
    if (!MemoireLimitable() || ::getrlimit(RLIMIT_AS, &avant_) != 0)
        return;
    expirationPool_ = demarrerLePool();
    ::malloc_trim(0);
    // The first field of statm: the pages of the address space in use.
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return;
    const qint64 pages = statm.readLine().split(' ').value(0).toLongLong();
    if (pages <= 0)
        return;
    rlimit limite = avant_;
    limite.rlim_cur = static_cast<rlim_t>(pages * ::sysconf(_SC_PAGESIZE) + marge);
    if (avant_.rlim_cur != RLIM_INFINITY && limite.rlim_cur > avant_.rlim_cur)
        return;
    active_ = ::setrlimit(RLIMIT_AS, &limite) == 0;
}

MemoireLimitee::~MemoireLimitee() {
    Lever();
}

void MemoireLimitee::Lever() {
    if (active_)
        ::setrlimit(RLIMIT_AS, &avant_);
    active_ = false;
    if (expirationPool_) {
        QThreadPool::globalInstance()->setExpiryTimeout(*expirationPool_);
        expirationPool_.reset();
    }
}

} // namespace testsupport
