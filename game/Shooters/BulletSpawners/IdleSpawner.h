#pragma once

// Puts every bullet on the owner's spawn point unturned, heading along +y.
// Waits ShootInterval after every bullet (a wait of 0 is one frame).
// RandomRange is kept for the designers' files; nothing reads it.

#include <memory>

#include "game/Shooters/BulletSpawners/BulletSpawner.h"

namespace game {

class IdleSpawner final : public BulletSpawner {
public:
    float ShootInterval = 0.05f;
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
    static Routine Burst(IdleSpawner self, std::shared_ptr<Shooter> shooter);
};

} // namespace game
