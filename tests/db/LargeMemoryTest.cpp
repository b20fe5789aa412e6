#include "db/mrtLargeMemory.h"

#include <gtest/gtest.h>

#include <cstdint>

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
