#pragma once

// Fires at the target, each bullet turned by a random angle of up to biasAngle
// either way, from the owner's spawn point at each bullet (AimedScatterSpawner).
// With ShootInterval 0 the whole burst is made at once.

#include "game/Shooters/BulletSpawners/AimedScatterSpawner.h"

namespace game {

class SectorScatterSpawner final : public AimedScatterSpawner {
public:
    SectorScatterSpawner() : AimedScatterSpawner(AimAt::Target, ZeroInterval::SameFrame) {}
};

} // namespace game
