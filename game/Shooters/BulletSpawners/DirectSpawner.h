#pragma once

// Fires the whole burst at the target along one heading, fixed when the burst
// starts, from the spawn point of that moment scattered by up to RandomRange in
// x and y. Waits ShootInterval after every bullet (a wait of 0 is one frame).

#include <memory>

#include "game/Shooters/BulletSpawners/RandomRangeSpawner.h"

namespace game {

class DirectSpawner final : public RandomRangeSpawner {
public:
    Routine StartSpawnIE(Shooter& weaponinstance) const override;

private:
    static Routine Burst(DirectSpawner self, std::shared_ptr<Shooter> shooter);
};

} // namespace game
