#pragma once

// Fires at the player, each bullet turned by a random angle of up to biasAngle
// either way, from the owner's spawn point at each bullet (AimedScatterSpawner);
// with no player the burst ends at once. Waits ShootInterval after every bullet
// (a wait of 0 is one frame).

#include "game/Shooters/BulletSpawners/AimedScatterSpawner.h"

namespace game {

class EnemySectorScatterSpawner final : public AimedScatterSpawner {
public:
    EnemySectorScatterSpawner() : AimedScatterSpawner(AimAt::Player, ZeroInterval::NextFrame) {}
};

} // namespace game
