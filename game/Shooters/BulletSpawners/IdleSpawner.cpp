/*
 * Runs a burst that needs no aim: each step reads the spawn point, places one bullet there and
 * waits.
 */
#include "game/Shooters/BulletSpawners/IdleSpawner.h"

#include "engine/routine/Waits.h"
#include "game/Utils/BulletUtils.h"

namespace game {

REGISTER_ASSET_KIND(BulletSpawner, IdleSpawner, "IdleSpawner");

Routine IdleSpawner::StartSpawnIE(Shooter& weaponinstance) const { return Burst(*this, KeepAlive(weaponinstance)); }

Routine IdleSpawner::Burst(IdleSpawner self, std::shared_ptr<Shooter> shooter)
{
    if (!shooter) co_return;
    for (int j = 0; j < self.GetBulletCount(*shooter); ++j) {
        // Read before the bullet is requested, so an owner lost during a wait ends the burst
        // without leaving an unplaced bullet.
        const std::optional<Vector3> at = SpawnPointOf(*shooter);
        if (!at) co_return;
        if (GameObject* const bullet = shooter->CreateBullet()) Place(*bullet, *at, Quaternion::Identity());
        co_await WaitForSeconds{self.ShootInterval};
    }
}

} // namespace game
