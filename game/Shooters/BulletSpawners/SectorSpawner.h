#pragma once

// A fan that opens from the target outward: the first bullet flies at the
// target, the next ones alternate clockwise and counterclockwise, widening by
// biasAngle every two bullets (0, -b, +b, -2b, +2b, ...). The aim is taken when
// the burst starts. With ShootInterval 0 the whole burst is made at once.

#include <memory>

#include "game/Shooters/BulletSpawners/BiasAngleSpawner.h"

namespace game {

class SectorSpawner final : public BiasAngleSpawner {
public:
    Routine StartSpawnIE(Shooter& weaponinstance) const override;

private:
    static Routine Burst(SectorSpawner self, std::shared_ptr<Shooter> shooter);
};

} // namespace game
