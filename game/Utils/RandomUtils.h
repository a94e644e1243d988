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
    template <class T> static T GetWeightedObj(const std::vector<WeightedObj<T>>& weightedValueList)
    {
        int64_t sum = 0;
        for (const WeightedObj<T>& entry : weightedValueList) sum += entry.weight;
        // Keeps sum + 1 inside int for absurdly heavy lists instead of overflowing.
        const int upper = sum <= 0 ? 1 : (sum >= INT_MAX ? INT_MAX : static_cast<int>(sum) + 1);
        const int r = Random::Range(1, upper); // 1 when sum is 0 or less
        float running = 0.0f;
        for (const WeightedObj<T>& entry : weightedValueList) {
            running += static_cast<float>(entry.weight);
            if (static_cast<float>(r) <= running) return entry.Obj;
        }
        return T {};
    }
};

} // namespace game
