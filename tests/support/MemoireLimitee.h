#pragma once

#include <QtGlobal>
#include <optional>
#include <sys/resource.h>

namespace testsupport {

// False in a build with the address sanitizer, which reserves its memory up front and stops the
// program on a failed allocation.
bool MemoireLimitable();

// Lowers the address space the process may take to what it holds now and `marge` bytes more, until
// Lever() or the end of the object: a larger allocation made meanwhile fails as when memory runs out.
// Free space at the top of the heap is given back first, so that it cannot serve that allocation.
class MemoireLimitee {
public:
    explicit MemoireLimitee(qint64 marge);
    ~MemoireLimitee();
    MemoireLimitee(const MemoireLimitee&) = delete;
    MemoireLimitee& operator=(const MemoireLimitee&) = delete;

    bool Active() const { return active_; }
    void Lever();

private:
    rlimit avant_{};
    bool active_ = false;
    std::optional<int> expirationPool_; // the global thread pool's, while its threads are kept
};

} // namespace testsupport

// Skips the current test where the address space cannot be limited.
#define MRT_REQUIRE_MEMOIRE_LIMITABLE()                                                                      \
    if (!testsupport::MemoireLimitable())                                                                    \
    GTEST_SKIP() << "the address sanitizer cannot run in a limited address space"
