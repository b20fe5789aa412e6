#include "db/mrtLargeMemory.h"

#include <cstdlib>
#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

namespace {
constexpr std::size_t kHugePage = std::size_t(2) << 20;
}

void* mrtLargeMemory::Allocate(std::size_t bytes) {
    void* p = nullptr;
#ifdef MADV_HUGEPAGE
    if (bytes >= kHugePage) {
        bytes = (bytes + kHugePage - 1) / kHugePage * kHugePage;
        p = std::aligned_alloc(kHugePage, bytes);
        if (p)
            madvise(p, bytes, MADV_HUGEPAGE); // a hint: where it is not taken, pages stay small
    } else
#endif
        p = std::malloc(bytes > 0 ? bytes : 1);
    if (!p)
        throw std::bad_alloc();
    return p;
}

void mrtLargeMemory::Free(void* p) noexcept {
    std::free(p);
}
