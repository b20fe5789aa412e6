#include "MemoireLimitee.h"

#include <QFile>
#include <malloc.h>
#include <unistd.h>

namespace testsupport {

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
}

} // namespace testsupport
