#pragma once

// The designer fields of the kinds that put their bullets on a ring of radius
// Offset about the spawn point: RoundOffsetSpawner and SphereSpawner.

#include "game/Shooters/BulletSpawners/BulletSpawner.h"

namespace game {

class OffsetRingSpawner : public BulletSpawner {
public:
    // Ring angle of the first bullet, in degrees from +x.
    float AngleOffset = 0.0f;
    float ShootInterval = 0.05f;
    // Ring radius.
    float Offset = 2.0f;

    template <class V>
    void Fields(V& v)
    {
        BulletSpawner::Fields(v);
        v("AngleOffset", AngleOffset, Finite());
        v("ShootInterval", ShootInterval, FiniteAtLeastZero());
        v("Offset", Offset, Finite());
    }
};

} // namespace game
