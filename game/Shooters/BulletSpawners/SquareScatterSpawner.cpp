/*
 * Scatters a burst over a square whose centre is fixed when the burst starts, so an owner that
 * moves between waits does not drag it along. Each bullet is placed first and then turned by the
 * rule the derived kind supplied.
 */
#include "game/Shooters/BulletSpawners/SquareScatterSpawner.h"

#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/routine/Waits.h"

namespace game {

Routine SquareScatterSpawner::StartSpawnIE(Shooter& weaponinstance) const { return Burst(*this, KeepAlive(weaponinstance)); }

Routine SquareScatterSpawner::Burst(SquareScatterSpawner self, std::shared_ptr<Shooter> shooter)
{
    if (!shooter) co_return;
    const std::optional<Vector3> start = SpawnPointOf(*shooter);
    if (!start) co_return;
    const Vector3 S = *start;
    for (int j = 0; j < self.GetBulletCount(*shooter); ++j) {
        // A bullet that could not be made draws no random numbers, yet still uses up its step and
        // wait.
        if (GameObject* const bullet = shooter->CreateBullet()) {
            // u before v: a fixed seed gives the designers the same scatter every run.
            const float u = Random::Range(-1.0f, 1.0f);
            const float v = Random::Range(-1.0f, 1.0f);
            bullet->transform().SetPosition(Vector3{S.x + u * self.MaxDistance, S.y + v * self.MaxDistance, S.z});
            if (self.turn_ != nullptr) self.turn_(*bullet);
        }
        if (self.ShootInterval > 0.0f) co_await WaitForSeconds{self.ShootInterval};
    }
}

} // namespace game
