#pragma once

// Scatters the bullets over a square of half side MaxDistance about the spawn
// point of the burst's start, each heading in a random whole-degree direction.
// With ShootInterval 0 the whole burst is made at once.

#include <memory>

#include "game/Shooters/BulletSpawners/BulletSpawner.h"

namespace game {

class RoundScatterSpawner final : public BulletSpawner {
public:
    float MaxDistance = 0.0f;
    float ShootInterval = 0.0f;

    Routine StartSpawnIE(Shooter& weaponinstance) const override;

    template <class V>
    void Fields(V& v)
    {
        BulletSpawner::Fields(v);
        v("MaxDistance", MaxDistance, Finite());
        v("ShootInterval", ShootInterval, FiniteAtLeastZero());
    }

private:
    static Routine Burst(RoundScatterSpawner self, std::shared_ptr<Shooter> shooter);
};

} // namespace game
