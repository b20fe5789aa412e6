#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <vector>

// Memory for arrays as long as a whole film list (a row, a key or a text per film). Pages that the
// system maps for the first time cost a fault each 4 KiB, and on a virtual machine such faults can
// cost more than the work done in the pages: an array of 2 MiB or more is aligned on 2 MiB and
// marked for huge pages where the system offers them, so that it is mapped in few faults. Freed
// arrays of 64 KiB or more are kept, up to 32 MiB in all, for the next arrays they can hold: a list
// filled, gathered or sorted again takes pages that are mapped already.
namespace mrtLargeMemory {

// `bytes` of unset memory, aligned for any type; throws std::bad_alloc when there is none.
void* Allocate(std::size_t bytes);
void Free(void* p) noexcept;

} // namespace mrtLargeMemory

template <typename T> struct mrtLargeAllocator {
    using value_type = T;

    mrtLargeAllocator() = default;
    template <typename U> mrtLargeAllocator(const mrtLargeAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T*>(mrtLargeMemory::Allocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t) noexcept { mrtLargeMemory::Free(p); }

    template <typename U> bool operator==(const mrtLargeAllocator<U>&) const noexcept { return true; }
};

template <typename T> using mrtLargeVector = std::vector<T, mrtLargeAllocator<T>>;

// An array of `n` unset elements of a trivial type, for scratch memory that is written before it
// is read: unlike a vector, nothing is written at its making.
template <typename T> class mrtLargeBuffer {
    static_assert(std::is_trivial_v<T>);

public:
    explicit mrtLargeBuffer(std::size_t n) : p_(mrtLargeAllocator<T>().allocate(n)) {}
    ~mrtLargeBuffer() { mrtLargeMemory::Free(p_); }
    mrtLargeBuffer(const mrtLargeBuffer&) = delete;
    mrtLargeBuffer& operator=(const mrtLargeBuffer&) = delete;

    T* get() const { return p_; }
    T& operator[](std::size_t i) const { return p_[i]; }

private:
    T* p_;
};
