#pragma once

// Storage for objects of one class: chunks of fixed-size slots that never move
// or go back to the heap, and a list of freed slots that are handed out again
// before any new one. Bullets are made and destroyed by the thousand every
// frame; with this, that allocates nothing in steady state, and objects of one
// class sit together in memory, so a frame step that walks one class walks
// memory nearly in order.
//
// Sanitizer builds poison a freed slot and hand it out again only after many
// other slots were freed, so a use after destruction is still reported.

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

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

private:
    void Grow();

    std::size_t slotSize_ = 0;
    std::size_t slotAlign_ = 0;
    std::size_t nextChunkSlots_ = 0;
    struct Chunk {
        void* memory = nullptr;
        std::size_t bytes = 0;
        bool largePage = false;
    };
    std::vector<Chunk> chunks_;
    std::vector<void*> free_;
    std::size_t freeHead_ = 0; // oldest free slot (sanitizer builds take from here)
    char* fresh_ = nullptr;    // never-used part of the newest chunk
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
