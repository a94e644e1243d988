#pragma once

// Makers of self-destroy records, one per common condition, each with its type
// set. Configurations are written as data, so the game itself does not call them.

#include "game/Bullets/SelfDestroyDatas.h"
#include "game/Common.h"

namespace game {

class SelfDestroyOptions {
public:
    SelfDestroyOptions() = delete;

    static SelfDestroyDatas selfDestroyByTime(float time);
    // The speed is not kept: the distance alone decides.
    static SelfDestroyDatas selfDestroyByDistance(float distance, float speed);
    // Counts bounces.
    static SelfDestroyDatas selfDestroyByCounter(int count);
    static SelfDestroyDatas selfDestroyByHitEnemy(bool selfDestroyOnHit);
};

} // namespace game
