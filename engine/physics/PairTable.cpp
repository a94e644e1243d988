#include "engine/physics/PairTable.h"

#include <algorithm>

namespace engine::phys {

void PairTable::Reset(std::size_t count)
{
    std::size_t capacity = 16;
    while (capacity < count * 2) {
        capacity <<= 1;
    }
    // Keep a larger table unless it is far too large: a burst of pairs should
    // not cost an allocation every time it comes and goes.
    if (slots_.size() >= capacity && slots_.size() <= capacity * 8) {
        std::fill(slots_.begin(), slots_.end(), Slot {});
    } else {
        slots_.assign(capacity, Slot {});
    }
    mask_ = slots_.size() - 1;
    size_ = 0;
}

void PairTable::Insert(uint64_t a, uint64_t b, uint32_t value)
{
    std::size_t i = static_cast<std::size_t>(Hash(a, b)) & mask_;
    while (slots_[i].a != 0) {
        i = (i + 1) & mask_;
    }
    slots_[i] = Slot {a, b, value};
    ++size_;
}

uint32_t PairTable::Find(uint64_t a, uint64_t b) const
{
    if (slots_.empty()) return kNone;
    std::size_t i = static_cast<std::size_t>(Hash(a, b)) & mask_;
    while (slots_[i].a != 0) {
        if (slots_[i].a == a && slots_[i].b == b) return slots_[i].value;
        i = (i + 1) & mask_;
    }
    return kNone;
}

} // namespace engine::phys
