#pragma once

// Each step is a volley: one bullet on a circle of radius StartOffset around each
// of the MaxTargetCount enemies nearest the player that are closer to the player
// than MaxAvailableDistance, at a random whole-degree place, heading at that
// enemy's centre. A volley without targets makes nothing but still counts and
// waits. Waits ShootInterval after every volley (a wait of 0 is one frame).
// biasAngle is kept for the designers' files; nothing reads it.

#include "engine/assets/DesignerRanges.h"
#include <memory>

#include "game/Shooters/BulletSpawners/BiasAngleSpawner.h"

namespace game {

class NearEnemySpawner final : public BiasAngleSpawner {
public:
    float MaxAvailableDistance = 12.0f;
    int MaxTargetCount = 3;
    float StartOffset = 0.0f;

    Routine StartSpawnIE(Shooter& weaponinstance) const override;

    template <class V>
    void Fields(V& v)
    {
        BiasAngleSpawner::Fields(v);
        v("MaxAvailableDistance", MaxAvailableDistance, Finite());
        v("MaxTargetCount", MaxTargetCount, Ranges::BurstCount);
        v("StartOffset", StartOffset, Finite());
    }

private:
    static Routine Burst(NearEnemySpawner self, std::shared_ptr<Shooter> shooter);
};

} // namespace game
