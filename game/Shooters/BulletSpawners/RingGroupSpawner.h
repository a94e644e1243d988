#pragma once

// The ring both RoundSpawner and SurroundSpawner fire: bullets on a ring of
// radius DistanceOffset about the spawn point of the burst's start, heading
// outward, spaced 360 / count whole degrees (so a count that does not divide
// 360 leaves a wider gap before the first). The burst's bullets form one ring
// group: each learns the group and its place in it.
// With ShootInterval 0 the whole burst is made at once.

#include <memory>

#include "game/Shooters/BulletSpawners/BulletSpawner.h"

namespace game {

class RingGroupSpawner : public BulletSpawner {
public:
    // Ring angle of the first bullet, in degrees from +x.
    float AngleOffset = 0.0f;
    // Ring radius.
    float DistanceOffset = 0.0f;
    float ShootInterval = 0.05f;

    Routine StartSpawnIE(Shooter& weaponinstance) const final;

    template <class V>
    void Fields(V& v)
    {
        BulletSpawner::Fields(v);
        v("AngleOffset", AngleOffset, Finite());
        v("DistanceOffset", DistanceOffset, Finite());
        v("ShootInterval", ShootInterval, FiniteAtLeastZero());
    }

protected:
    RingGroupSpawner() = default;
    RingGroupSpawner(const RingGroupSpawner&) = default;
    RingGroupSpawner& operator=(const RingGroupSpawner&) = default;

private:
    static Routine Burst(RingGroupSpawner self, std::shared_ptr<Shooter> shooter);
};

} // namespace game
