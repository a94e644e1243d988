#pragma once

// Storage for objects of one class: chunks of fixed-size slots that never move
// or go back to the heap, and the set of freed slots, which are handed out
// again before any new one. Bullets are made and destroyed by the thousand
// every frame; with this, that allocates nothing in steady state, and objects
// of one class sit together in memory.
//
// Freed slots are handed out lowest first (by their place in the pool), not
// last freed first: objects made one after another then sit one after
// another in memory, however their elders died, and a frame step that walks
// them in the order they were made (the bullet batches do) walks memory
// forward instead of all over it.
//
// Sanitizer builds poison a freed slot and hand it out again only after many
// other slots were freed, so a use after destruction is still reported.

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

#include "engine/core/LowestFirst.h"

namespace engine::detail {

class SlotPool {
public:
    SlotPool(std::size_t slotSize, std::size_t slotAlign);
    SlotPool(const SlotPool&) = delete;
    SlotPool& operator=(const SlotPool&) = delete;
    ~SlotPool();

    // Uninitialised memory for one object; throws std::bad_alloc like new.
    void* Allocate();
    // Gives back a slot from Allocate whose object has been destroyed.
    void Free(void* slot);

    std::size_t SlotSize() const { return slotSize_; }
    // Slots handed out and not given back.
    std::size_t LiveCount() const { return live_; }
    // Slots of every chunk, live or free.
    std::size_t Capacity() const { return capacity_; }
    // How many freed slots wait before they can be handed out again (0 but in sanitizer builds).
    static std::size_t Quarantine();

private:
    struct Chunk {
        void* memory = nullptr;
        std::size_t bytes = 0;
        bool largePage = false;
        // The number of its first slot: slots are numbered through the chunks in the order they came.
        std::size_t firstSlot = 0;
    };

    void Grow();
    // Into the free set.
    void Release(void* slot) { free_.Add(NumberOf(slot)); }
    // A slot's number, and the slot of a number.
    std::size_t NumberOf(const void* slot) const;
    void* SlotOf(std::size_t number) const;
    const Chunk& ChunkOf(const void* slot) const;

    std::size_t slotSize_ = 0;
    std::size_t slotAlign_ = 0;
    std::size_t nextChunkSlots_ = 0;
    std::vector<Chunk> chunks_;  // by slot number
    std::vector<uint32_t> byAddress_; // chunk indices by address
    mutable uint32_t lastChunk_ = 0;  // the chunk looked up last: most lookups fall in it again
    // The numbers of the free slots.
    LowestFirst free_;
    // Sanitizer builds: freed slots waiting their turn to join the free set, oldest at the head.
    std::vector<void*> quarantine_;
    std::size_t quarantineHead_ = 0;
    char* fresh_ = nullptr; // never-used part of the newest chunk
    char* freshEnd_ = nullptr;
    std::size_t live_ = 0;
    std::size_t capacity_ = 0;
};

// The pool of one class. Leaked on purpose: objects may still be freed during
// static destruction.
template <class T>
SlotPool& PoolFor()
{
    static SlotPool* const pool = new SlotPool(sizeof(T), alignof(T));
    return *pool;
}

// Makes a T in its pool; the slot goes back when the constructor throws.
template <class T, class... A>
T* PoolNew(A&&... args)
{
    SlotPool& pool = PoolFor<T>();
    void* const slot = pool.Allocate();
    try {
        return ::new (slot) T(std::forward<A>(args)...);
    } catch (...) {
        pool.Free(slot);
        throw;
    }
}

// Destroys an object made by PoolNew<T> (T its complete class).
template <class T>
void PoolDelete(T* object)
{
    if (object == nullptr) {
        return;
    }
    object->~T();
    PoolFor<T>().Free(object);
}

} // namespace engine::detail
