#pragma once

// A fan centred on the player, biasAngle degrees between neighbours and the whole
// fan turned by OffsetAngle; the fan follows the count as it is at each bullet.
// An even count leans clockwise by half a spacing (-30, -15, 0, +15 for four).
// The aim is taken when the burst starts; with no player the burst ends at once.
// Waits ShootInterval after every bullet (a wait of 0 is one frame).

#include <memory>

#include "game/Shooters/BulletSpawners/BiasAngleSpawner.h"

namespace game {

class EnemySectorSpawner final : public BiasAngleSpawner {
public:
    float OffsetAngle = 0.0f;

    Routine StartSpawnIE(Shooter& weaponinstance) const override;

    template <class V>
    void Fields(V& v)
    {
        BiasAngleSpawner::Fields(v);
        v("OffsetAngle", OffsetAngle, Finite());
    }

private:
    static Routine Burst(EnemySectorSpawner self, std::shared_ptr<Shooter> shooter);
};

} // namespace game
