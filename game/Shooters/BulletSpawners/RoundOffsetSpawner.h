#pragma once

// Bullets on a ring of radius Offset about the spawn point of the burst's start,
// each heading along the ring, counterclockwise. The spacing is 360 / ShootCount
// whole degrees from the pattern's own count, so bullets the count chains add
// go on round the ring past the full circle. The first lies at AngleOffset.
// With ShootInterval 0 the whole burst is made at once.

#include <memory>

#include "game/Shooters/BulletSpawners/OffsetRingSpawner.h"

namespace game {

class RoundOffsetSpawner final : public OffsetRingSpawner {
public:
    Routine StartSpawnIE(Shooter& weaponinstance) const override;

private:
    static Routine Burst(RoundOffsetSpawner self, std::shared_ptr<Shooter> shooter);
};

} // namespace game
