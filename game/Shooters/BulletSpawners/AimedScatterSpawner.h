#pragma once

// The scatter both SectorScatterSpawner and EnemySectorScatterSpawner fire:
// each bullet from the owner's spawn point at that bullet, heading at the aim
// turned by a random angle of up to biasAngle either way. The aim is taken
// when the burst starts; the kinds differ in what they aim at and in what a
// zero ShootInterval means.

#include <memory>

#include "game/Shooters/BulletSpawners/BiasAngleSpawner.h"

namespace game {

class AimedScatterSpawner : public BiasAngleSpawner {
public:
    Routine StartSpawnIE(Shooter& weaponinstance) const final;

protected:
    enum class AimAt {
        // The shooter's target for SpawnTarget.
        Target,
        // The current player; without one the burst ends at once.
        Player,
    };
    enum class ZeroInterval {
        // The whole burst in one frame.
        SameFrame,
        // A bullet a frame.
        NextFrame,
    };

    AimedScatterSpawner(AimAt aim, ZeroInterval zeroInterval) : aim_(aim), zeroInterval_(zeroInterval) {}
    AimedScatterSpawner(const AimedScatterSpawner&) = default;
    AimedScatterSpawner& operator=(const AimedScatterSpawner&) = default;

private:
    static Routine Burst(AimedScatterSpawner self, std::shared_ptr<Shooter> shooter);

    AimAt aim_ = AimAt::Target;
    ZeroInterval zeroInterval_ = ZeroInterval::SameFrame;
};

} // namespace game
