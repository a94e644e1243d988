/*
 * Rounds a byte count up to a power-of-two class and takes the block from that class's pool, or
 * from the global heap when no class is large enough. Nothing in the block records the choice:
 * BlockFree works it out again from the size, so a different size could send the block to the
 * wrong pool.
 */
#include "engine/core/BlockAllocator.h"

#include <array>

#include "engine/core/SlotPool.h"

namespace engine::detail {

namespace {

constexpr std::size_t kSmallest = 16;
constexpr std::size_t kClasses = 9; // 16 ... 4096 bytes

// Doubles from 16 until the size fits: 16 gives 0, 17 gives 1, 4096 gives 8. 4097 gives 9, equal
// to kClasses, which means no pool.
std::size_t ClassOf(std::size_t size)
{
    std::size_t index = 0;
    for (std::size_t bytes = kSmallest; bytes < size; bytes <<= 1) ++index;
    return index;
}

// Leaked on purpose, as the object pools are: blocks may still be given back
// during static destruction.
SlotPool& PoolOfClass(std::size_t index)
{
    static std::array<SlotPool*, kClasses>* const pools = [] {
        auto* const made = new std::array<SlotPool*, kClasses>();
        for (std::size_t i = 0; i < kClasses; ++i) {
            const std::size_t bytes = kSmallest << i;
            (*made)[i] = new SlotPool(bytes, bytes < alignof(std::max_align_t) ? bytes : alignof(std::max_align_t));
        }
        return made;
    }();
    return *(*pools)[index];
}

} // namespace

void* BlockAllocate(std::size_t size)
{
    const std::size_t index = ClassOf(size);
    if (index >= kClasses) return ::operator new(size);
    return PoolOfClass(index).Allocate();
}

void BlockFree(void* block, std::size_t size) noexcept
{
    if (block == nullptr) return;
    const std::size_t index = ClassOf(size);
    if (index >= kClasses) {
        ::operator delete(block);
        return;
    }
    PoolOfClass(index).Free(block);
}

} // namespace engine::detail
