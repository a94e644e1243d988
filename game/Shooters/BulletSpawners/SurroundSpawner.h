#pragma once

// The same ring as RoundSpawner, group and places included, counted by its own
// counter. With ShootInterval 0 the whole burst is made at once.

#include <memory>

#include "game/Shooters/BulletSpawners/BulletSpawner.h"

namespace game {

class SurroundSpawner final : public BulletSpawner {
public:
    float AngleOffset = 0.0f;
    // Ring radius.
    float DistanceOffset = 0.0f;
    float ShootInterval = 0.05f;

    Routine StartSpawnIE(Shooter& weaponinstance) const override;

    template <class V>
    void Fields(V& v)
    {
        BulletSpawner::Fields(v);
        v("AngleOffset", AngleOffset, Finite());
        v("DistanceOffset", DistanceOffset, Finite());
        v("ShootInterval", ShootInterval, FiniteAtLeastZero());
    }

private:
    static Routine Burst(SurroundSpawner self, std::shared_ptr<Shooter> shooter);
};

} // namespace game
