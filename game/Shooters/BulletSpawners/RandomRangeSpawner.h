#pragma once

// The designer fields of the kinds that fire each bullet from the owner's
// spawn point and wait after every bullet: DirectSpawner and IdleSpawner.

#include "game/Shooters/BulletSpawners/BulletSpawner.h"

namespace game {

class RandomRangeSpawner : public BulletSpawner {
public:
    float ShootInterval = 0.05f;
    // Radius of the scatter about the spawn point (IdleSpawner keeps it for the designers' files only).
    float RandomRange = 0.0f;

    template <class V>
    void Fields(V& v)
    {
        BulletSpawner::Fields(v);
        v("ShootInterval", ShootInterval, FiniteAtLeastZero());
        v("RandomRange", RandomRange, Finite());
    }
};

} // namespace game
