#pragma once

// Small heap blocks recycled by size, for what is made and dropped by the
// thousand every frame beside the objects themselves: the frames of routines
// and the lists inside bullet components. Each size class (16 bytes to 4 KiB,
// by powers of two) is a SlotPool, so once the pools have grown to the peak,
// making and dropping those allocates nothing. Larger blocks go to the heap.
// Like the object pools, for the game's one thread.
//
//   std::vector<Info, BlockAllocator<Info>> infos;   // a list whose buffer is pooled

#include <cstddef>
#include <new>

namespace engine {

namespace detail {
// A block of at least `size` bytes, aligned for any type of that size (up to 16 bytes).
void* BlockAllocate(std::size_t size);
// Gives back a block from BlockAllocate of the same `size`.
void BlockFree(void* block, std::size_t size) noexcept;
} // namespace detail

template <class T>
struct BlockAllocator {
    using value_type = T;

    BlockAllocator() noexcept = default;
    template <class U>
    BlockAllocator(const BlockAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t n) { return static_cast<T*>(detail::BlockAllocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { detail::BlockFree(p, n * sizeof(T)); }

    template <class U>
    friend bool operator==(const BlockAllocator&, const BlockAllocator<U>&) noexcept
    {
        return true;
    }
};

} // namespace engine
