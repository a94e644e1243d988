#pragma once

#include <climits>
#include <cstdint>
#include <vector>

#include "engine/math/Random.h"
#include "game/Common.h"

namespace game {

// One entry of a weighted list (loot, bullet templates, property rarity and kind).
// Weights are whole numbers; 0 means never chosen.
template <class T> struct WeightedObj {
    int weight = 1;
    T Obj {};

    template <class V> void Fields(V& v)
    {
        v("weight", weight);
        v("Obj", Obj);
    }
};

class RandomUtils {
public:
    // Picks an entry with probability weight / sum of weights, from the shared generator.
    // Exactly one draw is made on every call, so the stream stays aligned whatever the list
    // holds. An empty list, or one whose weights are all 0, yields T{} (null, or 0 for an
    // enumeration); callers must allow for that.
    //
    // The walk adds the weights in whole numbers, so every weight keeps its share however
    // heavy the list is; a sum beyond the generator's int range is drawn at the generator's
    // finest step and scaled onto the sum.
    template <class T> static T GetWeightedObj(const std::vector<WeightedObj<T>>& weightedValueList)
    {
        int64_t sum = 0;
        for (const WeightedObj<T>& entry : weightedValueList) sum += entry.weight;
        int64_t r = 0;
        if (sum < INT_MAX) {
            r = Random::Range(1, sum <= 0 ? 1 : static_cast<int>(sum) + 1); // 1 when sum is 0 or less
        } else {
            constexpr int64_t kSteps = INT_MAX - 1;
            const int64_t step = Random::Range(1, INT_MAX); // 1 to kSteps
            r = static_cast<int64_t>((static_cast<__int128>(step) * sum + kSteps - 1) / kSteps);
        }
        int64_t running = 0;
        for (const WeightedObj<T>& entry : weightedValueList) {
            running += entry.weight;
            if (r <= running) return entry.Obj;
        }
        return T {};
    }
};

} // namespace game
