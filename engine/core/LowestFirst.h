#pragma once

// A set of slot numbers handed out lowest first: a bit a number, and the
// first word that may hold one. Storage that reuses freed slots takes them
// from here, so that things made one after another sit one after another
// however their elders went, and a pass over them in the order they were
// made walks memory forward. Adding and taking are a few instructions; a run
// of takes scans the words once.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::detail {

class LowestFirst {
public:
    bool Empty() const { return count_ == 0; }
    std::size_t Size() const { return count_; }

    // Numbers up to `numbers` (exclusive) may be added from now on.
    void Reserve(std::size_t numbers)
    {
        if (numbers > bits_.size() * 64) bits_.resize((numbers + 63) / 64, 0);
    }

    // Adds a number below what was reserved; one in the set already stays in it once.
    void Add(std::size_t number)
    {
        const std::size_t word = number / 64;
        const uint64_t bit = uint64_t {1} << (number % 64);
        if ((bits_[word] & bit) != 0) return;
        bits_[word] |= bit;
        ++count_;
        if (word < lowestWord_) lowestWord_ = word;
    }

    // The number TakeLowest would give, left in; the set must not be empty.
    std::size_t Lowest()
    {
        std::size_t word = lowestWord_;
        while (bits_[word] == 0) ++word;
        lowestWord_ = word;
        return word * 64 + static_cast<std::size_t>(__builtin_ctzll(bits_[word]));
    }

    // Takes the lowest number out; the set must not be empty.
    std::size_t TakeLowest()
    {
        const std::size_t number = Lowest();
        // Lowest() left lowestWord_ on the number's word: clear its lowest bit.
        bits_[lowestWord_] &= bits_[lowestWord_] - 1;
        --count_;
        return number;
    }

private:
    std::vector<uint64_t> bits_;
    std::size_t count_ = 0;
    std::size_t lowestWord_ = 0;
};

} // namespace engine::detail
