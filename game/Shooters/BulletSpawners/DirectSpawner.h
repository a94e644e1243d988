#pragma once

// Fires the whole burst at the target along one heading, fixed when the burst
// starts, from the spawn point of that moment scattered by up to RandomRange in
// x and y. Waits ShootInterval after every bullet (a wait of 0 is one frame).

#include <memory>

#include "game/Shooters/BulletSpawners/BulletSpawner.h"

namespace game {

class DirectSpawner final : public BulletSpawner {
public:
    float ShootInterval = 0.05f;
    // Radius of the scatter about the starting spawn point.
    float RandomRange = 0.0f;

    Routine StartSpawnIE(Shooter& weaponinstance) const override;

    template <class V>
    void Fields(V& v)
    {
        BulletSpawner::Fields(v);
        v("ShootInterval", ShootInterval, FiniteAtLeastZero());
        v("RandomRange", RandomRange, Finite());
    }

private:
    static Routine Burst(DirectSpawner self, std::shared_ptr<Shooter> shooter);
};

} // namespace game
