#pragma once

// Two bullets a step on opposite sides of a ring of radius Offset about the spawn
// point of the burst's start, spaced 360 / (2 x count) whole degrees, tilted out of
// the play plane (the first of a pair about its own X by +90, the second by -90
// and then about its own Y by 180). Each bullet's ring angle goes to the log in
// radians. With ShootInterval 0 the whole burst is made at once; otherwise the
// wait follows every bullet, not every pair.

#include <memory>

#include "game/Shooters/BulletSpawners/OffsetRingSpawner.h"

namespace game {

class SphereSpawner final : public OffsetRingSpawner {
public:
    Routine StartSpawnIE(Shooter& weaponinstance) const override;

private:
    static Routine Burst(SphereSpawner self, std::shared_ptr<Shooter> shooter);
};

} // namespace game
