#include "db/mrtLargeMemory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <sys/resource.h>
#include <vector>

TEST(LargeMemory, ArraysKeepTheirValuesAsTheyGrowPastTheHugePageSize) {
    mrtLargeVector<std::uint64_t> v;
    for (std::uint64_t i = 0; i < (1u << 20); ++i) // 8 MiB
        v.push_back(i * 3);
    for (std::uint64_t i = 0; i < v.size(); ++i)
        ASSERT_EQ(v[i], i * 3);
    mrtLargeVector<std::uint64_t> copie = v;
    EXPECT_EQ(copie, v);
}

TEST(LargeMemory, AllocationsOfEverySize) {
    const struct {
        std::size_t bytes;
        std::size_t alignment;
    } cas[] = {
        {0, 1}, {1, 8}, {4096, 16}, {(2u << 20) - 1, 16}, {2u << 20, 2u << 20}, {(5u << 20) + 3, 2u << 20}};
    for (const auto& c : cas) {
        void* p = mrtLargeMemory::Allocate(c.bytes);
        ASSERT_NE(p, nullptr) << c.bytes;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % c.alignment, 0u) << c.bytes;
        if (c.bytes > 0) {
            static_cast<char*>(p)[0] = 1;
            static_cast<char*>(p)[c.bytes - 1] = 2;
        }
        mrtLargeMemory::Free(p);
    }
    EXPECT_THROW(mrtLargeAllocator<std::uint64_t>().allocate(static_cast<std::size_t>(-1) / 4),
                 std::bad_array_new_length);
}

namespace {

// The page faults of the process so far that read no file.
long Fautes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

} // namespace

// A list filled or sorted again makes arrays of the sizes it made before: those take pages that are
// already mapped, not pages the system maps anew, one fault at a time.
TEST(LargeMemory, ArraysMadeAgainTakeNoNewPages) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "under AddressSanitizer every array goes back at once";
#endif
    // As a gathering of 10,000 films takes them: texts, rows, cells and the sort's keys.
    const std::vector<std::size_t> tailles{128u << 10, 256u << 10, 512u << 10,    1u << 20,
                                           640000,     320000,     (3u << 20) + 5};
    const auto ecrire = [&tailles] {
        std::vector<void*> blocs;
        for (std::size_t t : tailles) {
            void* p = mrtLargeMemory::Allocate(t);
            std::memset(p, 1, t);
            blocs.push_back(p);
        }
        for (void* p : blocs)
            mrtLargeMemory::Free(p);
    };
    ecrire();
    const long avant = Fautes();
    ecrire();
    // About 1,700 pages in all; a few faults may come from elsewhere.
    EXPECT_LT(Fautes() - avant, 64);
}

// A kept array serves only a request that it holds, aligned as a new one would be.
TEST(LargeMemory, KeptArraysHoldWhatIsAsked) {
    const struct {
        std::size_t libere;
        std::size_t demande;
        std::size_t alignement;
    } cas[] = {{1u << 20, (1u << 20) + 1, 16},
               {1u << 20, 700000, 16},
               {4u << 20, 3u << 20, 2u << 20},
               {(2u << 20) - 1, 2u << 20, 2u << 20},
               {100000, 300000, 16}};
    for (const auto& c : cas) {
        mrtLargeMemory::Free(mrtLargeMemory::Allocate(c.libere));
        auto* p = static_cast<unsigned char*>(mrtLargeMemory::Allocate(c.demande));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % c.alignement, 0u) << c.demande;
        std::memset(p, 2, c.demande);
        EXPECT_EQ(p[c.demande - 1], 2);
        mrtLargeMemory::Free(p);
    }
}
