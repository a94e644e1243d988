#pragma once

// Fires at the target, each bullet turned by a random angle of up to biasAngle
// either way, from the owner's spawn point at each bullet. The aim is taken when
// the burst starts. With ShootInterval 0 the whole burst is made at once.

#include <memory>

#include "game/Shooters/BulletSpawners/BulletSpawner.h"

namespace game {

class SectorScatterSpawner final : public BulletSpawner {
public:
    float biasAngle = 15.0f;
    float ShootInterval = 0.05f;

    Routine StartSpawnIE(Shooter& weaponinstance) const override;

    template <class V>
    void Fields(V& v)
    {
        BulletSpawner::Fields(v);
        v("biasAngle", biasAngle, Finite());
        v("ShootInterval", ShootInterval, FiniteAtLeastZero());
    }

private:
    static Routine Burst(SectorScatterSpawner self, std::shared_ptr<Shooter> shooter);
};

} // namespace game
