#pragma once

// The live-bullet budget (Ranges::kMaxLiveBullets, far above what the level and the
// benchmarks keep alive): every bullet the game makes passes here first, and past the
// budget no new bullet is made. A configuration that fires itself (a sub-shooter naming
// its own configuration doubles its bullets each generation) thins out instead of
// exhausting memory; the first refusal says so in one warning line.
//
// The count is kept without touching the bullets: the made bullets are remembered by
// reference and the gone ones are swept out when the list has doubled, or once a frame
// while the budget is full, so a bullet costs one list entry and no search.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/Common.h"

namespace game {

class BulletBudget {
public:
    BulletBudget() = delete;

    // True when one more bullet may be made.
    static bool Allow();
    // Counts a bullet that was just made.
    static void Track(GameObject& bullet);
    // Live bullets made through here.
    static std::size_t Live();

    // The budget; setting it also forgets the bullets counted and the warning given
    // (for tests that fill a small budget).
    static std::size_t Limit();
    static void SetLimit(std::size_t limit);

private:
    static void Sweep();

    static inline std::vector<Ref<GameObject>> bullets_;
    static inline std::size_t limit_ = 0;
    static inline std::size_t sweepAt_ = 1024;
    static inline int64_t fullSweepFrame_ = -1;
    static inline bool warned_ = false;
};

} // namespace game
