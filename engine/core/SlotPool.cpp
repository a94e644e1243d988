#include "engine/core/SlotPool.h"

#include <algorithm>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define ENGINE_POOL_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define ENGINE_POOL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define ENGINE_POOL_POISON(p, n) ((void)(p), (void)(n))
#define ENGINE_POOL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine::detail {

namespace {

// A class's first chunk is small (most classes have a handful of objects);
// each next one doubles until chunks are one large page each.
constexpr std::size_t kFirstChunkSlots = 16;
constexpr std::size_t kLargePage = std::size_t {2} * 1024 * 1024;

#if defined(__SANITIZE_ADDRESS__)
// Freed slots wait behind this many others before they are reused.
constexpr std::size_t kQuarantine = 1024;
#else
constexpr std::size_t kQuarantine = 0;
#endif

// How much of the next free slot Allocate asks for.
constexpr std::size_t kPrefetchBytes = 512;

std::size_t RoundUp(std::size_t n, std::size_t to) { return (n + to - 1) / to * to; }

// A chunk of one large page, so that walking tens of thousands of objects
// does not also miss the address translation cache at every one. Null when
// the system will not give one; the caller then takes ordinary memory.
void* MapLargePage()
{
#if defined(__linux__)
    // Twice the size, to cut an aligned page out of it.
    const std::size_t span = 2 * kLargePage;
    void* const raw = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) {
        return nullptr;
    }
    const auto begin = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (begin + kLargePage - 1) & ~(std::uintptr_t {kLargePage} - 1);
    if (aligned > begin) {
        munmap(raw, aligned - begin);
    }
    const std::uintptr_t end = begin + span;
    if (end > aligned + kLargePage) {
        munmap(reinterpret_cast<void*>(aligned + kLargePage), end - (aligned + kLargePage));
    }
    void* const page = reinterpret_cast<void*>(aligned);
    madvise(page, kLargePage, MADV_HUGEPAGE);
    return page;
#else
    return nullptr;
#endif
}

void UnmapLargePage(void* page)
{
#if defined(__linux__)
    munmap(page, kLargePage);
#else
    static_cast<void>(page);
#endif
}

} // namespace

SlotPool::SlotPool(std::size_t slotSize, std::size_t slotAlign)
    : slotAlign_(std::max<std::size_t>(slotAlign, alignof(std::max_align_t))),
      nextChunkSlots_(kFirstChunkSlots)
{
    // Whole alignment units, so that neighbouring slots never share the
    // sanitizer's shadow bytes.
    slotSize_ = RoundUp(std::max<std::size_t>(slotSize, 1), slotAlign_);
}

SlotPool::~SlotPool()
{
    for (const Chunk& chunk : chunks_) {
        // Memory goes back clean: the sanitizer keeps the marks of unmapped
        // pages, and whatever the system maps there next (a library, a file)
        // would read as freed slots.
        ENGINE_POOL_UNPOISON(chunk.memory, chunk.bytes);
        if (chunk.largePage) {
            UnmapLargePage(chunk.memory);
        } else {
            ::operator delete(chunk.memory, std::align_val_t(slotAlign_));
        }
    }
}

void SlotPool::Grow()
{
    std::size_t slots = nextChunkSlots_;
    chunks_.reserve(chunks_.size() + 1);
    byAddress_.reserve(chunks_.size() + 1);
    Chunk chunk;
    if (slots * slotSize_ >= kLargePage && slotSize_ <= kLargePage / 4 && slotAlign_ <= kLargePage) {
        slots = kLargePage / slotSize_;
        chunk.memory = MapLargePage();
        chunk.largePage = chunk.memory != nullptr;
    }
    const std::size_t bytes = slots * slotSize_;
    if (chunk.memory == nullptr) {
        chunk.memory = ::operator new(bytes, std::align_val_t(slotAlign_));
    }
    chunk.bytes = bytes;
    chunk.firstSlot = capacity_;
    free_.Reserve(capacity_ + slots);
    chunks_.push_back(chunk);
    const auto index = static_cast<uint32_t>(chunks_.size() - 1);
    const auto place = std::upper_bound(byAddress_.begin(), byAddress_.end(), chunk.memory,
                                        [this](const void* p, uint32_t c) { return p < chunks_[c].memory; });
    byAddress_.insert(place, index);
    ENGINE_POOL_POISON(chunk.memory, bytes);
    fresh_ = static_cast<char*>(chunk.memory);
    freshEnd_ = fresh_ + bytes;
    capacity_ += slots;
    nextChunkSlots_ = slots * 2;
}

