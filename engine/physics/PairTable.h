#pragma once

// The set of touching pairs from the last physics step, keyed by the two
// colliders' instance ids (stable and never reused, so a freed collider whose
// memory comes back as a new one can never be mistaken for the old). Open
// addressing over one flat array, rebuilt each step; it keeps its storage, so
// a steady scene allocates nothing.

#include <cstdint>
#include <vector>

namespace engine::phys {

class PairTable {
public:
    static constexpr uint32_t kNone = 0xFFFFFFFFu;

    // Forgets everything and makes room for `count` pairs.
    void Reset(std::size_t count);
    // Ids are never 0; the pair must not be in the table yet.
    void Insert(uint64_t a, uint64_t b, uint32_t value);
    // The value stored for the pair, or kNone.
    uint32_t Find(uint64_t a, uint64_t b) const;
    std::size_t Size() const { return size_; }

private:
    struct Slot {
        uint64_t a = 0;
        uint64_t b = 0;
        uint32_t value = kNone;
    };

    static uint64_t Hash(uint64_t a, uint64_t b)
    {
        uint64_t h = a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull + (a << 6) + (a >> 2));
        h ^= h >> 29;
        h *= 0xBF58476D1CE4E5B9ull;
        h ^= h >> 32;
        return h;
    }

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::size_t size_ = 0;
};

} // namespace engine::phys
