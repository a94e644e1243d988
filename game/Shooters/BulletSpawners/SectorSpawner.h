#pragma once

// A fan that opens from the target outward: the first bullet flies at the
// target, the next ones alternate clockwise and counterclockwise, widening by
// biasAngle every two bullets (0, -b, +b, -2b, +2b, ...). The aim is taken when
// the burst starts. With ShootInterval 0 the whole burst is made at once.

#include <memory>

#include "game/Shooters/BulletSpawners/BulletSpawner.h"

namespace game {

class SectorSpawner final : public BulletSpawner {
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
    static Routine Burst(SectorSpawner self, std::shared_ptr<Shooter> shooter);
};

} // namespace game