std::size_t SlotPool::Quarantine() { return kQuarantine; }

const SlotPool::Chunk& SlotPool::ChunkOf(const void* slot) const
{
    const auto inside = [slot](const Chunk& c) {
        return slot >= c.memory && slot < static_cast<const char*>(c.memory) + c.bytes;
    };
    if (inside(chunks_[lastChunk_])) return chunks_[lastChunk_];
    // The last chunk that starts at or before the slot.
    const auto after = std::upper_bound(byAddress_.begin(), byAddress_.end(), slot,
                                        [this](const void* p, uint32_t c) { return p < chunks_[c].memory; });
    lastChunk_ = *(after - 1);
    return chunks_[lastChunk_];
}

std::size_t SlotPool::NumberOf(const void* slot) const
{
    const Chunk& chunk = ChunkOf(slot);
    const auto offset = static_cast<std::size_t>(static_cast<const char*>(slot) - static_cast<const char*>(chunk.memory));
    return chunk.firstSlot + offset / slotSize_;
}

void* SlotPool::SlotOf(std::size_t number) const
{
    const Chunk* chunk = &chunks_[lastChunk_];
    if (number < chunk->firstSlot || number >= chunk->firstSlot + chunk->bytes / slotSize_) {
        // The last chunk whose first slot is at or before the number.
        const auto after = std::upper_bound(chunks_.begin(), chunks_.end(), number,
                                            [](std::size_t n, const Chunk& c) { return n < c.firstSlot; });
        chunk = &*(after - 1);
        lastChunk_ = static_cast<uint32_t>(chunk - chunks_.data());
    }
    return static_cast<char*>(chunk->memory) + (number - chunk->firstSlot) * slotSize_;
}

void* SlotPool::Allocate()
{
    void* slot = nullptr;
    if (!free_.Empty()) {
        slot = SlotOf(free_.TakeLowest());
        // The next one out is cold by now (it ended a while ago): ask for it
        // to be written before it is wanted.
        if (!free_.Empty()) {
            const char* const next = static_cast<const char*>(SlotOf(free_.Lowest()));
            const std::size_t bytes = std::min<std::size_t>(slotSize_, kPrefetchBytes);
            for (std::size_t at = 0; at < bytes; at += 64) __builtin_prefetch(next + at, 1);
        }
    } else {
        if (fresh_ == freshEnd_) {
            Grow();
        }
        slot = fresh_;
        fresh_ += slotSize_;
    }
    ENGINE_POOL_UNPOISON(slot, slotSize_);
    ++live_;
    return slot;
}

void SlotPool::Free(void* slot)
{
    if (slot == nullptr) {
        return;
    }
    ENGINE_POOL_POISON(slot, slotSize_);
    --live_;
    if (kQuarantine == 0) {
        Release(slot);
        return;
    }
    quarantine_.push_back(slot);
    if (quarantine_.size() - quarantineHead_ > kQuarantine) {
        Release(quarantine_[quarantineHead_++]);
        if (quarantineHead_ >= 4096 && quarantineHead_ * 2 >= quarantine_.size()) {
            quarantine_.erase(quarantine_.begin(), quarantine_.begin() + static_cast<std::ptrdiff_t>(quarantineHead_));
            quarantineHead_ = 0;
        }
    }
}

} // namespace engine::detail
