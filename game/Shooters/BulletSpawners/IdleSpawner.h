#pragma once

// Puts every bullet on the owner's spawn point unturned, heading along +y.
// Waits ShootInterval after every bullet (a wait of 0 is one frame).
// RandomRange is kept for the designers' files; nothing reads it.

#include <memory>

#include "game/Shooters/BulletSpawners/RandomRangeSpawner.h"

namespace game {

class IdleSpawner final : public RandomRangeSpawner {
public:
    Routine StartSpawnIE(Shooter& weaponinstance) const override;

private:
    static Routine Burst(IdleSpawner self, std::shared_ptr<Shooter> shooter);
};

} // namespace game
