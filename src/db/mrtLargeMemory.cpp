#include "db/mrtLargeMemory.h"

#include <cstdlib>
#include <mutex>
#include <unordered_map>
#include <vector>
#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;
// Freed arrays of kKeptMin bytes or more are kept for the next ones, up to kKeptBytes in all: arrays
// made again (a list filled, gathered or sorted again) take pages that are mapped already. The
// allocator would give them back to the system, and new pages fault in one at a time.
constexpr std::size_t kKeptMin = std::size_t(64) << 10;
constexpr std::size_t kKeptBytes = std::size_t(32) << 20;
constexpr std::size_t kKeptMax = kKeptBytes / kKeptMin;
// Under AddressSanitizer every array goes back at once, so that a use after free is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeep = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kKeep = false;
#else
constexpr bool kKeep = true;
#endif
#else
constexpr bool kKeep = true;
#endif

struct Block {
    void* p;
    std::size_t bytes;
};

struct Kept {
    Kept() { free.reserve(kKeptMax); }
    std::mutex m;
    std::unordered_map<void*, std::size_t> used; // the arrays of kKeptMin bytes or more in use
    std::vector<Block> free;                     // the oldest first
    std::size_t freeBytes = 0;
};

// Never destroyed: arrays may be freed after the statics are.
Kept& kept() {
    static Kept* const k = new Kept;
    return *k;
}

void* allocateNew(std::size_t bytes) {
#ifdef MADV_HUGEPAGE
    if (bytes >= kHugePage) {
        void* p = std::aligned_alloc(kHugePage, bytes);
        if (p)
            madvise(p, bytes, MADV_HUGEPAGE); // a hint: where it is not taken, pages stay small
        return p;
    }
#endif
    return std::malloc(bytes > 0 ? bytes : 1);
}

// The smallest kept block that holds `bytes` and is at most twice as large, taken out; null: none.
void* takeKept(Kept& k, std::size_t bytes, std::size_t& size) {
    std::size_t best = k.free.size();
    for (std::size_t i = 0; i < k.free.size(); ++i)
        if (k.free[i].bytes >= bytes && k.free[i].bytes / 2 <= bytes &&
            (best == k.free.size() || k.free[i].bytes < k.free[best].bytes))
            best = i;
    if (best == k.free.size())
        return nullptr;
    void* p = k.free[best].p;
    size = k.free[best].bytes;
    k.freeBytes -= size;
    k.free.erase(k.free.begin() + std::ptrdiff_t(best));
    return p;
}

} // namespace

void* mrtLargeMemory::Allocate(std::size_t bytes) {
#ifdef MADV_HUGEPAGE
    if (bytes >= kHugePage)
        bytes = (bytes + kHugePage - 1) / kHugePage * kHugePage;
#endif
    if (!kKeep || bytes < kKeptMin) {
        void* p = allocateNew(bytes);
        if (!p)
            throw std::bad_alloc();
        return p;
    }
    Kept& k = kept();
    std::lock_guard<std::mutex> lock(k.m);
    std::size_t size = bytes;
    void* p = takeKept(k, bytes, size);
    if (!p)
        p = allocateNew(bytes);
    if (!p) {
        // The kept blocks are given back before the request fails.
        for (const Block& b : k.free)
            std::free(b.p);
        k.free.clear();
        k.freeBytes = 0;
        p = allocateNew(bytes);
    }
    if (!p)
        throw std::bad_alloc();
    try {
        k.used.emplace(p, size);
    } catch (...) {
        std::free(p);
        throw;
    }
    return p;
}

void mrtLargeMemory::Free(void* p) noexcept {
    if (!p)
        return;
    Kept& k = kept();
    std::lock_guard<std::mutex> lock(k.m);
    const auto it = k.used.find(p);
    if (it == k.used.end()) {
        std::free(p);
        return;
    }
    const std::size_t size = it->second;
    k.used.erase(it);
    if (size > kKeptBytes) {
        std::free(p);
        return;
    }
    // The oldest kept blocks make room for this one.
    std::size_t drop = 0;
    std::size_t freed = 0;
    while (drop < k.free.size() &&
           (k.freeBytes - freed + size > kKeptBytes || k.free.size() - drop >= kKeptMax))
        freed += k.free[drop++].bytes;
    for (std::size_t i = 0; i < drop; ++i)
        std::free(k.free[i].p);
    k.free.erase(k.free.begin(), k.free.begin() + std::ptrdiff_t(drop));
    k.freeBytes -= freed;
    k.free.push_back({p, size});
    k.freeBytes += size;
}
